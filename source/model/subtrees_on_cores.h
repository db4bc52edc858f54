#pragma once
// Whole-map walks and builds of the tile index on the cores: the subtrees
// that cover 256 x 256 positions, four levels below the root, are shared out
// between the workers, each subtree to one. A map of millions of tiles has
// a hundred or so of them, enough to keep every core busy, and a walk or a
// build one cell after another costs more than what an edit then does with
// each tile.
#include "model/position.h"

#include <vector>

class BaseMap;
class QTreeNode;
class TileCell;

// The cells that hold a tile, in the order a TileIterator walks them: the
// lists of the subtrees joined in the tree's order. A cell gives its
// position without a visit to its tile.
std::vector<const TileCell*> cellsInOrder(const BaseMap& map);

// The leaf of each position, its cell made where missing; the nodes above
// the subtrees are made first on this thread. Positions must lie on the map.
std::vector<QTreeNode*> leavesMadeFor(BaseMap& map, const std::vector<Position>& positions);
