#pragma once
// Lookups of positions close to one another, a tile and its neighbours,
// through the leaves met last instead of a descent from the root for each:
// the 3 x 3 square around a position touches at most four 4 x 4 blocks, and
// a walk over a whole map meets each block again and again. Creates nothing.
#include "model/position.h"

#include <array>
#include <cstdint>

class BaseMap;
class QTreeNode;
class Tile;
class TileCell;

class NearbyTiles {
public:
    explicit NearbyTiles(const BaseMap& map) : map_(map) {}

    // The tile at the position, or none (also off the map).
    Tile* getTile(const Position& position);
    // The cell at the position, or none (also off the map).
    TileCell* getCell(const Position& position);

private:
    const QTreeNode* leafOf(int32_t x, int32_t y);

    // One leaf for each parity of the block's column and row, so that the
    // blocks of one square never push one another out. Only leaves that
    // exist are kept: a leaf, once made, lives as long as its map.
    struct Entry {
        int32_t blockX = -1;
        int32_t blockY = -1;
        const QTreeNode* leaf = nullptr;
    };
    const BaseMap& map_;
    std::array<Entry, 4> entries_{};
};
