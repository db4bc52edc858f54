#pragma once
// The 4 x 4 cells of one floor of a leaf, allocated in one piece. Cell i of
// the block has x = corner x + (i >> 2) and y = corner y + (i & 3): x varies
// slowest.
#include "model/tile_cell.h"

#include <array>

constexpr int floorBlockCells = 16;

// Every used 4 x 4 block of a floor holds one of these: keep the cells small.
static_assert(sizeof(TileCell) <= 32);

class FloorBlock {
public:
    // Any position inside the block will do as the corner.
    FloorBlock(int32_t x, int32_t y, int32_t z);
    FloorBlock(const FloorBlock&) = delete;
    FloorBlock& operator=(const FloorBlock&) = delete;

    static int cellIndex(int32_t x, int32_t y) { return ((x & 3) << 2) | (y & 3); }

    TileCell& cell(int index) { return cells_[index]; }
    const TileCell& cell(int index) const { return cells_[index]; }
    TileCell& cellAt(int32_t x, int32_t y) { return cells_[cellIndex(x, y)]; }

private:
    std::array<TileCell, floorBlockCells> cells_;
};
