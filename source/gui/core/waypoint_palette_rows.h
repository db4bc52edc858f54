#pragma once
// What the waypoint page shows of a map: a row for every waypoint, the
// controls usable only while it has a map.
#include <string>
#include <vector>

class Map;
class WaypointList;

// The rows top to bottom: the names as stored, in descending order of their
// lower-cased forms (the list keeps them ascending).
std::vector<std::string> waypointRowNames(const WaypointList& waypoints);

// The list, Add and Remove work only while the page shows a map.
bool waypointControlsEnabled(const Map* map);
