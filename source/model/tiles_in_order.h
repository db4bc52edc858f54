#pragma once
// The tiles of a map in the order a TileIterator walks them, gathered on the
// cores: a whole map's walk, one cell after another, costs more than what a
// paste then does with each tile. The subtrees a few levels below the root
// are walked each by one worker and their lists joined in the tree's order.
#include <vector>

class BaseMap;
class Tile;

std::vector<Tile*> tilesInOrder(const BaseMap& map);
