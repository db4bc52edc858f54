#pragma once
// The fixed slot of one position in the tile index. It outlives the tile in
// it and keeps the per-position bookkeeping that does not belong to a tile:
// how many spawn areas cover the position, how many waypoints stand on it and
// which houses have their exit there.
#include "model/position.h"

#include <cstdint>
#include <memory>
#include <vector>

class House;
class Tile;

using HouseExitList = std::vector<uint32_t>;

class TileCell {
public:
    TileCell();
    ~TileCell();
    TileCell(const TileCell&) = delete;
    TileCell& operator=(const TileCell&) = delete;

    Position getPosition() const { return Position(x, y, z); }

    // A tile's contents plus one for each kind of bookkeeping; without a
    // tile, the bookkeeping alone (an existing exit list counts even empty).
    int size() const;
    bool isEmpty() const { return size() == 0; }

    // The exit list lives in the cell of the given tile; it is created on the
    // first exit and stays, even when emptied.
    static void addHouseExit(Tile* tile, const House* house);
    static void removeHouseExit(Tile* tile, const House* house);
    void addHouseExit(uint32_t houseId);
    void removeHouseExit(uint32_t houseId);
    const HouseExitList* getHouseExits() const { return houseExits.get(); }

    std::unique_ptr<Tile> tile;
    // Only valid positions have cells, so the narrow types always hold them;
    // they keep a cell at 32 bytes.
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t z = 0;
    std::unique_ptr<HouseExitList> houseExits;

    // How many spawn areas cover the position and how many waypoints stand
    // on it. The map registers spawns and the waypoint list places
    // waypoints; only they change the counts, so the counts always say what
    // the map holds.
    int32_t getSpawnCount() const { return spawnCount_; }
    int32_t getWaypointCount() const { return waypointCount_; }

private:
    friend class Map;
    friend class WaypointList;

    int32_t spawnCount_ = 0;
    int32_t waypointCount_ = 0;
};
