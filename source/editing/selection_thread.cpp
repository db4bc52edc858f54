#include "editing/selection_thread.h"

#include "editing/action_queue.h"
#include "editing/map_document.h"

#include "model/floor_block.h"
#include "model/qtree_node.h"
#include "model/subtrees_on_cores.h"
#include "model/tile_cell.h"
#include "model/work_on_cores.h"

#include <algorithm>
#include <cstdint>
#include <vector>

SelectionThread::SelectionThread(MapDocument& document, const SelectionArea& area, size_t cores)
    : document_(document), area_(area), cores_(std::max<size_t>(cores, 1))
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

// Parts of the area's walk are taken by the next free worker: a few a
// worker, so that a worker held back by the machine delays little.
constexpr size_t partsPerWorker = 4;

// The tiles one part of the walk found, in the walk's order.
using FoundTiles = std::vector<const Tile*>;

void findCellsOfLeaf(const QTreeNode& leaf, const SelectionArea& area, FoundTiles& found)
{
    for (int32_t z = area.fromFloor; z >= area.toFloor; --z) {
        const FloorBlock* block = leaf.floorBlock(z);
        if (!block) {
            continue;
        }
        for (int index = 0; index < floorBlockCells; ++index) {
            const TileCell& cell = block->cell(index);
            if (cell.tile && insideBox(area, cell.getPosition())) {
                found.push_back(cell.tile.get());
            }
        }
    }
}

// The tiles of the area the map's tiles hold, in the order of the map's
// tiles: as one part on a single core, or a part a subtree of the index,
// which joined in order give the same.
std::vector<FoundTiles> tilesOfAreaTileByTile(const Map& map, const SelectionArea& area, size_t cores)
{
    const auto findIn = [&area](FoundTiles& found) {
        return [&area, &found](const TileCell& cell) {
            if (insideBox(area, cell.getPosition())) {
                found.push_back(cell.tile.get());
            }
        };
    };
    std::vector<FoundTiles> parts;
    const size_t workers = std::min(cores, workersFor(map.getTileCount()));
    if (workers == 1) {
        auto find = findIn(parts.emplace_back());
        for (const TileCell& cell : map) {
            find(cell);
        }
        return parts;
    }
    const std::vector<const QTreeNode*> subtrees = subtreesInOrder(map);
    parts.resize(subtrees.size());
    forEachTaskOnWorkers(workers, subtrees.size(), [&](size_t part) {
        auto find = findIn(parts[part]);
        forEachCellWithTile(*subtrees[part], find);
    });
    return parts;
}

// The tiles of the bounds' blocks inside the area, column after column of
// blocks, every floor of a block at once: a part a run of columns.
std::vector<FoundTiles> tilesOfAreaBlockByBlock(const Map& map, const SelectionArea& area,
                                                const SelectionArea& bounds, size_t cores)
{
    const int32_t firstColumn = bounds.x1 >> 2;
    const size_t columns = size_t((bounds.x2 >> 2) - firstColumn + 1);
    const size_t workers = std::min(cores, workersFor(blocksOf(bounds)));
    std::vector<FoundTiles> parts(workers == 1 ? 1 : std::min(columns, workers * partsPerWorker));
    forEachTaskOnWorkers(workers, parts.size(), [&](size_t part) {
        const size_t end = columns * (part + 1) / parts.size();
        for (size_t column = columns * part / parts.size(); column < end; ++column) {
            const int32_t x = (firstColumn + int32_t(column)) << 2;
            for (int32_t y = bounds.y1 & ~3; y <= bounds.y2; y += 4) {
                if (const QTreeNode* leaf = map.getLeaf(x, y)) {
                    findCellsOfLeaf(*leaf, area, parts[part]);
                }
            }
        }
    });
    return parts;
}

// The tiles of the area, part after part, walked on at most `cores` cores.
// A box far larger than the map's content is read tile by tile, so that a
// box dragged over a whole floor takes as long as the tiles it holds.
// Otherwise the box is read block by block: each worker then reads only its
// own stripe.
std::vector<FoundTiles> tilesOfArea(const Map& map, const SelectionArea& area, size_t cores)
{
    SelectionArea bounds;
    if (!boundsOnMap(area, bounds)) {
        return {};
    }
    if (blocksOf(bounds) > map.getTileCount()) {
        return tilesOfAreaTileByTile(map, area, cores);
    }
    return tilesOfAreaBlockByBlock(map, area, bounds, cores);
}

// A selected copy of each tile found, in the order of the parts, made on at
// most `cores` cores.
RecordedTiles selectedCopiesOf(const std::vector<FoundTiles>& parts, size_t cores)
{
    std::vector<size_t> firstOfPart(parts.size() + 1, 0);
    for (size_t part = 0; part < parts.size(); ++part) {
        firstOfPart[part + 1] = firstOfPart[part] + parts[part].size();
    }
    RecordedTiles copies(firstOfPart.back());
    forEachTaskOnWorkers(std::min(cores, workersFor(copies.size())), parts.size(), [&](size_t part) {
        size_t index = firstOfPart[part];
        for (const Tile* tile : parts[part]) {
            copies[index] = tile->deepCopy();
            copies[index]->select();
            ++index;
        }
    });
    return copies;
}

} // namespace

void SelectionThread::run()
{
    std::unique_ptr<Action> action = document_.getActionQueue().createAction(ActionKind::select);
    RecordedTiles copies = selectedCopiesOf(tilesOfArea(document_.getMap(), area_, cores_), cores_);
    if (!copies.empty()) {
        action->addTiles(std::move(copies));
    }
    action_ = std::move(action);
}
