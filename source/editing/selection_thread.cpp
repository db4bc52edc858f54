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

// Calls found(tile) for each tile of the leaf inside the area, every floor
// of the block from the top one down.
template <typename Found>
void forEachTileOfLeaf(const QTreeNode& leaf, const SelectionArea& area, Found& found)
{
    for (int32_t z = area.fromFloor; z >= area.toFloor; --z) {
        const FloorBlock* block = leaf.floorBlock(z);
        if (!block) {
            continue;
        }
        for (int index = 0; index < floorBlockCells; ++index) {
            const TileCell& cell = block->cell(index);
            if (cell.tile && insideBox(area, cell.getPosition())) {
                found(*cell.tile);
            }
        }
    }
}

// The same for the blocks of the bounds in the columns of blocks [begin, end)
// (counted from the bounds' first), column after column.
template <typename Found>
void forEachTileOfColumns(const Map& map, const SelectionArea& area, const SelectionArea& bounds, size_t begin,
                          size_t end, Found& found)
{
    for (size_t column = begin; column < end; ++column) {
        const int32_t x = ((bounds.x1 >> 2) + int32_t(column)) << 2;
        for (int32_t y = bounds.y1 & ~3; y <= bounds.y2; y += 4) {
            if (const QTreeNode* leaf = map.getLeaf(x, y)) {
                forEachTileOfLeaf(*leaf, area, found);
            }
        }
    }
}

size_t columnsOf(const SelectionArea& bounds) { return size_t((bounds.x2 >> 2) - (bounds.x1 >> 2) + 1); }

// A box far larger than the map's content is read tile by tile, so that a
// box dragged over a whole floor takes as long as the tiles it holds.
// Otherwise the box is read block by block, every floor of a block at once:
// each worker then reads only its own stripe.
bool readTileByTile(const Map& map, const SelectionArea& bounds) { return blocksOf(bounds) > map.getTileCount(); }

// Calls found(tile) for each tile of the area in the walk's order, on this
// thread.
template <typename Found>
void forEachTileOfArea(const Map& map, const SelectionArea& area, Found found)
{
    SelectionArea bounds;
    if (!boundsOnMap(area, bounds)) {
        return;
    }
    if (readTileByTile(map, bounds)) {
        for (const TileCell& cell : map) {
            if (insideBox(area, cell.getPosition())) {
                found(*cell.tile);
            }
        }
        return;
    }
    forEachTileOfColumns(map, area, bounds, 0, columnsOf(bounds), found);
}

// The tiles one part of the walk found, in the walk's order.
using FoundTiles = std::vector<const Tile*>;

// The tiles of the area in parts that, joined in order, follow the walk,
// found on at most `cores` cores: a part a subtree of the index when read
// tile by tile (whose walks joined in order follow the map's tiles), a part
// a run of columns of blocks otherwise.
std::vector<FoundTiles> tilesOfArea(const Map& map, const SelectionArea& area, size_t cores)
{
    SelectionArea bounds;
    std::vector<FoundTiles> parts;
    if (!boundsOnMap(area, bounds)) {
        return parts;
    }
    const bool tileByTile = readTileByTile(map, bounds);
    const size_t workers = std::min(cores, workersFor(tileByTile ? map.getTileCount() : blocksOf(bounds)));
    if (workers == 1) {
        forEachTileOfArea(map, area, [&found = parts.emplace_back()](const Tile& tile) { found.push_back(&tile); });
        return parts;
    }
    if (tileByTile) {
        const std::vector<const QTreeNode*> subtrees = subtreesInOrder(map);
        parts.resize(subtrees.size());
        forEachTaskOnWorkers(workers, subtrees.size(), [&](size_t part) {
            const auto find = [&area, &found = parts[part]](const TileCell& cell) {
                if (insideBox(area, cell.getPosition())) {
                    found.push_back(cell.tile.get());
                }
            };
            forEachCellWithTile(*subtrees[part], find);
        });
        return parts;
    }
    const size_t columns = columnsOf(bounds);
    parts.resize(std::min(columns, workers * partsPerWorker));
    forEachTaskOnWorkers(workers, parts.size(), [&](size_t part) {
        const auto find = [&found = parts[part]](const Tile& tile) { found.push_back(&tile); };
        forEachTileOfColumns(map, area, bounds, columns * part / parts.size(), columns * (part + 1) / parts.size(),
                             find);
    });
    return parts;
}

std::unique_ptr<Tile> selectedCopyOf(const Tile& tile)
{
    std::unique_ptr<Tile> copy = tile.deepCopy();
    copy->select();
    return copy;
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
            copies[index++] = selectedCopyOf(*tile);
        }
    });
    return copies;
}

// A selected copy of each tile of the area in the walk's order, made on
// `cores` cores; on one, each as it is found.
RecordedTiles selectedCopiesOfArea(const Map& map, const SelectionArea& area, size_t cores)
{
    if (cores > 1) {
        return selectedCopiesOf(tilesOfArea(map, area, cores), cores);
    }
    RecordedTiles copies;
    forEachTileOfArea(map, area, [&copies](const Tile& tile) { copies.push_back(selectedCopyOf(tile)); });
    return copies;
}

} // namespace

void SelectionThread::run()
{
    std::unique_ptr<Action> action = document_.getActionQueue().createAction(ActionKind::select);
    RecordedTiles copies = selectedCopiesOfArea(document_.getMap(), area_, cores_);
    if (!copies.empty()) {
        action->addTiles(std::move(copies));
    }
    action_ = std::move(action);
}
