#pragma once
// Whole-map walks and builds of the tile index on the cores: the subtrees
// that cover 256 x 256 positions, four levels below the root, are shared out
// between the workers, each subtree to one. A map of millions of tiles has
// a hundred or so of them, enough to keep every core busy, and a walk or a
// build one cell after another costs more than what an edit then does with
// each tile. A walk's cells give their positions without a visit to their
// tiles.
#include "model/position.h"
#include "model/qtree_node.h"
#include "model/tile.h"

#include <span>
#include <vector>

class BaseMap;

// The subtrees of the map in the walk's order (a leaf above their level
// stands for itself). Walking each with forEachCellWithTile and joining what
// the walks found in this order gives the TileIterator's order.
std::vector<const QTreeNode*> subtreesInOrder(const BaseMap& map);

// Calls visit(cell) for each cell under the node that holds a tile, in the
// walk's order.
template <typename Visit>
void forEachCellWithTile(const QTreeNode& node, Visit& visit)
{
    if (!node.isLeaf()) {
        for (int slot = 0; slot < qtreeSlots; ++slot) {
            if (const QTreeNode* child = node.child(slot)) {
                forEachCellWithTile(*child, visit);
            }
        }
        return;
    }
    for (int floor = 0; floor < mapFloors; ++floor) {
        if (const FloorBlock* block = node.floorBlock(floor)) {
            for (int cell = 0; cell < floorBlockCells; ++cell) {
                if (block->cell(cell).tile) {
                    visit(block->cell(cell));
                }
            }
        }
    }
}

// The leaf of each position, its cell made where missing; the nodes above
// the subtrees are made first on this thread. Positions must lie on the map.
std::vector<QTreeNode*> leavesMadeFor(BaseMap& map, std::span<const Position> positions);
