#include "editing/waypoint_brush.h"

#include "model/waypoint.h"

void WaypointBrush::setWaypoint(const Waypoint* waypoint)
{
    waypointName_ = waypoint ? waypoint->name : std::string();
}
