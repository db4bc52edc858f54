#pragma once
// What the commands of the map's popup menu do to the document of the view
// it was opened on: the clipboard, rotating an item and switching a door as
// one undoable step each, going to a teleport's destination, and choosing
// the brush that made a thing on the selected tile.
class MapDocument;
struct Position;

// The command of the menu id (MapPopupId); the floor is the view's, the
// tile the one under the pointer when the menu was opened.
void runMapPopupCommand(MapDocument& document, int id, int floor, const Position& tile);
