/*
 * Walks and grows the map's tile tree. A lookup starts at the root, takes two bits of x and two of
 * y per level and ends at a leaf or at a missing child; the creating variants fill the gaps on the
 * way. Tiles are then reached through a leaf's floor blocks, and the owning map's counts of blocks
 * and tiles are updated along with them.
 */
#include "model/qtree_node.h"

#include "model/base_map.h"
#include "model/tile.h"

namespace {
// Levels of inner nodes below the root's children before the leaves.
constexpr int levelsBelowRootChildren = 6;
} // namespace

QTreeNode::QTreeNode(BaseMap* owner, bool leaf) : owner(owner), leaf(leaf ? 1 : 0)
{
    slots_.children.fill(nullptr);
}

QTreeNode::~QTreeNode()
{
    // The leaf flag tells which member of the union is in use, so it must not change after
    // construction. Deleting an inner node takes its whole subtree along.
    if (isLeaf()) {
        for (FloorBlock* block : slots_.floors) {
            delete block;
        }
    } else {
        for (QTreeNode* child : slots_.children) {
            delete child;
        }
    }
}

const QTreeNode* QTreeNode::findLeaf(const QTreeNode* node, int32_t x, int32_t y)
{
    uint32_t shiftedX = uint32_t(x) & 0xFFFF;
    uint32_t shiftedY = uint32_t(y) & 0xFFFF;
    while (node && !node->isLeaf()) {
        // The x coordinate 1000 splits into the pairs 0, 0, 0, 3, 3, 2, 2 for the seven levels;
        // the last pair, 0, is its column inside the 4 x 4 leaf.
        node = node->slots_.children[slotOf(shiftedX, shiftedY)];
        shiftedX = (shiftedX << 2) & 0xFFFF;
        shiftedY = (shiftedY << 2) & 0xFFFF;
    }
    return node;
}

QTreeNode* QTreeNode::findLeaf(QTreeNode* node, int32_t x, int32_t y)
{
    return const_cast<QTreeNode*>(findLeaf(static_cast<const QTreeNode*>(node), x, y));
}

QTreeNode* QTreeNode::getOrCreateLeaf(QTreeNode* node, int32_t x, int32_t y)
{
    uint32_t shiftedX = uint32_t(x) & 0xFFFF;
    uint32_t shiftedY = uint32_t(y) & 0xFFFF;
    BaseMap* treeOwner = node->owner;
    // The walk has to start at the root: remaining runs from 6 down to 0 over seven steps, and the
    // node made at 0 is the leaf that ends the loop.
    for (int remaining = levelsBelowRootChildren; !node->isLeaf(); --remaining) {
        QTreeNode*& slot = node->slots_.children[slotOf(shiftedX, shiftedY)];
        if (!slot) {
            slot = new QTreeNode(treeOwner, remaining == 0);
        }
        node = slot;
        shiftedX = (shiftedX << 2) & 0xFFFF;
        shiftedY = (shiftedY << 2) & 0xFFFF;
    }
    return node;
}

FloorBlock& QTreeNode::getOrCreateFloorBlock(int32_t x, int32_t y, int32_t z)
{
    FloorBlock*& block = slots_.floors[z];
    if (!block) {
        block = new FloorBlock(x, y, z);
        owner->floorBlocksMade_.fetch_add(1, std::memory_order_relaxed);
    }
    return *block;
}

TileCell& QTreeNode::getOrCreateTileCell(QTreeNode* leaf, int32_t x, int32_t y, int32_t z)
{
    return leaf->getOrCreateFloorBlock(x, y, z).cellAt(x, y);
}

TileCell* QTreeNode::findTileCell(int32_t x, int32_t y, int32_t z) const
{
    FloorBlock* block = floorBlock(z);
    return block ? &block->cellAt(x, y) : nullptr;
}

std::unique_ptr<Tile> QTreeNode::swapTile(QTreeNode* leaf, int32_t x, int32_t y, int32_t z,
                                          std::unique_ptr<Tile> tile)
{
    TileCell& cell = getOrCreateTileCell(leaf, x, y, z);
    // Both flags are read before the swap, because afterwards tile holds the previous tile.
    // Replacing one tile by another leaves the count unchanged.
    const bool had = cell.tile != nullptr;
    const bool has = tile != nullptr;
    leaf->owner->swapCellTile(cell, tile);
    leaf->owner->noteTileSwapped();
    if (has && !had) {
        ++leaf->owner->tileCount_;
    } else if (had && !has) {
        --leaf->owner->tileCount_;
    }
    return tile;
}

bool QTreeNode::isVisible(bool underground) const
{
    return (flags & (underground ? NodeFlag::lowerFloorsVisible : NodeFlag::upperFloorsVisible)) != 0;
}

bool QTreeNode::isRequested(bool underground) const
{
    return (flags & (underground ? NodeFlag::lowerFloorsRequested : NodeFlag::upperFloorsRequested)) != 0;
}

void QTreeNode::setRequested(bool underground)
{
    flags |= underground ? NodeFlag::lowerFloorsRequested : NodeFlag::upperFloorsRequested;
}
