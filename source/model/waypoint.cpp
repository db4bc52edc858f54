/*
 * Stores waypoints under their lower-cased names and keeps the cells' waypoint counts in step when
 * one is added or moved.
 */
#include "model/waypoint.h"

#include "model/text_helpers.h"
#include "model/map.h"
#include "model/tile.h"

bool WaypointList::addWaypoint(std::unique_ptr<Waypoint> waypoint)
{
    const bool placed = waypoint->position != Position();
    // Refused before anything changes, so an older waypoint of the same name stays stored and
    // counted.
    if (placed && !waypoint->position.isValid()) {
        return false;
    }
    const std::string key = toLowerCopy(waypoint->name);
    // This must come before the assignment below, which destroys the old waypoint and its
    // position.
    if (Waypoint* old = getWaypoint(key)) {
        // The replaced waypoint leaves its cell.
        leaveCell(old->position);
    }
    if (placed) {
        TileCell* cell = map_->getOrCreateTile(waypoint->position)->cell;
        cell->setWaypointCount(cell->getWaypointCount() + 1);
    }
    waypoints_[key] = std::move(waypoint);
    return true;
}

Position WaypointList::moveWaypoint(Waypoint& waypoint, const Position& to)
{
    const Position from = waypoint.position;
    // Lowering before raising keeps a move within one cell neutral: a count of 1 goes to 0 and
    // back to 1.
    leaveCell(from);
    if (to != Position()) {
        if (TileCell* cell = map_->getOrCreateTileCellAt(to)) {
            cell->setWaypointCount(cell->getWaypointCount() + 1);
        }
    }
    waypoint.position = to;
    return from;
}

void WaypointList::leaveCell(const Position& position)
{
    if (position == Position()) {
        return;
    }
    // A count already at zero stays there.
    if (TileCell* cell = map_->getTileCell(position); cell && cell->getWaypointCount() > 0) {
        cell->setWaypointCount(cell->getWaypointCount() - 1);
    }
}

// The list keeps ownership: the pointer dangles once the waypoint is removed or replaced.
Waypoint* WaypointList::getWaypoint(const std::string& name) const
{
    auto found = waypoints_.find(toLowerCopy(name));
    return found == waypoints_.end() ? nullptr : found->second.get();
}

void WaypointList::removeWaypoint(const std::string& name)
{
    waypoints_.erase(toLowerCopy(name));
}
