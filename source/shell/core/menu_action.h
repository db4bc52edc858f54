#pragma once
// The fixed set of menu actions: every command a menu item of menubar.xml can
// run, with the name the file uses for it and the kind of item it makes. The
// menu item of an action has the id MENU_ACTION_ID_BASE + action id.
#include <string>
#include <vector>

enum class MenuItemKind { NORMAL, CHECK, RADIO };

namespace MenuAction {
enum Id : int {
    NEW = 0, OPEN = 1, SAVE = 2, SAVE_AS = 3, GENERATE_MAP = 4, CLOSE = 5, IMPORT_MAP = 6,
    IMPORT_MONSTERS = 7, IMPORT_MINIMAP = 8, EXPORT_MINIMAP = 9, RELOAD_DATA = 10, PREFERENCES = 12,
    EXIT = 13, UNDO = 14, REDO = 15, FIND_ITEM = 16, SEARCH_EVERYTHING = 17, SEARCH_UNIQUE = 18,
    SEARCH_ACTION = 19, SEARCH_CONTAINER = 20, SEARCH_WRITEABLE = 21, SELECT_MODE_COMPENSATE = 22,
    SELECT_MODE_CURRENT = 23, SELECT_MODE_LOWER = 24, SELECT_MODE_VISIBLE = 25, AUTOMAGIC = 26,
    BORDERIZE_SELECTION = 27, BORDERIZE_MAP = 28, RANDOMIZE_SELECTION = 29, RANDOMIZE_MAP = 30,
    GOTO_POSITION = 31, JUMP_TO_BRUSH = 32, CLEAR_INVALID_HOUSES = 33, CUT = 34, COPY = 35, PASTE = 36,
    EDIT_TOWNS = 37, EDIT_ITEMS = 38, EDIT_MONSTERS = 39, MAP_CLEANUP = 40, MAP_REMOVE_ITEMS = 41,
    MAP_REMOVE_CORPSES = 42, MAP_REMOVE_UNREACHABLE_TILES = 43, MAP_CLEAN_HOUSE_ITEMS = 44,
    MAP_PROPERTIES = 45, MAP_STATISTICS = 46, NEW_VIEW = 47, SHOW_SHADE = 48, SHOW_ALL_FLOORS = 49,
    GHOST_ITEMS = 50, GHOST_HIGHER_FLOORS = 51, HIGHLIGHT_ITEMS = 52, SHOW_INGAME_BOX = 53,
    SHOW_GRID = 54, SHOW_EXTRA = 55, SHOW_CREATURES = 56, SHOW_SPAWNS = 57, SHOW_SPECIAL = 58,
    SHOW_ONLY_COLORS = 59, SHOW_HOUSES = 60, SHOW_PATHING = 61, WIN_MINIMAP = 62, NEW_PALETTE = 63,
    TAKE_SCREENSHOT = 64, LIVE_START = 65, LIVE_JOIN = 66, LIVE_CLOSE = 67, SELECT_TERRAIN = 68,
    SELECT_DOODAD = 69, SELECT_ITEM = 70, SELECT_CREATURE = 71, SELECT_HOUSE = 72,
    SELECT_WAYPOINT = 73, SELECT_RAW = 74, FLOOR_0 = 75, FLOOR_15 = 90, DEBUG_VIEW_DAT = 91,
    EXTENSIONS = 92, GOTO_WEBSITE = 93, ABOUT = 94,
};
} // namespace MenuAction

// Menu item ids of actions start here; ids of the recent-files entries start
// at RECENT_FILE_ID_BASE.
constexpr int MENU_ACTION_ID_BASE = 6000;
constexpr int RECENT_FILE_ID_BASE = 5051;
constexpr int RECENT_FILE_COUNT = 9;

struct MenuActionInfo {
    int id;
    std::string name;
    MenuItemKind kind;
};

// The 94 actions in ascending id.
const std::vector<MenuActionInfo>& menuActions();

// The action of that name (compared exactly), none when there is no such action.
const MenuActionInfo* findMenuAction(const std::string& name);

// The view switches, the selection modes and the floors each share one handler.
bool isViewSwitch(int actionId);
bool isSelectionMode(int actionId);
bool isFloorAction(int actionId);
