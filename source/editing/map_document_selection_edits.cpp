// Moving and deleting the selection of a map document.
#include "editing/changeable_squares.h"
#include "editing/counted_tiles_text.h"
#include "editing/item_brushes.h"
#include "editing/map_document.h"
#include "editing/ring_reborder.h"
#include "model/reporter.h"
#include "model/settings.h"
#include "model/work_on_cores.h"

#include <algorithm>

namespace {

// Where a selected thing goes: its position minus the offset; false off the map.
bool destinationOf(const Position& position, const Position& offset, Position& destination)
{
    return shiftOnMap(position, -int64_t(offset.x), -int64_t(offset.y), -int64_t(offset.z), destination);
}

bool allDestinationsOnMap(const LargeList<Tile*>& tiles, const Position& offset)
{
    const std::vector<Slice> slices = slicesOf(tiles.size());
    std::vector<char> sliceOnMap(slices.size(), 1);
    forEachSlice(slices, [&](const Slice& slice) {
        Position destination;
        for (size_t index = slice.begin; index < slice.end && sliceOnMap[slice.index]; ++index) {
            sliceOnMap[slice.index] = destinationOf(tiles[index]->getPosition(), offset, destination);
        }
    });
    return std::all_of(sliceOnMap.begin(), sliceOnMap.end(), [](char onMap) { return onMap != 0; });
}

} // namespace

bool MapDocument::dragBordersAllowed() const
{
    return automagicEnabled() && settings().getBoolean(SettingId::BORDERIZE_DRAG) &&
           int64_t(selection_.size()) < settings().getInteger(SettingId::BORDERIZE_DRAG_THRESHOLD);
}

RecordedTiles MapDocument::liftSelection(Action& removal, bool& movedGround, std::vector<TileCell*>& sources)
{
    // Each tile is split into what stays and what is held on the cores;
    // the parts are recorded in the selection's order.
    const LargeList<Tile*>& tiles = selection_.getTiles();
    RecordedTiles held(tiles.size());
    RecordedTiles remaining(tiles.size());
    std::vector<char> heldGround(tiles.size());
    sources.resize(tiles.size());
    forEachIndexOnCores(tiles.size(), [&](size_t index) {
        sources[index] = tiles[index]->cell;
        std::unique_ptr<Tile> remains = tiles[index]->deepCopy();
        std::unique_ptr<Tile> holding = Tile::create(tiles[index]->cell);
        holding->takeZoneOf(*remains, TileLeaving::selectionMoved);
        remains->popSelectedItems([&holding](std::unique_ptr<Item> item) { holding->addItem(std::move(item)); });
        if (remains->spawn && remains->spawn->isSelected()) {
            holding->spawn = std::move(remains->spawn);
        }
        if (remains->creature && remains->creature->isSelected()) {
            holding->creature = std::move(remains->creature);
        }
        heldGround[index] = holding->ground != nullptr;
        remaining[index] = std::move(remains);
        held[index] = std::move(holding);
    });
    movedGround = movedGround || std::find(heldGround.begin(), heldGround.end(), 1) != heldGround.end();
    removal.addTiles(std::move(remaining));
    return held;
}

void MapDocument::placeHeldTiles(Action& placing, RecordedTiles held,
                                 const std::vector<TileCell*>& sources, const Position& offset)
{
    const bool merging = settings().getBoolean(SettingId::MERGE_MOVE);
    // The destination cells are created first, in the list's order; the
    // tiles stacked onto copies of those placed there are then made on the
    // cores.
    std::vector<char> onMap(held.size());
    std::vector<TileCell*> cells = cellsAt(map_, held.size(), [&](size_t index, Position& destination) {
        onMap[index] = destinationOf(sources[index]->getPosition(), offset, destination);
        return onMap[index] != 0;
    });
    // Checked before the move began; never formed off the map.
    // Those before the first left out stay where they are.
    size_t kept = size_t(std::find(onMap.begin(), onMap.end(), 0) - onMap.begin());
    for (size_t index = kept; index < held.size(); ++index) {
        if (onMap[index]) {
            held[kept] = std::move(held[index]);
            cells[kept] = cells[index];
            ++kept;
        }
    }
    held.resize(kept);
    cells.resize(kept);
    forEachIndexOnCores(held.size(), [&](size_t index) {
        TileCell* cell = cells[index];
        std::unique_ptr<Tile>& holding = held[index];
        if (merging || !holding->ground) {
            const Tile* placed = cell->tile.get();
            std::unique_ptr<Tile> merged = placed ? placed->deepCopy() : Tile::create(cell);
            merged->merge(*holding);
            holding = std::move(merged);
        } else {
            holding->cell = cell;
        }
    });
    placing.addTiles(std::move(held));
}

bool MapDocument::moveSelection(const Position& offset)
{
    if (!allDestinationsOnMap(selection_.getTiles(), offset)) {
        return false;
    }
    std::unique_ptr<BatchAction> batch = actionQueue_->createBatch(ActionKind::moveSelection);
    std::unique_ptr<Action> removal = actionQueue_->createActionForBatch(*batch);
    bool movedGround = false;
    std::vector<TileCell*> sources;
    RecordedTiles held = liftSelection(*removal, movedGround, sources);
    batch->addAndCommitAction(std::move(removal));
    const ReborderWork work{movedGround, true};

    if (dragBordersAllowed()) {
        std::unique_ptr<Action> sourceRing = actionQueue_->createActionForBatch(*batch);
        recordReborderedTiles(map_, *sourceRing, changeableSquaresOf(map_, sources, work), work);
        batch->addAndCommitAction(std::move(sourceRing));
    }

    std::unique_ptr<Action> placing = actionQueue_->createActionForBatch(*batch);
    placeHeldTiles(*placing, std::move(held), sources, offset);
    batch->addAndCommitAction(std::move(placing));

    if (dragBordersAllowed()) {
        const LargeList<Tile*>& movedTiles = selection_.getTiles();
        std::vector<Position> moved(movedTiles.size());
        forEachIndexOnCores(movedTiles.size(), [&](size_t index) { moved[index] = movedTiles[index]->getPosition(); });
        std::vector<Tile*> ring;
        for (Tile* tile : unselectedRingOf(map_, moved)) {
            if (groundBrushOf(*tile)) {
                ring.push_back(tile);
            }
        }
        std::unique_ptr<Action> destinationRing = actionQueue_->createActionForBatch(*batch);
        recordReborderedTiles(map_, *destinationRing, ring, work);
        batch->addAndCommitAction(std::move(destinationRing));
    }

    actionQueue_->addBatch(std::move(batch), 0);
    reporter().postUpdateMenus();
    selection_.updateStatusText();
    return true;
}

void MapDocument::deleteSelection()
{
    if (selection_.empty()) {
        reporter().setStatusText("No selected items to delete.");
        return;
    }
    std::unique_ptr<BatchAction> batch = actionQueue_->createBatch(ActionKind::deleteSelection);
    std::unique_ptr<Action> removal = actionQueue_->createActionForBatch(*batch);
    std::vector<Position> centres;
    uint64_t tileCount = 0;
    uint64_t itemCount = 0;
    for (const Tile* tile : selection_.getTiles()) {
        std::unique_ptr<Tile> remains = tile->deepCopy();
        remains->popSelectedItems([&itemCount](std::unique_ptr<Item>) { ++itemCount; });
        if (remains->creature && remains->creature->isSelected()) {
            remains->creature.reset();
        }
        if (remains->spawn && remains->spawn->isSelected()) {
            remains->spawn.reset();
        }
        centres.push_back(tile->getPosition());
        removal->addTile(std::move(remains));
        ++tileCount;
    }
    batch->addAndCommitAction(std::move(removal));
    addReborderedSquares(map_, *actionQueue_, *batch, centres, ReborderWork{true, true});
    actionQueue_->addBatch(std::move(batch), 0);
    reporter().postUpdateMenus();
    reporter().setStatusText(countedTilesText("Deleted", tileCount, itemCount));
}
