#pragma once
// What the left button and the properties button do in selection mode: the
// decision from the keys, the pasting state and the clicked tile, and the
// selection steps that carry it out. A selection step is one run of the
// document's Selection, recorded as one undo step.
#include "view/core/canvas_stroke.h"

class Selection;
class Tile;

// What a click selects of a tile: its spawn (when spawns are shown), else
// its creature (when creatures are shown), else its top item.
enum class TopThing { None, Spawn, Creature, Item };

struct ClickedTile {
    bool exists = false;
    // Something on the tile is selected.
    bool selected = false;
    TopThing top = TopThing::None;
    bool topSelected = false;
};

ClickedTile clickedTileOf(const Tile* tile, bool showSpawns, bool showCreatures);

enum class SelectionPress {
    Nothing,
    // The copy buffer goes in at the tile and follows the pointer.
    Paste,
    // A box selection starts and adds to the selection.
    BoxAdding,
    // A box selection starts and the selection is emptied first.
    BoxReplacing,
    // Ctrl: the tile's top thing is selected or deselected.
    ToggleTopThing,
    Clear,
    // The selection is moved with the pointer.
    DragSelection,
    // The selection becomes the tile's top thing (and, with the left
    // button, follows the pointer when there was one).
    SelectTopThing,
};

SelectionPress decideLeftPress(bool pasting, const StrokeKeys& keys, const ClickedTile& tile);
SelectionPress decidePropertiesPress(const StrokeKeys& keys, const ClickedTile& tile);

enum class SelectionRelease {
    Nothing,
    // The selection moves by the offset from the press tile.
    Move,
    // Ctrl-click of a box: the whole tile is selected or deselected.
    ToggleTile,
    SelectBox,
    AddTopThing,
};

struct ReleaseInput {
    bool dragging = false;
    bool boxSelecting = false;
    // The release tile is the press tile (x, y, floor).
    bool onPressTile = false;
    StrokeKeys keys;
    ClickedTile tile;
};

SelectionRelease decideLeftRelease(const ReleaseInput& input);

// The selection steps. Each opens, records and finishes one step, then
// shows the selection's status text.
void clearSelection(Selection& selection);
void toggleTopThing(Selection& selection, const Tile& tile, TopThing top);
// Empties the selection and selects the top thing; false when the tile has
// none (the emptying is still a step).
bool selectOnlyTopThing(Selection& selection, const Tile& tile, TopThing top);
void addTopThing(Selection& selection, const Tile& tile, TopThing top);
void toggleTile(Selection& selection, const Tile& tile);
