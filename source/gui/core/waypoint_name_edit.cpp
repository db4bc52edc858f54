#include "gui/core/waypoint_name_edit.h"

#include "model/map.h"
#include "model/tile.h"
#include "model/waypoint.h"

#include <memory>

namespace {

// Takes the waypoint out, lowering the count of the tile it stood on.
void dropWaypoint(Map& map, Waypoint& waypoint)
{
    const std::string name = waypoint.name;
    map.waypoints().moveWaypoint(waypoint, Position());
    map.waypoints().removeWaypoint(name);
}

// The unnamed waypoint of an Add whose name was never confirmed.
bool dropUnnamedWaypoint(Map& map)
{
    Waypoint* unnamed = map.waypoints().getWaypoint(std::string());
    if (!unnamed || unnamed->position != Position()) {
        return false;
    }
    dropWaypoint(map, *unnamed);
    return true;
}

} // namespace

void addUnnamedWaypoint(Map& map)
{
    map.waypoints().addWaypoint(std::make_unique<Waypoint>());
}

WaypointNameEdit editWaypointName(Map& map, const std::string& oldName, const std::string& newName,
                                  bool cancelled)
{
    WaypointList& waypoints = map.waypoints();
    if (cancelled) {
        // An unnamed waypoint left behind would be saved with the map.
        return oldName.empty() && dropUnnamedWaypoint(map) ? WaypointNameEdit::DiscardedUnnamed
                                                            : WaypointNameEdit::Unchanged;
    }
    Waypoint* edited = waypoints.getWaypoint(oldName);
    if (newName.empty()) {
        if (oldName.empty() && dropUnnamedWaypoint(map)) {
            return WaypointNameEdit::DiscardedUnnamed;
        }
        if (!edited) {
            return WaypointNameEdit::Unchanged;
        }
        dropWaypoint(map, *edited);
        map.setChanged();
        return WaypointNameEdit::Removed;
    }
    if (!edited || oldName == newName) {
        return WaypointNameEdit::Unchanged;
    }
    if (waypoints.getWaypoint(newName)) {
        // A placed waypoint that a file gave no name is kept.
        return oldName.empty() && dropUnnamedWaypoint(map) ? WaypointNameEdit::RefusedDuplicateOfUnnamed
                                                            : WaypointNameEdit::RefusedDuplicate;
    }
    auto renamed = std::make_unique<Waypoint>(*edited);
    renamed->name = newName;
    dropWaypoint(map, *edited);
    waypoints.addWaypoint(std::move(renamed));
    map.setChanged();
    return WaypointNameEdit::Renamed;
}

bool removeWaypoint(Map& map, const std::string& name)
{
    Waypoint* waypoint = map.waypoints().getWaypoint(name);
    if (!waypoint) {
        return false;
    }
    dropWaypoint(map, *waypoint);
    map.setChanged();
    return true;
}
