#pragma once
// The 4 x 4 cells of one floor of a leaf, allocated in one piece, and the
// bookkeeping of those cells once one of them has any. Cell i of the block
// has x = corner x + (i >> 2) and y = corner y + (i & 3): x varies slowest.
#include "model/block_pool.h"
#include "model/tile_cell.h"

#include <array>
#include <atomic>
#include <memory>
#include <utility>

constexpr int floorBlockCells = 16;

// Every used 4 x 4 block of a floor holds one of these: keep the cells small.
static_assert(sizeof(TileCell) <= 16);

// What a cell counts besides its tile; zero for almost every cell.
struct CellBookkeeping {
    int32_t spawnCount = 0;
    int32_t waypointCount = 0;
    std::unique_ptr<HouseExitList> houseExits;
};

class FloorBlock : public PooledObject {
public:
    // Any position inside the block will do as the corner.
    FloorBlock(int32_t x, int32_t y, int32_t z);
    ~FloorBlock();
    FloorBlock(const FloorBlock&) = delete;
    FloorBlock& operator=(const FloorBlock&) = delete;

    static int cellIndex(int32_t x, int32_t y) { return ((x & 3) << 2) | (y & 3); }

    TileCell& cell(int index) { return cells_[index]; }
    const TileCell& cell(int index) const { return cells_[index]; }
    TileCell& cellAt(int32_t x, int32_t y) { return cells_[cellIndex(x, y)]; }

    // The block a cell lies in: the cells are its first member, and a cell's
    // position gives its index.
    static const FloorBlock& of(const TileCell& cell)
    {
        return *reinterpret_cast<const FloorBlock*>(&cell - cellIndex(cell.x, cell.y));
    }
    static FloorBlock& of(TileCell& cell) { return const_cast<FloorBlock&>(of(std::as_const(cell))); }

    // A cell's bookkeeping; none while no cell of the block has any.
    const CellBookkeeping* bookkeeping(int index) const { return bookkeeping_ ? &(*bookkeeping_)[index] : nullptr; }
    // Made with the block's first.
    CellBookkeeping& makeBookkeeping(int index);

    // The map's change count (see BaseMap::changeCount) of the last tile put
    // into one of the cells, 0 before any: a view that drew the block at a
    // count below it draws it again. Set on the cores too, where an edit
    // swaps the tiles of several cells of a block at once: each stores the
    // same count.
    uint64_t changeMark() const { return changeMark_.load(std::memory_order_relaxed); }
    void setChangeMark(uint64_t count) { changeMark_.store(count, std::memory_order_relaxed); }

private:
    // Must stay the first member: see of().
    TileCell cells_[floorBlockCells];
    std::unique_ptr<std::array<CellBookkeeping, floorBlockCells>> bookkeeping_;
    std::atomic<uint64_t> changeMark_{0};
};
