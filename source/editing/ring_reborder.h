#pragma once
// The automatic re-bordering around an area that cutting, pasting, moving or
// deleting changed: the ring tiles are copied, their ground borders laid
// again and their walls (and tables and carpets) re-aligned, and the copies
// recorded in an action. Positions off the map are never formed.
#include "model/huge_pages.h"
#include "model/position.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class Action;
class ActionQueue;
class BaseMap;
class BatchAction;
class Map;
class Tile;
class TileCell;

// USE_AUTOMAGIC: whether edits re-border and re-align around themselves.
bool automagicEnabled();

// What is redone on a ring tile besides the wall alignment.
struct ReborderWork {
    bool groundBorders = true;
    bool tablesAndCarpets = false;
};

// Lays the ground borders and re-aligns the tile's walls (and tables and
// carpets) against its neighbours in the map.
void reborderTile(const BaseMap& map, Tile& tile, ReborderWork work);

// The position moved by the shift, computed wide so no coordinate wraps;
// false when the result lies off the map.
bool shiftOnMap(const Position& position, int64_t dx, int64_t dy, int64_t dz, Position& shifted);

// At most the nine positions of a 3 x 3 square, held in place: a whole-map
// pass asks for the square of every tile, and a heap list each time would
// cost more than the lookups themselves.
class SquarePositions {
public:
    void push_back(const Position& position) { positions_[count_++] = position; }
    const Position* begin() const { return positions_.data(); }
    const Position* end() const { return positions_.data() + count_; }
    size_t size() const { return count_; }

private:
    std::array<Position, 9> positions_;
    size_t count_ = 0;
};

// The neighbours of a position on its floor that lie on the map.
SquarePositions neighboursOnMap(const Position& position);
// The position and its neighbours on the map, the 3 x 3 square.
SquarePositions squareOnMap(const Position& position);

// The cells of the positions, created where missing (none for a position
// off the map): those that exist are looked up on the cores, the others
// then created on this thread in the list's order.
LargeList<TileCell*> cellsAt(Map& map, std::span<const Position> positions);
// The same for the position positionOf(index, position) gives each index of
// [0, count); none where it gives none (false). It may be asked more than
// once for an index and from several threads at once.
LargeList<TileCell*> cellsAt(Map& map, size_t count, const std::function<bool(size_t, Position&)>& positionOf);

// For each distinct position (its FloorBlock created when missing): a placed
// tile is copied, reworked and recorded; an empty position gets a new tile
// that is recorded only when the border pass gave it something.
void recordReborderedPositions(Map& map, Action& action, std::span<const Position> positions, ReborderWork work);

// With automagic on, an action of the batch (committed) re-bordering the 3 x 3
// squares around the centres as recordReborderedPositions does.
void addReborderedSquares(Map& map, ActionQueue& history, BatchAction& batch, const std::vector<Position>& centres,
                          ReborderWork work);

// Each distinct tile is copied, reworked and recorded; a copy of a tile whose
// ground is selected keeps its ground and new borders selected.
void recordReborderedTiles(const Map& map, Action& action, std::span<Tile* const> tiles, ReborderWork work);

// The unselected placed neighbours of each centre, and the centre's own tile
// when at least one neighbour was taken, in the order met (a tile may come
// more than once).
LargeList<Tile*> unselectedRingOf(const Map& map, std::span<const Position> centres);
