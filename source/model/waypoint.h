#pragma once
// Named waypoints of a map, by lower-cased name. Every placed waypoint raises
// the waypoint count of its cell.
#include "model/position.h"

#include <map>
#include <memory>
#include <string>

class Map;

struct Waypoint {
    std::string name;
    // (0, 0, 0) means not placed.
    Position position;
};

class WaypointList {
public:
    using Waypoints = std::map<std::string, std::unique_ptr<Waypoint>>;

    explicit WaypointList(Map* map) : map_(map) {}
    WaypointList(const WaypointList&) = delete;
    WaypointList& operator=(const WaypointList&) = delete;

    // Replaces a waypoint of the same name (lowering the old cell's count),
    // creates the tile at a placed position and raises its cell's count. A
    // position outside the map is refused (false, nothing stored).
    bool addWaypoint(std::unique_ptr<Waypoint> waypoint);
    Waypoint* getWaypoint(const std::string& name) const;
    // Moves a waypoint of the list to another position ((0, 0, 0): none),
    // lowering the count of the cell it leaves and raising that of the cell
    // it comes to (the cell is created, not a tile). Answers where it stood.
    Position moveWaypoint(Waypoint& waypoint, const Position& to);
    // Deletes the waypoint of that name; its cell's count is left as it is,
    // so callers lower it first.
    void removeWaypoint(const std::string& name);

    size_t size() const { return waypoints_.size(); }
    bool empty() const { return waypoints_.empty(); }
    Waypoints::const_iterator begin() const { return waypoints_.begin(); }
    Waypoints::const_iterator end() const { return waypoints_.end(); }

private:
    void leaveCell(const Position& position);

    Map* map_;
    Waypoints waypoints_;
};
