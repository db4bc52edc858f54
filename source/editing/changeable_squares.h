#pragma once
// The tiles around the cells a lift emptied that re-bordering could change.
// A tile that holds nothing (no ground, item, creature or spawn, no house,
// and the flags an update gives such a tile) comes out of the rework
// exactly as it went in unless the ground borders are laid again and a
// neighbour has a ground brush to lay them from: recording its copy would
// only swap the tile for its twin, which neither the map, the selection nor
// an undo or redo can tell from leaving it be. A whole map moved leaves
// millions of such tiles behind; they are passed over without a copy or a
// record.
#include "editing/ring_reborder.h"

#include <span>
#include <vector>

class Map;
class Tile;
class TileCell;

// Whether the tile holds nothing, so that only a neighbour's ground brush
// can give it something.
bool holdsNothingToRework(const Tile& tile);

// The unselected tiles of the 3 x 3 squares around the cells that the rework
// could change, in the order a walk over the centres meets them (each
// centre's neighbours, then the centre itself); a tile may come more than
// once.
LargeList<Tile*> changeableSquaresOf(const Map& map, std::span<TileCell* const> centres, ReborderWork work);
