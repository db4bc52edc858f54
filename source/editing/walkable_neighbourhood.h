#pragma once
// Whether a walkable tile stands near enough to a position to reach it: 10
// columns and 8 rows around it, on floors 0 to 9 for a position at or above
// ground level and on the two floors above and below (never above floor 7)
// underground. A tile blocks when its flags say so or when it holds neither
// ground nor items; positions without a tile do not count.
//
// The walkable tiles of the map are indexed once, so that each question is a
// few lookups whatever the size of the box: for each set of floors a box can
// cover, one row mask per row of a 16 x 16 block, kept only for the blocks
// that hold a walkable tile of those floors (so the memory follows the
// tiles, never the coordinate range).
#include "model/position.h"

#include <array>
#include <cstdint>
#include <unordered_map>

class Map;
class Tile;

// Not blocking by its flags, and holding a ground or items.
bool isWalkable(const Tile& tile);

class WalkableNeighbourhood {
public:
    // Indexes the map's walkable tiles as they are now; removing blocking
    // tiles afterwards does not change any answer.
    explicit WalkableNeighbourhood(const Map& map);

    bool hasWalkableTileNear(const Position& position) const;

private:
    static constexpr int blockSide = 16;
    // Floors 0 to 7 share one set of floors; each floor below has its own.
    static constexpr int floorRangeCount = mapMaxFloor - groundFloor + 1;
    using RowMasks = std::array<uint16_t, blockSide>;
    struct LastBlock {
        uint32_t key;
        RowMasks* rows;
    };

    void addWalkable(const Position& position, std::array<LastBlock, floorRangeCount>& lastBlocks);
    bool blockHasWalkable(uint32_t floors, int blockX, int blockY, int fromX, int toX, int fromY, int toY) const;

    std::unordered_map<uint32_t, RowMasks> blocks_;
};
