/*
 * Builds the waypoint page's rows by putting each name in front of those before it, which reverses
 * the list's order.
 */
#include "gui/core/waypoint_palette_rows.h"

#include "model/waypoint.h"

std::vector<std::string> waypointRowNames(const WaypointList& waypoints)
{
    std::vector<std::string> rows;
    rows.reserve(waypoints.size());
    for (const auto& [key, waypoint] : waypoints) {
        rows.insert(rows.begin(), waypoint->name);
    }
    return rows;
}

bool waypointControlsEnabled(const Map* map)
{
    return map != nullptr;
}
