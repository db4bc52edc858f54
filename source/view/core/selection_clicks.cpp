/*
 * Splits a selection click into three stages. clickedTileOf takes a snapshot of the tile, the
 * decide functions turn it with the keys and the drag state into an action without touching the
 * selection, and the remaining functions carry an action out. Each of those opens a step with
 * start and closes it through finishStep, which also refreshes the status text.
 */
#include "view/core/selection_clicks.h"

#include "editing/selection.h"
#include "model/tile.h"

namespace {

TopThing topThingOf(const Tile& tile, bool showSpawns, bool showCreatures)
{
    // The display switches matter here: a hidden spawn or creature is passed over, so a click
    // reaches what lies beneath it.
    if (tile.spawn && showSpawns) {
        return TopThing::Spawn;
    }
    if (tile.creature && showCreatures) {
        return TopThing::Creature;
    }
    return tile.getTopItem() ? TopThing::Item : TopThing::None;
}

// The top must come from topThingOf for the same tile, since the spawn, creature or item is
// dereferenced without a test.
bool isTopSelected(const Tile& tile, TopThing top)
{
    switch (top) {
    case TopThing::Spawn:
        return tile.spawn->isSelected();
    case TopThing::Creature:
        return tile.creature->isSelected();
    case TopThing::Item:
        return tile.getTopItem()->isSelected();
    case TopThing::None:
        break;
    }
    return false;
}

void recordTopThing(Selection& selection, const Tile& tile, TopThing top, bool add)
{
    switch (top) {
    case TopThing::Spawn:
        add ? selection.addSpawn(&tile) : selection.removeSpawn(&tile);
        break;
    case TopThing::Creature:
        add ? selection.addCreature(&tile) : selection.removeCreature(&tile);
        break;
    case TopThing::Item:
        add ? selection.addItem(&tile, tile.getTopItem()) : selection.removeItem(&tile, tile.getTopItem());
        break;
    case TopThing::None:
        break;
    }
}

void finishStep(Selection& selection)
{
    selection.finish();
    selection.updateStatusText();
}

} // namespace

ClickedTile clickedTileOf(const Tile* tile, bool showSpawns, bool showCreatures)
{
    ClickedTile clicked;
    if (!tile) {
        return clicked;
    }
    clicked.exists = true;
    clicked.selected = tile->isSelected();
    clicked.top = topThingOf(*tile, showSpawns, showCreatures);
    clicked.topSelected = isTopSelected(*tile, clicked.top);
    return clicked;
}

SelectionPress decideLeftPress(bool pasting, const StrokeKeys& keys, const ClickedTile& tile)
{
    // Pasting comes before the keys, so Shift or Ctrl held during a paste starts no box and
    // toggles nothing.
    if (pasting) {
        return SelectionPress::Paste;
    }
    if (keys.shift) {
        return keys.ctrl ? SelectionPress::BoxAdding : SelectionPress::BoxReplacing;
    }
    if (keys.ctrl) {
        return tile.exists ? SelectionPress::ToggleTopThing : SelectionPress::Nothing;
    }
    if (!tile.exists) {
        return SelectionPress::Clear;
    }
    // Pressing a selected tile keeps the whole selection so that it can be dragged; an unselected
    // one replaces it.
    return tile.selected ? SelectionPress::DragSelection : SelectionPress::SelectTopThing;
}

SelectionPress decidePropertiesPress(const StrokeKeys& keys, const ClickedTile& tile)
{
    if (keys.shift) {
        return keys.ctrl ? SelectionPress::BoxAdding : SelectionPress::BoxReplacing;
    }
    if (!tile.exists) {
        return SelectionPress::Clear;
    }
    // A selected tile is left alone, so opening its properties does not lose a larger selection.
    return tile.selected ? SelectionPress::Nothing : SelectionPress::SelectTopThing;
}

SelectionRelease decideLeftRelease(const ReleaseInput& input)
{
    // A drag that ends on the tile it began on is no move and falls through to the click rules
    // below.
    if (input.dragging && !input.onPressTile) {
        return SelectionRelease::Move;
    }
    if (input.boxSelecting) {
        // A box that never left its first tile, with Ctrl held, acts as a click that toggles the
        // whole tile; without Ctrl it is a box of one tile.
        if (input.onPressTile && input.keys.ctrl) {
            return input.tile.exists ? SelectionRelease::ToggleTile : SelectionRelease::Nothing;
        }
        return SelectionRelease::SelectBox;
    }
    // Completes a plain click on a tile that was selected while its top thing was not: the press
    // only began a drag, so the top thing is added now. With Ctrl the press has already toggled
    // it, and adding here would undo a removal.
    if (!input.keys.ctrl && input.tile.top != TopThing::None && !input.tile.topSelected) {
        return SelectionRelease::AddTopThing;
    }
    return SelectionRelease::Nothing;
}

void clearSelection(Selection& selection)
{
    selection.start();
    selection.clear();
    finishStep(selection);
}

void toggleTopThing(Selection& selection, const Tile& tile, TopThing top)
{
    selection.start();
    // The new state is the opposite of the current one: a selected top thing is removed, an
    // unselected one added.
    recordTopThing(selection, tile, top, !isTopSelected(tile, top));
    finishStep(selection);
}

bool selectOnlyTopThing(Selection& selection, const Tile& tile, TopThing top)
{
    selection.start();
    selection.clear();
    // The clearing is committed before the addition is recorded, both between one start and
    // finish.
    selection.commit();
    recordTopThing(selection, tile, top, true);
    finishStep(selection);
    // False tells the caller that the tile had nothing to select; the old selection is cleared
    // even then.
    return top != TopThing::None;
}

void addTopThing(Selection& selection, const Tile& tile, TopThing top)
{
    selection.start();
    recordTopThing(selection, tile, top, true);
    finishStep(selection);
}

void toggleTile(Selection& selection, const Tile& tile)
{
    selection.start();
    // Goes by the tile's own selected state, not by that of its top thing.
    tile.isSelected() ? selection.removeTile(&tile) : selection.addTile(&tile);
    finishStep(selection);
}
