#pragma once
// What the commands of the map's popup menu do to the document of the view
// it was opened on: the clipboard, rotating an item and switching a door as
// one undoable step each, going to a teleport's destination, choosing the
// brush that made a thing on the selected tile, and editing its properties.
#include "shell/core/edit_mode.h"
#include "view/core/tile_properties.h"

class MapDocument;
class OpenMaps;
class PaletteList;
struct Position;

// What a command reaches beyond the document: the views of the open maps
// (repainted, or moved to a teleport's destination), the palettes that make
// a chosen brush current, the edit mode (the clipboard cuts and copies
// only while selecting), and the properties windows with what they show
// (none: Properties does nothing).
struct MapPopupTargets {
    OpenMaps& maps;
    PaletteList& palettes;
    EditMode editMode;
    TilePropertiesWindows* properties = nullptr;
    ShownThings shown{};
};

// The command of the menu id (MapPopupId); the floor is the view's, the
// tile the one under the pointer when the menu was opened.
void runMapPopupCommand(MapDocument& document, int id, int floor, const Position& tile,
                        const MapPopupTargets& targets);
