/*
 * Remembers a waypoint by name and, for a marker move, looks that name up in the map and adds the
 * waypoint's new position to the action.
 */
#include "editing/waypoint_brush.h"

#include "editing/action.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/waypoint.h"

void WaypointBrush::setWaypoint(const Waypoint* waypoint)
{
    waypointName_ = waypoint ? waypoint->name : std::string();
}

bool WaypointBrush::addMarkerMove(Action& action, const Map& map, const Position& position) const
{
    const Waypoint* found = map.waypoints().getWaypoint(waypointName_);
    // The waypoint may be gone from this map since it was selected, and then the action stays
    // untouched.
    if (!found) {
        return false;
    }
    action.addWaypoint({found->name, position});
    return true;
}
