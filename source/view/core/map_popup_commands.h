#pragma once
// What the commands of the map's popup menu do to the document of the view
// it was opened on: the clipboard, rotating an item and switching a door as
// one undoable step each, going to a teleport's destination, and choosing
// the brush that made a thing on the selected tile.
#include "shell/core/edit_mode.h"

class MapDocument;
class OpenMaps;
class PaletteList;
struct Position;

// What a command reaches beyond the document: the views of the open maps
// (repainted, or moved to a teleport's destination), the palettes that make
// a chosen brush current, and the edit mode (the clipboard cuts and copies
// only while selecting).
struct MapPopupTargets {
    OpenMaps& maps;
    PaletteList& palettes;
    EditMode editMode;
};

// The command of the menu id (MapPopupId); the floor is the view's, the
// tile the one under the pointer when the menu was opened.
void runMapPopupCommand(MapDocument& document, int id, int floor, const Position& tile,
                        const MapPopupTargets& targets);
