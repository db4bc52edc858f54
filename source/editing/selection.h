#pragma once
// The tiles of a map document that have something selected, and the steps
// that change them undoably. Selecting never marks a placed tile: a step
// records selected or deselected copies in an Action of kind select, and the
// list follows the tiles that commits and undos swap in and out.
#include "editing/action.h"
#include "editing/batch_action.h"
#include "model/huge_pages.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class Item;
class MapDocument;
class Tile;

class Selection {
public:
    explicit Selection(MapDocument& document);
    ~Selection();
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    // A step: start, any number of recorded changes and commits, finish.
    void start();
    // Makes what was recorded so far visible; the step stays open.
    void commit();
    // Commits the step into the history as one undo step (grouping with the
    // last one within two seconds) and closes it.
    void finish();
    bool hasOpenStep() const { return step_ != nullptr; }
    // The open step's batch, for actions recorded elsewhere (box-selection
    // workers); none outside a step.
    BatchAction* getOpenStep() const { return step_.get(); }

    // Recording, inside a step: a copy of the tile, changed as named, goes
    // into the step; the tile itself stays as it is.
    void addTile(const Tile* tile);
    void removeTile(const Tile* tile);
    // With BORDER_IS_GROUND on, a border item takes the ground and the
    // borders directly above it along.
    void addItem(const Tile* tile, const Item* item);
    void removeItem(const Tile* tile, const Item* item);
    void addCreature(const Tile* tile);
    void removeCreature(const Tile* tile);
    void addSpawn(const Tile* tile);
    void removeSpawn(const Tile* tile);
    // Inside a step: deselected copies of every listed tile. Outside one:
    // every listed tile is deselected in place and the list emptied, with no
    // undo.
    void clear();
    // Deselects every listed tile in place and empties the list, with no
    // undo, whether a step is open or not.
    void deselectAll();

    // Kept by the commits and undos of actions.
    void addTileInternal(Tile* tile);
    void removeTileInternal(Tile* tile);
    // Room for that many more listed tiles, before a large step commits
    // that also unlists as many as leaving says.
    void reserve(size_t tiles, size_t leaving = 0);
    bool isBusy() const { return busy_; }
    void setBusy(bool busy) { busy_ = busy; }

    // "One tile selected." or "N tiles selected."; nothing for none.
    void updateStatusText() const;

    size_t size() const { return tiles_.size(); }
    bool empty() const { return tiles_.empty(); }
    const LargeList<Tile*>& getTiles() const { return tiles_; }

private:
    // A copy of the tile in the current sub-step; the caller changes it.
    Tile& recordCopy(const Tile* tile);
    static Item* counterpart(const Tile& tile, Tile& copy, const Item* item);

    MapDocument& document_;
    bool busy_ = false;
    std::unique_ptr<BatchAction> step_;
    std::unique_ptr<Action> subStep_;
    // Each listed tile knows its place here (Tile::selectionSlot).
    LargeList<Tile*> tiles_;
};

// The selection status text for a count of selected tiles; empty for none.
std::string selectionStatusText(size_t tileCount);
