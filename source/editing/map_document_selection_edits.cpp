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
#include <atomic>

namespace {

// Where a selected thing goes: its position minus the offset; false off the map.
bool destinationOf(const Position& position, const Position& offset, Position& destination)
{
    // Widened to 64 bits before negating, since the negative of the smallest 32-bit integer does
    // not fit in 32 bits. Position (100, 100, 7) with offset (5, 0, 1) goes to (95, 100, 6).
    return shiftOnMap(position, -int64_t(offset.x), -int64_t(offset.y), -int64_t(offset.z), destination);
}

} // namespace

// The holding tiles, the cells they were lifted from, whether one holds a
// ground and whether every destination lies on the map.
struct MapDocument::LiftedSelection {
    // Entry i of held was lifted from entry i of sources; placeHeldTiles() relies on the two lists
    // having the same order and length.
    RecordedTiles held;
    LargeList<TileCell*> sources;
    bool movedGround = false;
    // When false the removal action was left empty, and the caller must give up the move.
    bool allOnMap = true;
};

// The limit itself is excluded: with a threshold of 100, a selection of size 99 is re-bordered and
// one of 100 is not.
bool MapDocument::dragBordersAllowed() const
{
    return automagicEnabled() && settings().getBoolean(SettingId::BORDERIZE_DRAG) &&
           int64_t(selection_.size()) < settings().getInteger(SettingId::BORDERIZE_DRAG_THRESHOLD);
}

MapDocument::LiftedSelection MapDocument::liftSelection(Action& removal, const Position& offset)
{
    // Each tile is split into what stays and what is held on the cores;
    // the parts are recorded in the selection's order. Whether the tile's
    // destination lies on the map is read on the way, from the cell the
    // split visits anyway.
    const LargeList<Tile*>& tiles = selection_.getTiles();
    LiftedSelection lifted;
    RecordedTiles& held = lifted.held;
    LargeList<TileCell*>& sources = lifted.sources;
    held = sizedOnCores<std::unique_ptr<Tile>>(tiles.size());
    RecordedTiles remaining = sizedOnCores<std::unique_ptr<Tile>>(tiles.size());
    // One char per tile and not a packed list of bools, so that cores writing neighbouring entries
    // do not share a byte.
    LargeList<char> heldGround = sizedOnCores<char>(tiles.size());
    sources = sizedOnCores<TileCell*>(tiles.size());
    // The only value the cores share. It goes from false to true and never back, and is read after
    // the loop, so relaxed order is enough.
    std::atomic<bool> anyOffMap{false};
    forEachIndexOnCores(tiles.size(), [&](size_t index) {
        sources[index] = tiles[index]->cell;
        Position destination;
        if (!destinationOf(sources[index]->getPosition(), offset, destination)) {
            anyOffMap.store(true, std::memory_order_relaxed);
        }
        // The split works on a copy, so the placed tile keeps its contents until the removal is
        // committed. That is what lets a refused move leave the map unchanged.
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
    lifted.movedGround = std::find(heldGround.begin(), heldGround.end(), 1) != heldGround.end();
    lifted.allOnMap = !anyOffMap.load();
    // One destination off the map refuses the whole move; the split copies are then simply
    // dropped.
    if (lifted.allOnMap) {
        removal.addTiles(std::move(remaining));
    }
    return lifted;
}

void MapDocument::placeHeldTiles(Action& placing, RecordedTiles held,
                                 const LargeList<TileCell*>& sources, const Position& offset)
{
    const bool merging = settings().getBoolean(SettingId::MERGE_MOVE);
    // The destination cells are created first, in the list's order; the
    // tiles stacked onto copies of those placed there are then made on the
    // cores.
    LargeList<char> onMap = sizedOnCores<char>(held.size());
    LargeList<TileCell*> cells = cellsAt(map_, held.size(), [&](size_t index, Position& destination) {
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
        // A held tile without a ground is stacked onto what is there, or the ground below would be
        // lost. One with a ground replaces the destination tile, unless the setting asks for
        // merging.
        if (merging || !holding->ground) {
            const Tile* placed = cell->tile.get();
            std::unique_ptr<Tile> merged = placed ? placed->deepCopy() : Tile::create(cell);
            merged->merge(*holding);
            holding = std::move(merged);
        } else {
            // The tile still points to the cell it was lifted from and has to name its new one
            // before it is recorded.
            holding->cell = cell;
        }
    });
    placing.addTiles(std::move(held));
}

bool MapDocument::moveSelection(const Position& offset)
{
    std::unique_ptr<BatchAction> batch = actionQueue_->createBatch(ActionKind::moveSelection);
    std::unique_ptr<Action> removal = actionQueue_->createActionForBatch(*batch);
    LiftedSelection lifted = liftSelection(*removal, offset);
    // Nothing has been committed yet, so returning here only discards the unused batch and action.
    if (!lifted.allOnMap) {
        return false;
    }
    const LargeList<TileCell*>& sources = lifted.sources;
    // The order of the steps matters: remove, border the gap, place, border the destination. Each
    // ring is worked out from the map as the step before left it.
    batch->addAndCommitAction(std::move(removal));
    const ReborderWork work{lifted.movedGround, true};

    if (dragBordersAllowed()) {
        std::unique_ptr<Action> sourceRing = actionQueue_->createActionForBatch(*batch);
        recordReborderedTiles(map_, *sourceRing, changeableSquaresOf(map_, sources, work), work);
        batch->addAndCommitAction(std::move(sourceRing));
    }

    std::unique_ptr<Action> placing = actionQueue_->createActionForBatch(*batch);
    placeHeldTiles(*placing, std::move(lifted.held), sources, offset);
    batch->addAndCommitAction(std::move(placing));

    // Asked again because the threshold is compared with the selection as it is after the
    // placement.
    if (dragBordersAllowed()) {
        const LargeList<Tile*>& movedTiles = selection_.getTiles();
        const LargeList<Position> moved = madeOnCores<Position>(
            movedTiles.size(), [&movedTiles](size_t index) { return movedTiles[index]->getPosition(); });
        const LargeList<Tile*> around = unselectedRingOf(map_, moved);
        // Around the destination only tiles whose ground has a brush are re-bordered; the others
        // are left out of the undo step.
        const LargeList<Tile*> ring =
            keptInOrder(around, [&around](size_t index) { return groundBrushOf(*around[index]) != nullptr; });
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
        // The callback does not keep the item, so it is destroyed at once. Creatures and spawns
        // removed below are not part of this count.
        remains->popSelectedItems([&itemCount](std::unique_ptr<Item>) { ++itemCount; });
        if (remains->creature && remains->creature->isSelected()) {
            remains->creature.reset();
        }
        if (remains->spawn && remains->spawn->isSelected()) {
            remains->spawn.reset();
        }
        centres.push_back(tile->getPosition());
        // Recorded even when nothing is left on it, since the emptied copy is what replaces the
        // tile in the map.
        removal->addTile(std::move(remains));
        ++tileCount;
    }
    batch->addAndCommitAction(std::move(removal));
    // Runs after the removal is committed, so the borders are worked out around the gap. Unlike a
    // move, this does not ask dragBordersAllowed() first.
    addReborderedSquares(map_, *actionQueue_, *batch, centres, ReborderWork{true, true});
    actionQueue_->addBatch(std::move(batch), 0);
    reporter().postUpdateMenus();
    reporter().setStatusText(countedTilesText("Deleted", tileCount, itemCount));
}
