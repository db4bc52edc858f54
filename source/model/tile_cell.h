#pragma once
// The fixed slot of one position in the tile index. It outlives the tile in
// it and answers for the per-position bookkeeping that does not belong to a
// tile: how many spawn areas cover the position, how many waypoints stand on
// it and which houses have their exit there. Almost no cell has any of that,
// so it is kept by the cell's FloorBlock, made for the first cell of the
// block that needs it, and a cell holds only its tile and position. Cells
// exist only inside FloorBlocks.
#include "model/position.h"

#include <cstdint>
#include <memory>
#include <vector>

class FloorBlock;
class House;
class Tile;
struct CellBookkeeping;

using HouseExitList = std::vector<uint32_t>;

class TileCell {
public:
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
    // None until the first exit.
    const HouseExitList* getHouseExits() const;

    std::unique_ptr<Tile> tile;
    // Only valid positions have cells, so the narrow types always hold them;
    // they keep a cell at 16 bytes.
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t z = 0;

    // How many spawn areas cover the position and how many waypoints stand
    // on it. The map registers spawns and the waypoint list places
    // waypoints; only they change the counts, so the counts always say what
    // the map holds.
    int32_t getSpawnCount() const;
    int32_t getWaypointCount() const;
    // Grows with every change of any cell's counts or exit lists, of any
    // map: the markers drawn from them changed.
    static uint64_t bookkeepingChangeCount();

private:
    friend class FloorBlock;
    friend class Map;
    friend class WaypointList;

    TileCell();

    void setSpawnCount(int32_t count);
    void setWaypointCount(int32_t count);

    // None while the block keeps nothing for any of its cells.
    const CellBookkeeping* bookkeeping() const;
    CellBookkeeping& makeBookkeeping();
    int32_t count(int32_t CellBookkeeping::*field) const;
    void setCount(int32_t CellBookkeeping::*field, int32_t value);
};
