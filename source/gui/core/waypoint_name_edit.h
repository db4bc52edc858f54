#pragma once
// The waypoint page's edits of a map's waypoints: a new unnamed waypoint,
// a name edited in place, a waypoint removed. Each keeps the waypoint counts
// of the tiles right and marks the map changed when its waypoints changed.
#include <string>

class Map;

// What an edited name did, for the page to show.
enum class WaypointNameEdit {
    // Nothing changed (no waypoint of the old name, or the same name).
    Unchanged,
    // The edit of a new waypoint was cancelled: the unnamed waypoint went.
    DiscardedUnnamed,
    // The name was emptied: the waypoint went.
    Removed,
    // Another waypoint has the name (names compare lower-cased): refused.
    RefusedDuplicate,
    // As above, and the new unnamed waypoint the name was meant for went.
    RefusedDuplicateOfUnnamed,
    Renamed,
};

// A new unplaced waypoint with the empty name, whose name is edited next.
void addUnnamedWaypoint(Map& map);
// Applies the edit of a row from the old name to the new one.
WaypointNameEdit editWaypointName(Map& map, const std::string& oldName, const std::string& newName,
                                  bool cancelled);
// Removes the waypoint of the name; false when the map has none.
bool removeWaypoint(Map& map, const std::string& name);
