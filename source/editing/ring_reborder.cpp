#include "editing/ring_reborder.h"

#include "editing/action.h"
#include "editing/action_queue.h"
#include "editing/carpet_brush.h"
#include "editing/distinct_in_order.h"
#include "editing/ground_brush.h"
#include "editing/neighbour_mask.h"
#include "editing/table_brush.h"
#include "editing/wall_brush.h"
#include "model/map.h"
#include "model/nearby_tiles.h"
#include "model/settings.h"
#include "model/tile.h"
#include "model/work_on_cores.h"

#include <algorithm>

namespace {

// The ground border pass draws no random numbers: it runs on the cores.
void layGroundBorders(const BaseMap& map, Tile& tile, ReborderWork work)
{
    if (work.groundBorders) {
        GroundBrush::borderizeTile(map, tile);
    }
}

// The alignments pick items by chance from the editor's one generator.
void alignByChance(const BaseMap& map, Tile& tile, ReborderWork work)
{
    WallBrush::alignTile(map, tile);
    if (work.tablesAndCarpets) {
        TableBrush::alignTile(tile, map);
        CarpetBrush::alignTile(tile, map);
    }
}

// Whether the alignments could change the tile or draw a number: the wall
// pass touches only walls, the table and carpet passes only tiles marked as
// holding one. Neither pass changes those marks, so asking before the wall
// pass answers for all of them.
bool needsAlignment(const Tile& tile, ReborderWork work)
{
    if (work.tablesAndCarpets && (tile.hasTable() || tile.hasCarpet())) {
        return true;
    }
    return std::any_of(tile.items.begin(), tile.items.end(), [](const Item* item) { return item->isWall(); });
}

// The tiles made by make(index) for each index of [0, count), reworked:
// the ground borders of all on the cores, each reading only the map, then
// on this thread and in the list's order the alignments of those that need
// them, so that the random choices come in the order of a tile-by-tile
// loop. finish(index, tile) ends the work on a tile after its passes.
template <typename Make, typename Finish>
RecordedTiles reworkedTiles(const BaseMap& map, size_t count, ReborderWork work, Make make, Finish finish)
{
    RecordedTiles tiles = sizedOnCores<std::unique_ptr<Tile>>(count);
    LargeList<char> waiting = sizedOnCores<char>(count);
    forEachIndexOnCores(count, [&](size_t index) {
        tiles[index] = make(index);
        Tile& tile = *tiles[index];
        layGroundBorders(map, tile, work);
        if (needsAlignment(tile, work)) {
            waiting[index] = 1;
        } else {
            finish(index, tile);
        }
    });
    for (size_t index = 0; index < count; ++index) {
        if (waiting[index]) {
            alignByChance(map, *tiles[index], work);
            finish(index, *tiles[index]);
        }
    }
    return tiles;
}

} // namespace

bool automagicEnabled() { return settings().getBoolean(SettingId::USE_AUTOMAGIC); }

void reborderTile(const BaseMap& map, Tile& tile, ReborderWork work)
{
    layGroundBorders(map, tile, work);
    alignByChance(map, tile, work);
}

bool shiftOnMap(const Position& position, int64_t dx, int64_t dy, int64_t dz, Position& shifted)
{
    const int64_t x = position.x + dx;
    const int64_t y = position.y + dy;
    const int64_t z = position.z + dz;
    if (x < 0 || x > mapMaxCoordinate || y < 0 || y > mapMaxCoordinate || z < 0 || z > mapMaxFloor) {
        return false;
    }
    shifted = Position(int32_t(x), int32_t(y), int32_t(z));
    return true;
}

SquarePositions neighboursOnMap(const Position& position)
{
    SquarePositions neighbours;
    for (const NeighbourOffset& offset : neighbourOffsets) {
        const Position neighbour(position.x + offset.dx, position.y + offset.dy, position.z);
        if (neighbour.isValid()) {
            neighbours.push_back(neighbour);
        }
    }
    return neighbours;
}

SquarePositions squareOnMap(const Position& position)
{
    SquarePositions square = neighboursOnMap(position);
    if (position.isValid()) {
        square.push_back(position);
    }
    return square;
}

LargeList<TileCell*> cellsAt(Map& map, std::span<const Position> positions)
{
    return cellsAt(map, positions.size(), [&positions](size_t index, Position& position) {
        position = positions[index];
        return true;
    });
}

LargeList<TileCell*> cellsAt(Map& map, size_t count, const std::function<bool(size_t, Position&)>& positionOf)
{
    LargeList<TileCell*> cells = sizedOnCores<TileCell*>(count);
    const std::vector<Slice> slices = slicesOf(count);
    std::vector<std::vector<size_t>> missingOfSlices(slices.size());
    forEachSlice(slices, [&](const Slice& slice) {
        NearbyTiles nearby(map);
        Position position;
        for (size_t index = slice.begin; index < slice.end; ++index) {
            const bool onMap = positionOf(index, position);
            cells[index] = onMap ? nearby.getCell(position) : nullptr;
            if (onMap && !cells[index]) {
                missingOfSlices[slice.index].push_back(index);
            }
        }
    });
    Position position;
    for (const size_t index : joinedInOrder(std::move(missingOfSlices))) {
        positionOf(index, position);
        cells[index] = map.getOrCreateTileCellAt(position);
    }
    return cells;
}

void recordReborderedPositions(Map& map, Action& action, std::span<const Position> positions, ReborderWork work)
{
    // Cells are created here, before the passes read the map; each position
    // has one cell, so the cells tell the positions already done.
    LargeList<TileCell*> cells = cellsAt(map, positions);
    cells.erase(std::remove(cells.begin(), cells.end(), nullptr), cells.end());
    cells = distinctInOrder(cells);
    RecordedTiles reworked = reworkedTiles(
        map, cells.size(), work,
        [&cells](size_t index) {
            const TileCell& cell = *cells[index];
            return cell.tile ? cell.tile->deepCopy() : Tile::create(cells[index]);
        },
        [](size_t, Tile&) {});
    size_t kept = 0;
    for (size_t index = 0; index < cells.size(); ++index) {
        // A new tile is kept only when the border pass gave it something.
        if (cells[index]->tile || reworked[index]->size() > 0) {
            reworked[kept++] = std::move(reworked[index]);
        }
    }
    reworked.resize(kept);
    action.addTiles(std::move(reworked));
}

void addReborderedSquares(Map& map, ActionQueue& history, BatchAction& batch, const std::vector<Position>& centres,
                          ReborderWork work)
{
    if (!automagicEnabled()) {
        return;
    }
    const std::vector<Slice> slices = slicesOf(centres.size());
    std::vector<LargeList<Position>> squares(slices.size());
    forEachSlice(slices, [&](const Slice& slice) {
        for (size_t index = slice.begin; index < slice.end; ++index) {
            const SquarePositions square = squareOnMap(centres[index]);
            squares[slice.index].insert(squares[slice.index].end(), square.begin(), square.end());
        }
    });
    std::unique_ptr<Action> borders = history.createActionForBatch(batch);
    recordReborderedPositions(map, *borders, joinedInOrder(std::move(squares)), work);
    batch.addAndCommitAction(std::move(borders));
}

void recordReborderedTiles(const Map& map, Action& action, std::span<Tile* const> tiles, ReborderWork work)
{
    const LargeList<Tile*> distinct = distinctInOrder(tiles);
    RecordedTiles reworked = reworkedTiles(
        map, distinct.size(), work, [&distinct](size_t index) { return distinct[index]->deepCopy(); },
        [&distinct](size_t index, Tile& copy) {
            const Tile& tile = *distinct[index];
            if (tile.ground && tile.ground->isSelected()) {
                copy.selectGround();
            }
        });
    action.addTiles(std::move(reworked));
}

LargeList<Tile*> unselectedRingOf(const Map& map, std::span<const Position> centres)
{
    const std::vector<Slice> slices = slicesOf(centres.size());
    std::vector<LargeList<Tile*>> rings(slices.size());
    forEachSlice(slices, [&](const Slice& slice) {
        LargeList<Tile*>& ring = rings[slice.index];
        NearbyTiles nearby(map);
        for (size_t index = slice.begin; index < slice.end; ++index) {
            const Position& centre = centres[index];
            bool anyNeighbour = false;
            for (const Position& position : neighboursOnMap(centre)) {
                Tile* neighbour = nearby.getTile(position);
                if (neighbour && !neighbour->isSelected()) {
                    anyNeighbour = true;
                    ring.push_back(neighbour);
                }
            }
            Tile* own = nearby.getTile(centre);
            if (anyNeighbour && own) {
                ring.push_back(own);
            }
        }
    });
    return joinedInOrder(std::move(rings));
}
