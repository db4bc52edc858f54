/*
 * Finds, creates and swaps the tiles of a map by handing checked positions to the tree under
 * root_. Lookups give null where a leaf, cell or tile is absent, while the creating calls build
 * the path first. Changes also move the counters and block marks by which a view knows what to
 * redraw.
 */
#include "model/base_map.h"

#include "model/tile.h"

#include <atomic>
#include <vector>

namespace {

// Each map's change count starts this far past the last map's.
constexpr uint64_t changeCountStride = uint64_t(1) << 40;
std::atomic<uint64_t> nextChangeCountStart{0};

} // namespace

// fetch_add hands out the old value, so the first map starts at 0 and the second at 2^40.
// unplacedChangeCount_ copies changeCount_, which must therefore stay declared before it.
BaseMap::BaseMap()
    : changeCount_(nextChangeCountStart.fetch_add(changeCountStride)), unplacedChangeCount_(changeCount_),
      root_(this, false)
{
}

BaseMap::~BaseMap() = default;

QTreeNode* BaseMap::getLeaf(int32_t x, int32_t y) const
{
    return QTreeNode::findLeaf(&root_, x, y);
}

QTreeNode* BaseMap::getOrCreateLeaf(int32_t x, int32_t y)
{
    return QTreeNode::getOrCreateLeaf(&root_, x, y);
}

TileCell* BaseMap::getTileCellAt(int32_t x, int32_t y, int32_t z) const
{
    if (!Position(x, y, z).isValid()) {
        return nullptr;
    }
    const QTreeNode* leaf = getLeaf(x, y);
    return leaf ? leaf->findTileCell(x, y, z) : nullptr;
}

Tile* BaseMap::getTileAt(int32_t x, int32_t y, int32_t z) const
{
    TileCell* cell = getTileCellAt(x, y, z);
    return cell ? cell->tile.get() : nullptr;
}

TileCell* BaseMap::getOrCreateTileCell(int32_t x, int32_t y, int32_t z)
{
    if (!Position(x, y, z).isValid()) {
        return nullptr;
    }
    return &QTreeNode::getOrCreateTileCell(getOrCreateLeaf(x, y), x, y, z);
}

Tile* BaseMap::getOrCreateTile(int32_t x, int32_t y, int32_t z)
{
    TileCell* cell = getOrCreateTileCell(x, y, z);
    if (!cell) {
        return nullptr;
    }
    if (!cell->tile) {
        cell->tile = Tile::create(cell);
        ++tileCount_;
        ++changeCount_;
        // Marked after the increment, so the mark equals the new count: 7 becomes 8 and the block
        // carries 8.
        FloorBlock::of(*cell).setChangeMark(changeCount_);
    }
    return cell->tile.get();
}

std::unique_ptr<Tile> BaseMap::swapTile(int32_t x, int32_t y, int32_t z, std::unique_ptr<Tile> tile)
{
    if (!Position(x, y, z).isValid()) {
        return tile;
    }
    return QTreeNode::swapTile(getOrCreateLeaf(x, y), x, y, z, std::move(tile));
}

void BaseMap::swapCellTile(TileCell& cell, std::unique_ptr<Tile>& tile)
{
    std::swap(cell.tile, tile);
    // The count is only read here: at 100 the block gets 101, which noteTileSwapped then reaches.
    FloorBlock::of(cell).setChangeMark(changeCount_ + 1);
}

void BaseMap::setTile(const Position& position, std::unique_ptr<Tile> tile)
{
    // The returned pointer is dropped, deleting the previous tile, or the given one when the
    // position is invalid.
    swapTile(position, std::move(tile));
}

void BaseMap::clear()
{
    // The cells are gathered first, so the walk over cells holding tiles ends before any tile
    // goes.
    std::vector<TileCell*> cells;
    cells.reserve(tileCount_);
    for (TileIterator it = begin(); it != end(); ++it) {
        cells.push_back(&*it);
    }
    for (TileCell* cell : cells) {
        cell->tile.reset();
        --tileCount_;
    }
    noteTilesChanged();
}

TileIterator BaseMap::begin() const
{
    return TileIterator::first(this, &root_);
}
