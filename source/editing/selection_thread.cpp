#include "editing/selection_thread.h"

#include "editing/action_queue.h"
#include "editing/map_document.h"

#include "model/floor_block.h"
#include "model/qtree_node.h"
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

// The box that holds every floor's box, cut to the map's coordinates;
// false when nothing of it lies on the map.
bool boundsOnMap(const SelectionArea& area, SelectionArea& bounds)
{
    bounds = boxOfFloor(area, area.fromFloor);
    const SelectionArea last = boxOfFloor(area, area.toFloor);
    bounds.x1 = std::max(std::min(bounds.x1, last.x1), 0);
    bounds.y1 = std::max(std::min(bounds.y1, last.y1), 0);
    bounds.x2 = std::min(std::max(bounds.x2, last.x2), mapMaxCoordinate);
    bounds.y2 = std::min(std::max(bounds.y2, last.y2), mapMaxCoordinate);
    return bounds.x1 <= bounds.x2 && bounds.y1 <= bounds.y2;
}

// How many 4 x 4 blocks the bounds cover.
uint64_t blocksOf(const SelectionArea& bounds)
{
    return uint64_t((bounds.x2 >> 2) - (bounds.x1 >> 2) + 1) * uint64_t((bounds.y2 >> 2) - (bounds.y1 >> 2) + 1);
}

void recordCellsOfLeaf(Action& action, const QTreeNode& leaf, const SelectionArea& area)
{
    for (int32_t z = area.fromFloor; z >= area.toFloor; --z) {
        const FloorBlock* block = leaf.floorBlock(z);
        if (!block) {
            continue;
        }
        for (int index = 0; index < floorBlockCells; ++index) {
            const TileCell& cell = block->cell(index);
            if (cell.tile && insideBox(area, cell.getPosition())) {
                recordSelectedCopy(action, *cell.tile);
            }
        }
    }
}

} // namespace

void SelectionThread::run()
{
    std::unique_ptr<Action> action = document_.getActionQueue().createAction(ActionKind::select);
    const Map& map = document_.getMap();
    SelectionArea bounds;
    if (!boundsOnMap(area_, bounds)) {
        action_ = std::move(action);
        return;
    }
    // A box far larger than the map's content is read tile by tile, so that
    // a box dragged over a whole floor takes as long as the tiles it holds.
    // Otherwise the box is read block by block, every floor of a block at
    // once: each worker then reads only its own stripe.
    if (blocksOf(bounds) > map.getTileCount()) {
        for (const TileCell& cell : map) {
            if (insideBox(area_, cell.getPosition())) {
                recordSelectedCopy(*action, *cell.tile);
            }
        }
        action_ = std::move(action);
        return;
    }
    for (int32_t x = bounds.x1 & ~3; x <= bounds.x2; x += 4) {
        for (int32_t y = bounds.y1 & ~3; y <= bounds.y2; y += 4) {
            if (const QTreeNode* leaf = map.getLeaf(x, y)) {
                recordCellsOfLeaf(*action, *leaf, area_);
            }
        }
    }
    action_ = std::move(action);
}
