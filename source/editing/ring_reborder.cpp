#include "editing/ring_reborder.h"

#include "editing/action.h"
#include "editing/action_queue.h"
#include "editing/carpet_brush.h"
#include "editing/ground_brush.h"
#include "editing/neighbour_mask.h"
#include "editing/pointer_set.h"
#include "editing/table_brush.h"
#include "editing/wall_brush.h"
#include "model/map.h"
#include "model/nearby_tiles.h"
#include "model/settings.h"
#include "model/tile.h"

bool automagicEnabled() { return settings().getBoolean(SettingId::USE_AUTOMAGIC); }

void reborderTile(const BaseMap& map, Tile& tile, ReborderWork work)
{
    if (work.groundBorders) {
        GroundBrush::borderizeTile(map, tile);
    }
    WallBrush::alignTile(map, tile);
    if (work.tablesAndCarpets) {
        TableBrush::alignTile(tile, map);
        CarpetBrush::alignTile(tile, map);
    }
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

void recordReborderedPositions(Map& map, Action& action, const std::vector<Position>& positions, ReborderWork work)
{
    // Each position has one cell: the cells tell the positions already done.
    PointerSet done;
    for (const Position& position : positions) {
        TileCell* cell = map.getOrCreateTileCellAt(position);
        if (!cell || !done.insert(cell)) {
            continue;
        }
        if (cell->tile) {
            std::unique_ptr<Tile> copy = cell->tile->deepCopy();
            reborderTile(map, *copy, work);
            action.addTile(std::move(copy));
            continue;
        }
        std::unique_ptr<Tile> fresh = Tile::create(cell);
        reborderTile(map, *fresh, work);
        if (fresh->size() > 0) {
            action.addTile(std::move(fresh));
        }
    }
}

void addReborderedSquares(Map& map, ActionQueue& history, BatchAction& batch, const std::vector<Position>& centres,
                          ReborderWork work)
{
    if (!automagicEnabled()) {
        return;
    }
    std::vector<Position> squares;
    for (const Position& centre : centres) {
        const SquarePositions square = squareOnMap(centre);
        squares.insert(squares.end(), square.begin(), square.end());
    }
    std::unique_ptr<Action> borders = history.createActionForBatch(batch);
    recordReborderedPositions(map, *borders, squares, work);
    batch.addAndCommitAction(std::move(borders));
}

void recordReborderedTiles(const Map& map, Action& action, const std::vector<Tile*>& tiles, ReborderWork work)
{
    PointerSet done;
    for (const Tile* tile : tiles) {
        if (!done.insert(tile)) {
            continue;
        }
        std::unique_ptr<Tile> copy = tile->deepCopy();
        reborderTile(map, *copy, work);
        if (tile->ground && tile->ground->isSelected()) {
            copy->selectGround();
        }
        action.addTile(std::move(copy));
    }
}

std::vector<Tile*> unselectedRingOf(const Map& map, const std::vector<Position>& centres)
{
    std::vector<Tile*> ring;
    NearbyTiles nearby(map);
    for (const Position& centre : centres) {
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
    return ring;
}
