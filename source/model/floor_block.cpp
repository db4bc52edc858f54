/*
 * Gives the cells of a block their map positions and makes the shared bookkeeping array on first
 * demand.
 */
#include "model/floor_block.h"

FloorBlock::FloorBlock(int32_t x, int32_t y, int32_t z)
{
    // Clearing the two low bits gives the corner: x 1030 becomes 1028, and index 6 then lies at x
    // 1029, y corner + 2.
    const int32_t cornerX = x & ~3;
    const int32_t cornerY = y & ~3;
    for (int index = 0; index < floorBlockCells; ++index) {
        TileCell& cell = cells_[index];
        cell.x = uint16_t(cornerX + (index >> 2));
        cell.y = uint16_t(cornerY + (index & 3));
        cell.z = uint8_t(z);
    }
}

FloorBlock::~FloorBlock() = default;

CellBookkeeping& FloorBlock::makeBookkeeping(int index)
{
    if (!bookkeeping_) {
        bookkeeping_ = std::make_unique<std::array<CellBookkeeping, floorBlockCells>>();
    }
    return (*bookkeeping_)[index];
}
