/*
 * Serves tile and cell lookups by turning a position into its 4 x 4 block and asking the map for
 * the leaf only when the block's slot holds another one.
 */
#include "model/nearby_tiles.h"

#include "model/base_map.h"
#include "model/qtree_node.h"
#include "model/tile.h"
#include "model/tile_cell.h"

const QTreeNode* NearbyTiles::leafOf(int32_t x, int32_t y)
{
    const int32_t blockX = x >> 2;
    const int32_t blockY = y >> 2;
    // Position (21, 9) lies in block (5, 2), which takes slot 2.
    Entry& entry = entries_[size_t(((blockX & 1) << 1) | (blockY & 1))];
    if (entry.leaf && entry.blockX == blockX && entry.blockY == blockY) {
        return entry.leaf;
    }
    const QTreeNode* leaf = map_.getLeaf(x, y);
    // A miss leaves the slot's leaf in place.
    if (leaf) {
        entry = Entry{blockX, blockY, leaf};
    }
    return leaf;
}

TileCell* NearbyTiles::getCell(const Position& position)
{
    if (!position.isValid()) {
        return nullptr;
    }
    const QTreeNode* leaf = leafOf(position.x, position.y);
    return leaf ? leaf->findTileCell(position.x, position.y, position.z) : nullptr;
}

Tile* NearbyTiles::getTile(const Position& position)
{
    const TileCell* cell = getCell(position);
    return cell ? cell->tile.get() : nullptr;
}
