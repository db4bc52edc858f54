#pragma once
// The status bar's texts for the pointer: where it is (field 2) and what
// lies there (field 1).
#include <string>

class Tile;

// "x: 10 y:20 z:7".
std::string pointerPositionText(int x, int y, int floor);
// What the tile shows on top: its spawn (when spawns are shown), its
// creature (when creatures are shown), else its top item that is no meta
// item; "Nothing" for no tile or nothing of these.
std::string pointerTileText(const Tile* tile, bool showSpawns, bool showCreatures);
