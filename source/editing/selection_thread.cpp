#include "editing/selection_thread.h"

#include "editing/action_queue.h"
#include "editing/map_document.h"

#include "model/tile_cell.h"

#include <algorithm>
#include <cstdint>

SelectionThread::SelectionThread(MapDocument& document, const SelectionArea& area)
    : document_(document), area_(area)
{
}

SelectionThread::~SelectionThread()
{
    if (thread_.joinable()) {
        thread_.join();
    }
}

void SelectionThread::start()
{
    thread_ = std::thread([this] { run(); });
}

std::unique_ptr<Action> SelectionThread::join()
{
    thread_.join();
    return std::move(action_);
}

namespace {

// The box a floor reads: the area's box moved one tile to the south-east for
// every floor of 7 or less that lies between the top floor and this one.
SelectionArea boxOfFloor(const SelectionArea& area, int32_t z)
{
    SelectionArea box = area;
    if (area.compensated) {
        const int32_t shift = std::max(std::min(area.fromFloor, groundFloor) - z, 0);
        box.x1 += shift;
        box.y1 += shift;
        box.x2 += shift;
        box.y2 += shift;
    }
    return box;
}

bool insideBox(const SelectionArea& area, const Position& position)
{
    if (position.z > area.fromFloor || position.z < area.toFloor) {
        return false;
    }
    const SelectionArea box = boxOfFloor(area, position.z);
    return position.x >= box.x1 && position.x <= box.x2 && position.y >= box.y1 && position.y <= box.y2;
}

void recordSelectedCopy(Action& action, const Tile& tile)
{
    std::unique_ptr<Tile> copy = tile.deepCopy();
    copy->select();
    action.addTile(std::move(copy));
}

// How many positions the area covers on the map, each floor's box cut to
// the map's coordinates.
uint64_t positionsOnMap(const SelectionArea& area)
{
    uint64_t count = 0;
    for (int32_t z = area.fromFloor; z >= area.toFloor; --z) {
        const SelectionArea box = boxOfFloor(area, z);
        const int64_t width = int64_t(std::min(box.x2, mapMaxCoordinate)) - std::max(box.x1, 0) + 1;
        const int64_t height = int64_t(std::min(box.y2, mapMaxCoordinate)) - std::max(box.y1, 0) + 1;
        if (width > 0 && height > 0) {
            count += uint64_t(width) * uint64_t(height);
        }
    }
    return count;
}

} // namespace

void SelectionThread::run()
{
    std::unique_ptr<Action> action = document_.getActionQueue().createAction(ActionKind::select);
    const Map& map = document_.getMap();
    // A box larger than the map's content is read tile by tile, so that a
    // box dragged over a whole floor takes as long as the tiles it holds,
    // not the positions it spans.
    if (positionsOnMap(area_) > map.getTileCount()) {
        for (const TileCell& cell : map) {
            if (insideBox(area_, cell.getPosition())) {
                recordSelectedCopy(*action, *cell.tile);
            }
        }
        action_ = std::move(action);
        return;
    }
    for (int32_t z = area_.fromFloor; z >= area_.toFloor; --z) {
        // A box moved by compensation may reach past the map's edges: only
        // the part on the map is read.
        const SelectionArea box = boxOfFloor(area_, z);
        const int32_t fromX = std::max(box.x1, 0);
        const int32_t toX = std::min(box.x2, mapMaxCoordinate);
        const int32_t fromY = std::max(box.y1, 0);
        const int32_t toY = std::min(box.y2, mapMaxCoordinate);
        for (int32_t x = fromX; x <= toX; ++x) {
            for (int32_t y = fromY; y <= toY; ++y) {
                if (const Tile* tile = map.getTileAt(x, y, z)) {
                    recordSelectedCopy(*action, *tile);
                }
            }
        }
    }
    action_ = std::move(action);
}
