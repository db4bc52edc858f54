#include "editing/selection.h"

#include "editing/action_queue.h"
#include "editing/map_document.h"
#include "model/reporter.h"
#include "model/settings.h"
#include "model/tile.h"
#include "model/work_on_cores.h"

#include <algorithm>

namespace {

constexpr int selectionGroupingSeconds = 2;

} // namespace

Selection::Selection(MapDocument& document) : document_(document) {}

Selection::~Selection() = default;

void Selection::start()
{
    ActionQueue& queue = document_.getActionQueue();
    step_ = queue.createBatch(ActionKind::select);
    subStep_ = queue.createAction(ActionKind::select);
    busy_ = true;
}

void Selection::commit()
{
    // The step is held aside while its sub-step commits.
    std::unique_ptr<BatchAction> step = std::move(step_);
    step->addAndCommitAction(std::move(subStep_));
    step_ = std::move(step);
    subStep_ = document_.getActionQueue().createAction(ActionKind::select);
}

void Selection::finish()
{
    std::unique_ptr<BatchAction> step = std::move(step_);
    step->addAndCommitAction(std::move(subStep_));
    document_.getActionQueue().addBatch(std::move(step), selectionGroupingSeconds);
    reporter().postUpdateMenus();
    busy_ = false;
}

Tile& Selection::recordCopy(const Tile* tile)
{
    std::unique_ptr<Tile> copy = tile->deepCopy();
    Tile& recorded = *copy;
    subStep_->addTile(std::move(copy));
    return recorded;
}

Item* Selection::counterpart(const Tile& tile, Tile& copy, const Item* item)
{
    if (item == tile.ground.get()) {
        return copy.ground.get();
    }
    const size_t index = tile.items.indexOf(item);
    return index < copy.items.size() ? copy.items[index] : nullptr;
}

void Selection::addTile(const Tile* tile)
{
    recordCopy(tile).select();
}

void Selection::removeTile(const Tile* tile)
{
    recordCopy(tile).deselect();
}

void Selection::addItem(const Tile* tile, const Item* item)
{
    if (item->isSelected()) {
        return;
    }
    Tile& copy = recordCopy(tile);
    Item* copied = counterpart(*tile, copy, item);
    if (!copied) {
        return;
    }
    copied->select();
    if (settings().getBoolean(SettingId::BORDER_IS_GROUND) && item->isBorder()) {
        copy.selectGround();
    }
}

void Selection::removeItem(const Tile* tile, const Item* item)
{
    Tile& copy = recordCopy(tile);
    Item* copied = counterpart(*tile, copy, item);
    if (!copied) {
        return;
    }
    copied->deselect();
    if (settings().getBoolean(SettingId::BORDER_IS_GROUND) && item->isBorder()) {
        copy.deselectGround();
    }
}

void Selection::addCreature(const Tile* tile)
{
    if (!tile->creature || tile->creature->isSelected()) {
        return;
    }
    recordCopy(tile).creature->select();
}

void Selection::removeCreature(const Tile* tile)
{
    if (tile->creature) {
        recordCopy(tile).creature->deselect();
    }
}

void Selection::addSpawn(const Tile* tile)
{
    if (!tile->spawn || tile->spawn->isSelected()) {
        return;
    }
    recordCopy(tile).spawn->select();
}

void Selection::removeSpawn(const Tile* tile)
{
    if (tile->spawn) {
        recordCopy(tile).spawn->deselect();
    }
}

void Selection::clear()
{
    if (step_) {
        for (const Tile* tile : tiles_) {
            removeTile(tile);
        }
        return;
    }
    deselectAll();
}

void Selection::deselectAll()
{
    for (Tile* tile : tiles_) {
        tile->deselect();
    }
    document_.getMap().noteTilesChanged();
    // Given back, not only emptied: a whole map's list is large.
    LargeList<Tile*>().swap(tiles_);
}

void Selection::addTileInternal(Tile* tile)
{
    tile->selectionSlot = uint32_t(tiles_.size());
    tiles_.push_back(tile);
}

void Selection::reserve(size_t tiles, size_t leaving)
{
    // Growing at least as the list would entry by entry, so that the many
    // small steps that make room keep the list's growth in few moves.
    const size_t wanted = tiles_.size() + tiles;
    if (wanted <= tiles_.capacity()) {
        return;
    }
    LargeList<Tile*> grown;
    grown.reserve(std::max(wanted, tiles_.capacity() * 2));
    // The pages that the copy and the step surely write are given on the
    // cores; those of the room the step may leave unused are not.
    const size_t written = std::max(tiles_.size(), wanted - std::min(leaving, wanted));
    faultInOnCores(grown.data(), written * sizeof(Tile*));
    grown.assign(tiles_.begin(), tiles_.end());
    tiles_.swap(grown);
}

void Selection::removeTileInternal(Tile* tile)
{
    // A tile that is not listed leaves the list as it is; the last entry
    // takes the place of the one that goes.
    const size_t index = tile->selectionSlot;
    if (index >= tiles_.size() || tiles_[index] != tile) {
        return;
    }
    // The tile whose entry will be the last a few removals on is fetched
    // now: its slot is written as it moves, and the tiles lie all over
    // memory.
    constexpr size_t lookAhead = 16;
    if (tiles_.size() > lookAhead) {
        __builtin_prefetch(&tiles_[tiles_.size() - 1 - lookAhead]->selectionSlot, 1);
    }
    Tile* last = tiles_.back();
    tiles_.pop_back();
    if (last != tile) {
        tiles_[index] = last;
        last->selectionSlot = uint32_t(index);
    }
    if (tiles_.empty()) {
        // A whole map's list is given back once nothing is left.
        LargeList<Tile*>().swap(tiles_);
    }
}

void Selection::updateStatusText() const
{
    if (!tiles_.empty()) {
        reporter().setStatusText(selectionStatusText(tiles_.size()));
    }
}

std::string selectionStatusText(size_t tileCount)
{
    if (tileCount == 0) {
        return {};
    }
    if (tileCount == 1) {
        return "One tile selected.";
    }
    return std::to_string(tileCount) + " tiles selected.";
}
