#include "model/waypoint.h"

#include "model/text_helpers.h"
#include "model/map.h"
#include "model/tile.h"

bool WaypointList::addWaypoint(std::unique_ptr<Waypoint> waypoint)
{
    const bool placed = waypoint->position != Position();
    if (placed && !waypoint->position.isValid()) {
        return false;
    }
    const std::string key = toLowerCopy(waypoint->name);
    if (Waypoint* old = getWaypoint(key); old && old->position != Position()) {
        // The replaced waypoint leaves its cell.
        if (TileCell* cell = map_->getTileCell(old->position); cell && cell->waypointCount() > 0) {
            cell->setWaypointCount(cell->waypointCount() - 1);
        }
    }
    if (placed) {
        TileCell* cell = map_->getOrCreateTile(waypoint->position)->cell;
        cell->setWaypointCount(cell->waypointCount() + 1);
    }
    waypoints_[key] = std::move(waypoint);
    return true;
}

Waypoint* WaypointList::getWaypoint(const std::string& name) const
{
    auto found = waypoints_.find(toLowerCopy(name));
    return found == waypoints_.end() ? nullptr : found->second.get();
}

void WaypointList::removeWaypoint(const std::string& name)
{
    waypoints_.erase(toLowerCopy(name));
}
