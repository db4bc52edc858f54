#include "editing/changeable_squares.h"

#include "editing/item_brushes.h"
#include "editing/pointer_set.h"
#include "model/floor_block.h"
#include "model/map.h"
#include "model/nearby_tiles.h"
#include "model/qtree_node.h"
#include "model/tile.h"
#include "model/work_on_cores.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t blockSide = 4;

// What the cells of a block hold, one bit a cell: the unselected tiles
// that hold something, those that hold nothing, and the ground brushes.
struct CellMasks {
    uint16_t holding = 0;
    uint16_t empty = 0;
    uint16_t groundBrushes = 0;
};

CellMasks cellMasksOf(const FloorBlock& block)
{
    CellMasks masks;
    for (int index = 0; index < floorBlockCells; ++index) {
        const Tile* tile = block.cell(index).tile.get();
        if (!tile) {
            continue;
        }
        const uint16_t bit = uint16_t(1u << index);
        if (tile->ground && groundBrushOf(*tile)) {
            masks.groundBrushes |= bit;
        }
        if (!tile->isSelected()) {
            (holdsNothingToRework(*tile) ? masks.empty : masks.holding) |= bit;
        }
    }
    return masks;
}

// A block holding centres, where it lies, which of its cells they are and
// what its cells hold.
struct CentreBlock {
    uint64_t place = 0;
    const FloorBlock* block = nullptr;
    uint16_t centres = 0;
    CellMasks masks;
};

// Orders the blocks by floor, column and row.
uint64_t placeOfBlock(int32_t x, int32_t y, int32_t z)
{
    return (uint64_t(z) << 40) | (uint64_t(x >> 2) << 20) | uint64_t(y >> 2);
}

// The blocks of the centres, each once, by place.
std::vector<CentreBlock> centreBlocksOf(std::span<TileCell* const> centres)
{
    const std::vector<Slice> slices = slicesOf(centres.size());
    std::vector<std::vector<CentreBlock>> parts(slices.size());
    forEachSlice(slices, [&](const Slice& slice) {
        std::vector<CentreBlock>& blocks = parts[slice.index];
        for (size_t index = slice.begin; index < slice.end; ++index) {
            const TileCell& cell = *centres[index];
            const FloorBlock* block = &FloorBlock::of(cell);
            if (blocks.empty() || blocks.back().block != block) {
                blocks.push_back(CentreBlock{placeOfBlock(cell.x, cell.y, cell.z), block, 0, {}});
            }
            blocks.back().centres |= uint16_t(1u << FloorBlock::cellIndex(cell.x, cell.y));
        }
    });
    std::vector<CentreBlock> blocks = joinedInOrder(std::move(parts));
    sortOnCores(blocks, [](const CentreBlock& entry) { return entry.place; });
    size_t kept = 0;
    for (const CentreBlock& entry : blocks) {
        if (kept > 0 && blocks[kept - 1].block == entry.block) {
            blocks[kept - 1].centres |= entry.centres;
        } else {
            blocks[kept++] = entry;
        }
    }
    blocks.resize(kept);
    forEachIndexOnCores(blocks.size(),
                        [&blocks](size_t index) { blocks[index].masks = cellMasksOf(*blocks[index].block); });
    return blocks;
}

// A block and the eight around it, seen as one grid of 12 x 12 cells: the
// block's own cells, the ring of cells around them whose squares may hold a
// centre, and the ring beyond, which holds the neighbours of that ring.
class BlockWindow {
public:
    BlockWindow(const Map& map, const std::vector<CentreBlock>& blocks, const CentreBlock& own)
    {
        const TileCell& corner = own.block->cell(0);
        for (int32_t row = 0; row < 3; ++row) {
            for (int32_t column = 0; column < 3; ++column) {
                const int64_t x = int64_t(corner.x) + (column - 1) * blockSide;
                const int64_t y = int64_t(corner.y) + (row - 1) * blockSide;
                if (x >= 0 && y >= 0 && x <= mapMaxCoordinate && y <= mapMaxCoordinate) {
                    place(map, blocks, int32_t(x), int32_t(y), corner.z, size_t(row * 3 + column));
                }
            }
        }
    }

    Tile* tile(int32_t x, int32_t y) const { return blocks_[blockAt(x, y)]->cell(cellAt(x, y)).tile.get(); }
    bool holding(int32_t x, int32_t y) const { return bitAt(&CellMasks::holding, x, y); }
    bool empty(int32_t x, int32_t y) const { return bitAt(&CellMasks::empty, x, y); }
    bool centre(int32_t x, int32_t y) const { return ((centres_[blockAt(x, y)] >> cellAt(x, y)) & 1) != 0; }
    bool hasGroundBrush(int32_t x, int32_t y) const { return bitAt(&CellMasks::groundBrushes, x, y); }
    // Whether the test holds for the cell or one of its neighbours; a cell
    // that holds nothing has no ground brush itself.
    bool anyAround(int32_t x, int32_t y, bool (BlockWindow::*test)(int32_t, int32_t) const) const
    {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                if ((this->*test)(x + dx, y + dy)) {
                    return true;
                }
            }
        }
        return false;
    }
    // Whether the cell lies in another block with centres, which judges it.
    bool inAnotherCentreBlock(int32_t x, int32_t y) const
    {
        const size_t block = blockAt(x, y);
        return block != 4 && centres_[block] != 0;
    }

private:
    static size_t blockAt(int32_t x, int32_t y) { return size_t((y / blockSide) * 3 + x / blockSide); }
    static int cellAt(int32_t x, int32_t y) { return FloorBlock::cellIndex(x, y); }
    bool bitAt(uint16_t CellMasks::*mask, int32_t x, int32_t y) const
    {
        return ((masks_[blockAt(x, y)].*mask >> cellAt(x, y)) & 1) != 0;
    }

    // The block at the corner: one with centres is found among them, any
    // other in the map.
    void place(const Map& map, const std::vector<CentreBlock>& blocks, int32_t x, int32_t y, int32_t z, size_t slot)
    {
        const uint64_t key = placeOfBlock(x, y, z);
        const auto found =
            std::lower_bound(blocks.begin(), blocks.end(), key,
                             [](const CentreBlock& entry, uint64_t place) { return entry.place < place; });
        if (found != blocks.end() && found->place == key) {
            blocks_[slot] = found->block;
            centres_[slot] = found->centres;
            masks_[slot] = found->masks;
        } else if (const QTreeNode* leaf = map.getLeaf(x, y)) {
            if (const FloorBlock* block = leaf->floorBlock(z)) {
                blocks_[slot] = block;
                masks_[slot] = cellMasksOf(*block);
            }
        }
    }

    std::array<const FloorBlock*, 9> blocks_{};
    std::array<uint16_t, 9> centres_{};
    std::array<CellMasks, 9> masks_{};
};

// The changeable tiles of the squares that the block's cells and the ring
// around them hold, in no particular order. A cell of the ring in a block
// without centres may be judged by several blocks.
void takeChangeableTiles(const BlockWindow& window, ReborderWork work, std::vector<Tile*>& taken)
{
    for (int32_t y = blockSide - 1; y <= 2 * blockSide; ++y) {
        for (int32_t x = blockSide - 1; x <= 2 * blockSide; ++x) {
            const bool holding = window.holding(x, y);
            const bool changeable = holding || (work.groundBorders && window.empty(x, y) &&
                                                window.anyAround(x, y, &BlockWindow::hasGroundBrush));
            if (changeable && !window.inAnotherCentreBlock(x, y) && window.anyAround(x, y, &BlockWindow::centre)) {
                taken.push_back(window.tile(x, y));
            }
        }
    }
}

// The wanted tiles in the order the walk over the squares meets them first,
// each slice keeping the first of its own.
LargeList<Tile*> inOrderMet(const Map& map, std::span<TileCell* const> centres, const PointerSet& wanted)
{
    const std::vector<Slice> slices = slicesOf(centres.size());
    std::vector<LargeList<Tile*>> parts(slices.size());
    forEachSlice(slices, [&](const Slice& slice) {
        PointerSet met;
        NearbyTiles nearby(map);
        for (size_t index = slice.begin; index < slice.end; ++index) {
            for (const Position& position : squareOnMap(centres[index]->getPosition())) {
                Tile* tile = nearby.getTile(position);
                if (tile && wanted.contains(tile) && met.insert(tile)) {
                    parts[slice.index].push_back(tile);
                }
            }
        }
    });
    return joinedInOrder(std::move(parts));
}

} // namespace

bool holdsNothingToRework(const Tile& tile)
{
    return !tile.ground && tile.items.empty() && !tile.creature && !tile.spawn && tile.houseId == 0 &&
           tile.getStatusFlags() == TileStatusFlag::blocking;
}

LargeList<Tile*> changeableSquaresOf(const Map& map, std::span<TileCell* const> centres, ReborderWork work)
{
    // First which tiles may change, block by block with the neighbours at
    // hand; then, only when some may, the order the walk meets them in.
    const std::vector<CentreBlock> blocks = centreBlocksOf(centres);
    const std::vector<Slice> slices = slicesOf(blocks.size());
    std::vector<std::vector<Tile*>> parts(slices.size());
    forEachSlice(slices, [&](const Slice& slice) {
        for (size_t index = slice.begin; index < slice.end; ++index) {
            takeChangeableTiles(BlockWindow(map, blocks, blocks[index]), work, parts[slice.index]);
        }
    });
    const std::vector<Tile*> changeable = joinedInOrder(std::move(parts));
    if (changeable.empty()) {
        return {};
    }
    PointerSet wanted;
    for (const Tile* tile : changeable) {
        wanted.insert(tile);
    }
    return inOrderMet(map, centres, wanted);
}
