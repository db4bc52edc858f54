#pragma once
// The entries of the map's popup menu, rebuilt before every popup from the
// selection: the clipboard commands, and for a single selected tile the
// commands for the thing on it (rotate, open or close a door, go to a
// teleport's destination, select the brush that made it, edit its
// properties).
#include "model/huge_pages.h"

#include <string>
#include <vector>

class Item;
class Tile;

namespace MapPopupId {
constexpr int CUT = 7003;
constexpr int COPY = 7004;
constexpr int PASTE = 7005;
constexpr int DELETE_SELECTION = 7006;
constexpr int SWITCH_DOOR = 7007;
constexpr int ROTATE_ITEM = 7008;
constexpr int GOTO_DESTINATION = 7009;
constexpr int SELECT_RAW = 7010;
constexpr int SELECT_CREATURE = 7011;
constexpr int SELECT_SPAWN = 7012;
constexpr int SELECT_GROUND = 7013;
constexpr int SELECT_DOODAD = 7014;
constexpr int SELECT_DOOR = 7015;
constexpr int SELECT_WALL = 7016;
constexpr int SELECT_TABLE = 7017;
constexpr int SELECT_CARPET = 7018;
constexpr int SELECT_HOUSE = 7019;
constexpr int PROPERTIES = 7020;
constexpr int FIRST = CUT;
constexpr int LAST = PROPERTIES;
} // namespace MapPopupId

struct MapPopupEntry {
    // 0 for a separator.
    int id = 0;
    std::string label;
    std::string help;
    bool enabled = true;
    bool isSeparator() const { return id == 0; }
};

// The menu for the selected tiles, in order; the copy buffer enables Paste
// when it holds tiles.
std::vector<MapPopupEntry> mapPopupEntries(const LargeList<Tile*>& selectedTiles, bool copyBufferHasTiles);

// The one selected item of the tile; none unless exactly one is selected.
Item* onlySelectedItem(const Tile& tile);
