#include "editing/copy_buffer.h"

#include "editing/counted_tiles_text.h"
#include "editing/distinct_in_order.h"
#include "editing/map_document.h"
#include "editing/neighbour_mask.h"
#include "editing/ring_reborder.h"
#include "model/map.h"
#include "model/nearby_tiles.h"
#include "model/reporter.h"
#include "model/settings.h"
#include "model/subtrees_on_cores.h"
#include "model/tile.h"
#include "model/work_on_cores.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The selected tiles as they stand now; the list changes while actions run.
std::vector<Tile*> selectedTiles(MapDocument& document)
{
    const LargeList<Tile*>& tiles = document.getSelection().getTiles();
    return {tiles.begin(), tiles.end()};
}

// The tile the paste records at the destination: the buffer's copy replaces
// the tile there, or is stacked onto a copy of it when merging or when it
// brings no ground.
std::unique_ptr<Tile> pastedTile(const Tile& source, TileCell* cell, bool merging)
{
    std::unique_ptr<Tile> pasted = source.deepCopy();
    pasted->cell = cell;
    if (!merging && pasted->ground) {
        return pasted;
    }
    const Tile* placed = cell->tile.get();
    std::unique_ptr<Tile> merged = placed ? placed->deepCopy() : Tile::create(cell);
    merged->merge(*pasted);
    return merged;
}

// Empty tiles around the paste give the border pass room; they are part of
// the paste, so undoing it leaves no tile where there was none. The positions
// are those left without a tile; one met more than once is told by its cell,
// which neighbours share a block of.
std::unique_ptr<Action> emptyTilesWhereNone(Map& map, ActionQueue& history, BatchAction& batch,
                                            const LargeList<Position>& positions)
{
    std::unique_ptr<Action> room = history.createActionForBatch(batch);
    const LargeList<TileCell*> cells = distinctInOrder(cellsAt(map, positions));
    room->addTiles(madeOnCores<std::unique_ptr<Tile>>(cells.size(),
                                                      [&cells](size_t index) { return Tile::create(cells[index]); }));
    return room;
}

// The positions of the tiles, read on the cores: each costs a visit to a
// tile and its cell somewhere in the map.
LargeList<Position> positionsOf(const LargeList<Tile*>& tiles)
{
    return madeOnCores<Position>(tiles.size(), [&tiles](size_t index) { return tiles[index]->getPosition(); });
}

TileCell* leafCell(const QTreeNode& leaf, const Position& position)
{
    return leaf.findTileCell(position.x, position.y, position.z);
}

// The selected things of the tile on a new tile of the buffer's cell: the
// selected ground, then the selected items from the bottom up, the creature
// and the spawn; the zone goes with them as a copy takes it.
std::unique_ptr<Tile> copyOfSelected(Tile& tile, TileCell* cell, uint64_t& itemCount)
{
    std::unique_ptr<Tile> copy = Tile::create(cell);
    copy->takeZoneOf(tile, TileLeaving::selectionCopied);
    const bool selected = tile.isSelected();
    if (selected && tile.ground && tile.ground->isSelected()) {
        copy->addItem(tile.ground->clone());
        ++itemCount;
    }
    for (const Item* item : tile.items) {
        if (selected && item->isSelected()) {
            copy->addItem(item->clone());
            ++itemCount;
        }
    }
    if (tile.creature && tile.creature->isSelected()) {
        copy->creature = tile.creature->deepCopy();
    }
    if (tile.spawn && tile.spawn->isSelected()) {
        copy->spawn = std::make_unique<Spawn>(tile.spawn->radius);
        copy->spawn->select();
    }
    copy->update();
    return copy;
}

// What the workers of a copy found in their slices, joined afterwards.
struct SliceCopied {
    int32_t minX = mapMaxCoordinate;
    int32_t minY = mapMaxCoordinate;
    uint64_t items = 0;
};

// Where the buffer's copies land: each copy's cell in the buffer, its
// destination and the destination's cell, in the buffer's order; what would
// land off the map is left out.
struct Landings {
    LargeList<const TileCell*> sources;
    LargeList<Position> destinations;
    LargeList<TileCell*> cells;
};

// The buffer's subtrees are walked on the cores, twice: once to count what
// each lands, then to fill its stretch of the lists, each destination cell
// looked up there. The missing cells are then created on this thread in the
// buffer's order, so that the copies are made on the cores while the map is
// only read.
Landings landingsOf(Map& map, const BaseMap& tiles, int64_t dx, int64_t dy, int64_t dz)
{
    const std::vector<const QTreeNode*> subtrees = subtreesInOrder(tiles);
    std::vector<size_t> firstOfSubtree(subtrees.size() + 1);
    forEachTaskOnCores(subtrees.size(), tiles.getTileCount(), [&](size_t task) {
        size_t landing = 0;
        const auto count = [&](const TileCell& source) {
            Position destination;
            landing += shiftOnMap(source.getPosition(), dx, dy, dz, destination) ? 1 : 0;
        };
        forEachCellWithTile(*subtrees[task], count);
        firstOfSubtree[task + 1] = landing;
    });
    std::partial_sum(firstOfSubtree.begin(), firstOfSubtree.end(), firstOfSubtree.begin());
    Landings landings;
    landings.sources = sizedOnCores<const TileCell*>(firstOfSubtree.back());
    landings.destinations = sizedOnCores<Position>(firstOfSubtree.back());
    landings.cells = sizedOnCores<TileCell*>(firstOfSubtree.back());
    std::vector<std::vector<size_t>> missingOfSubtrees(subtrees.size());
    forEachTaskOnCores(subtrees.size(), tiles.getTileCount(), [&](size_t task) {
        size_t index = firstOfSubtree[task];
        // A block of copies lands on at most four blocks of the map.
        const QTreeNode* leaf = nullptr;
        int32_t blockX = -1;
        int32_t blockY = -1;
        const auto land = [&](const TileCell& source) {
            Position destination;
            if (!shiftOnMap(source.getPosition(), dx, dy, dz, destination)) {
                return;
            }
            if (destination.x >> 2 != blockX || destination.y >> 2 != blockY) {
                leaf = map.getLeaf(destination.x, destination.y);
                blockX = destination.x >> 2;
                blockY = destination.y >> 2;
            }
            landings.sources[index] = &source;
            landings.destinations[index] = destination;
            landings.cells[index] = leaf ? leaf->findTileCell(destination.x, destination.y, destination.z) : nullptr;
            if (!landings.cells[index]) {
                missingOfSubtrees[task].push_back(index);
            }
            ++index;
        };
        forEachCellWithTile(*subtrees[task], land);
    });
    for (const size_t index : joinedInOrder(std::move(missingOfSubtrees))) {
        landings.cells[index] = map.getOrCreateTileCellAt(landings.destinations[index]);
    }
    return landings;
}

// What the neighbours of a slice's pasted tiles ask for, found while the map
// is read before the paste. The room: the positions left without a tile, in
// the order met. The ring: the unselected placed neighbours of each pasted
// tile, and its own position when it has any, as they will stand once the
// paste and its room are placed. A pasted tile's neighbour that a copy lands
// on is left out of both, which holds for the ring only while every pasted
// tile is selected.
struct Surroundings {
    LargeList<Position> room;
    LargeList<Position> ring;
    bool allPastedSelected = true;
};

// Whether the buffer holds a copy beside the source at the offset, which
// lands beside the source's destination: read straight from the source's
// block where the neighbour lies in it, as most do.
bool copyBeside(const TileCell& source, const NeighbourOffset& offset, NearbyTiles& copies)
{
    const int32_t x = int32_t(source.x) + offset.dx;
    const int32_t y = int32_t(source.y) + offset.dy;
    if ((x >> 2) == (source.x >> 2) && (y >> 2) == (source.y >> 2)) {
        return FloorBlock::of(source).cell(FloorBlock::cellIndex(x, y)).tile != nullptr;
    }
    return copies.getTile(Position(x, y, source.z)) != nullptr;
}

// The tile each copy puts at its destination, made on the cores while the
// map is only read, and what the neighbours of the pasted tiles ask for: the
// ring only when the paste re-borders.
Surroundings pastedTiles(const Map& map, const BaseMap& tiles, const Landings& landings, bool merging, bool bordering,
                         RecordedTiles& pasted)
{
    const std::vector<Slice> slices = slicesOf(pasted.size());
    std::vector<Surroundings> surroundingsOfSlices(slices.size());
    forEachSlice(slices, [&](const Slice& slice) {
        Surroundings& surroundings = surroundingsOfSlices[slice.index];
        NearbyTiles nearby(map);
        NearbyTiles copies(tiles);
        for (size_t index = slice.begin; index < slice.end; ++index) {
            const TileCell& source = *landings.sources[index];
            pasted[index] = pastedTile(*source.tile, landings.cells[index], merging);
            surroundings.allPastedSelected = surroundings.allPastedSelected && pasted[index]->isSelected();
            bool ringed = false;
            const Position& destination = landings.destinations[index];
            for (const NeighbourOffset& offset : neighbourOffsets) {
                const Position neighbour(destination.x + offset.dx, destination.y + offset.dy, destination.z);
                if (!neighbour.isValid() || copyBeside(source, offset, copies)) {
                    continue;
                }
                // Only the few left without a tile: a whole map's neighbours
                // would be eight positions a tile to sort.
                const Tile* placed = nearby.getTile(neighbour);
                if (!placed) {
                    surroundings.room.push_back(neighbour);
                }
                if (bordering && (!placed || !placed->isSelected())) {
                    surroundings.ring.push_back(neighbour);
                    ringed = true;
                }
            }
            if (ringed) {
                surroundings.ring.push_back(destination);
            }
        }
    });
    std::vector<LargeList<Position>> room(slices.size());
    std::vector<LargeList<Position>> ring(slices.size());
    Surroundings surroundings;
    for (size_t slice = 0; slice < slices.size(); ++slice) {
        Surroundings& ofSlice = surroundingsOfSlices[slice];
        room[slice] = std::move(ofSlice.room);
        ring[slice] = std::move(ofSlice.ring);
        surroundings.allPastedSelected = surroundings.allPastedSelected && ofSlice.allPastedSelected;
    }
    surroundings.room = joinedInOrder(std::move(room));
    surroundings.ring = joinedInOrder(std::move(ring));
    return surroundings;
}

// The placed tiles at the positions, looked up on the cores.
LargeList<Tile*> tilesAt(const Map& map, const LargeList<Position>& positions)
{
    LargeList<Tile*> tiles = sizedOnCores<Tile*>(positions.size());
    forEachSlice(slicesOf(positions.size()), [&](const Slice& slice) {
        NearbyTiles nearby(map);
        for (size_t index = slice.begin; index < slice.end; ++index) {
            tiles[index] = nearby.getTile(positions[index]);
        }
    });
    return tiles;
}

} // namespace

CopyBuffer::CopyBuffer() : tiles_(std::make_unique<BaseMap>()) {}

CopyBuffer::~CopyBuffer() = default;

void CopyBuffer::restart(int32_t floor)
{
    tiles_ = std::make_unique<BaseMap>();
    origin_ = Position(mapMaxCoordinate, mapMaxCoordinate, floor);
}

Tile& CopyBuffer::placeCopy(const Position& position)
{
    Tile& copy = *tiles_->getOrCreateTile(position);
    origin_.x = std::min(origin_.x, position.x);
    origin_.y = std::min(origin_.y, position.y);
    return copy;
}

void CopyBuffer::copy(MapDocument& document, int32_t floor)
{
    if (document.getSelection().empty()) {
        reporter().setStatusText("No tiles to copy.");
        return;
    }
    restart(floor);
    // Copying changes nothing in the map: the list is read as it stands.
    const LargeList<Tile*>& selected = document.getSelection().getTiles();
    const LargeList<Position> positions = positionsOf(selected);
    const std::vector<QTreeNode*> leaves = leavesMadeFor(*tiles_, positions);
    RecordedTiles copies = sizedOnCores<std::unique_ptr<Tile>>(selected.size());
    const std::vector<Slice> slices = slicesOf(selected.size());
    std::vector<SliceCopied> copiedOfSlices(slices.size());
    forEachSlice(slices, [&](const Slice& slice) {
        SliceCopied& copied = copiedOfSlices[slice.index];
        for (size_t index = slice.begin; index < slice.end; ++index) {
            const Position& position = positions[index];
            copies[index] = copyOfSelected(*selected[index], leafCell(*leaves[index], position), copied.items);
            copied.minX = std::min(copied.minX, position.x);
            copied.minY = std::min(copied.minY, position.y);
        }
    });
    uint64_t itemCount = 0;
    for (const SliceCopied& copied : copiedOfSlices) {
        origin_.x = std::min(origin_.x, copied.minX);
        origin_.y = std::min(origin_.y, copied.minY);
        itemCount += copied.items;
    }
    for (size_t index = 0; index < copies.size(); ++index) {
        const Position& position = positions[index];
        QTreeNode::swapTile(leaves[index], position.x, position.y, position.z, std::move(copies[index]));
    }
    reporter().setStatusText(countedTilesText("Copied", selected.size(), itemCount));
}

void CopyBuffer::cut(MapDocument& document, int32_t floor)
{
    if (document.getSelection().empty()) {
        reporter().setStatusText("No tiles to cut.");
        return;
    }
    restart(floor);
    ActionQueue& history = document.getActionQueue();
    std::unique_ptr<BatchAction> batch = history.createBatch(ActionKind::cut);
    std::unique_ptr<Action> removal = history.createActionForBatch(*batch);
    std::vector<Position> centres;
    uint64_t tileCount = 0;
    uint64_t itemCount = 0;
    for (const Tile* tile : selectedTiles(document)) {
        std::unique_ptr<Tile> remains = tile->deepCopy();
        Tile& cutOut = placeCopy(tile->getPosition());
        cutOut.takeZoneOf(*remains, TileLeaving::selectionMoved);
        for (std::unique_ptr<Item>& item : remains->popSelectedItems()) {
            cutOut.addItem(std::move(item));
            ++itemCount;
        }
        if (remains->creature && remains->creature->isSelected()) {
            cutOut.creature = std::move(remains->creature);
        }
        if (remains->spawn && remains->spawn->isSelected()) {
            cutOut.spawn = std::move(remains->spawn);
        }
        cutOut.update();
        centres.push_back(tile->getPosition());
        removal->addTile(std::move(remains));
        ++tileCount;
    }
    batch->addAndCommitAction(std::move(removal));
    addReborderedSquares(document.getMap(), history, *batch, centres, ReborderWork{true, false});
    history.addBatch(std::move(batch), 0);
    reporter().postUpdateMenus();
    reporter().setStatusText(countedTilesText("Cut out", tileCount, itemCount));
}

void pasteCopyBuffer(MapDocument& document, const CopyBuffer& buffer, const Position& target)
{
    const BaseMap& tiles = buffer.getTiles();
    if (tiles.getTileCount() == 0) {
        return;
    }
    Map& map = document.getMap();
    ActionQueue& history = document.getActionQueue();
    std::unique_ptr<BatchAction> batch = history.createBatch(ActionKind::paste);
    std::unique_ptr<Action> placing = history.createActionForBatch(*batch);
    const Position& origin = buffer.getOrigin();
    const int64_t dx = int64_t(target.x) - origin.x;
    const int64_t dy = int64_t(target.y) - origin.y;
    const int64_t dz = int64_t(target.z) - origin.z;
    const Landings landings = landingsOf(map, tiles, dx, dy, dz);
    const bool bordering = automagicEnabled() && settings().getBoolean(SettingId::BORDERIZE_PASTE);
    RecordedTiles pasted = sizedOnCores<std::unique_ptr<Tile>>(landings.sources.size());
    const Surroundings surroundings =
        pastedTiles(map, tiles, landings, settings().getBoolean(SettingId::MERGE_PASTE), bordering, pasted);
    placing->addTiles(std::move(pasted));
    batch->addAndCommitAction(std::move(placing));
    batch->addAndCommitAction(emptyTilesWhereNone(map, history, *batch, surroundings.room));
    if (bordering) {
        std::unique_ptr<Action> borders = history.createActionForBatch(*batch);
        recordReborderedTiles(map, *borders,
                              surroundings.allPastedSelected ? tilesAt(map, surroundings.ring)
                                                             : unselectedRingOf(map, landings.destinations),
                              ReborderWork{true, false});
        batch->addAndCommitAction(std::move(borders));
    }
    history.addBatch(std::move(batch), 0);
    reporter().postUpdateMenus();
}
