#pragma once
// The fixed set of menu actions: every command a menu item of menubar.xml can
// run. Each action is one row of MENU_ACTION_ROWS, which gives
//   - its name, the one menubar.xml uses and the one code uses (MenuAction::NAME),
//   - its id: the menu item of an action has the id MENU_ACTION_ID_BASE + id,
//   - the kind of menu item it makes,
//   - the rule by which the enable pass offers it (menu_enable_rules.h).
// Its handler is bound with bindMenuAction by the command group that holds
// the handler's code, beside it; an action nothing binds stays greyed out.
#include <string>
#include <vector>

enum class MenuItemKind { NORMAL, CHECK, RADIO };

// When the enable pass offers an action.
enum class MenuEnableRule {
    UNRULED,          // the pass leaves it alone: enabled whenever it has a handler
    MAP,              // a map is current
    EDITABLE_MAP,     // a map is current and not in a live session
    SAVABLE_MAP,      // an editable map, and the item types of a loaded release to write it with
    CLIENT_DATA,      // a client release is loaded
    UNDO_STEP,        // the current map's history has a step to undo
    REDO_STEP,        // the current map's history has a step to redo
    PASTE,            // a map is current and the copy buffer holds tiles
    LIVE_MAP,         // the current map is in a live session
    ALL_FLOORS_SHOWN, // the floors below are shown, so that they can be selected
    WEBSITE,          // the editor's web site has an address
    NEVER,            // a command the editor does not have: always greyed out
};

// ROW(name, id, item kind, enable rule), in ascending id; id 11 is not used.
#define MENU_ACTION_ROWS(ROW) \
    ROW(NEW, 0, NORMAL, UNRULED) \
    ROW(OPEN, 1, NORMAL, UNRULED) \
    ROW(SAVE, 2, NORMAL, SAVABLE_MAP) \
    ROW(SAVE_AS, 3, NORMAL, SAVABLE_MAP) \
    ROW(GENERATE_MAP, 4, NORMAL, NEVER) \
    ROW(CLOSE, 5, NORMAL, EDITABLE_MAP) \
    ROW(IMPORT_MAP, 6, NORMAL, EDITABLE_MAP) \
    ROW(IMPORT_MONSTERS, 7, NORMAL, UNRULED) \
    ROW(IMPORT_MINIMAP, 8, NORMAL, NEVER) \
    ROW(EXPORT_MINIMAP, 9, NORMAL, EDITABLE_MAP) \
    ROW(RELOAD_DATA, 10, NORMAL, UNRULED) \
    ROW(PREFERENCES, 12, NORMAL, UNRULED) \
    ROW(EXIT, 13, NORMAL, UNRULED) \
    ROW(UNDO, 14, NORMAL, UNDO_STEP) \
    ROW(REDO, 15, NORMAL, REDO_STEP) \
    ROW(FIND_ITEM, 16, NORMAL, EDITABLE_MAP) \
    ROW(SEARCH_EVERYTHING, 17, NORMAL, UNRULED) \
    ROW(SEARCH_UNIQUE, 18, NORMAL, EDITABLE_MAP) \
    ROW(SEARCH_ACTION, 19, NORMAL, UNRULED) \
    ROW(SEARCH_CONTAINER, 20, NORMAL, UNRULED) \
    ROW(SEARCH_WRITEABLE, 21, NORMAL, UNRULED) \
    ROW(SELECT_MODE_COMPENSATE, 22, RADIO, UNRULED) \
    ROW(SELECT_MODE_CURRENT, 23, RADIO, UNRULED) \
    ROW(SELECT_MODE_LOWER, 24, RADIO, ALL_FLOORS_SHOWN) \
    ROW(SELECT_MODE_VISIBLE, 25, RADIO, ALL_FLOORS_SHOWN) \
    ROW(AUTOMAGIC, 26, CHECK, UNRULED) \
    ROW(BORDERIZE_SELECTION, 27, NORMAL, MAP) \
    ROW(BORDERIZE_MAP, 28, NORMAL, EDITABLE_MAP) \
    ROW(RANDOMIZE_SELECTION, 29, NORMAL, MAP) \
    ROW(RANDOMIZE_MAP, 30, NORMAL, EDITABLE_MAP) \
    ROW(GOTO_POSITION, 31, NORMAL, MAP) \
    ROW(JUMP_TO_BRUSH, 32, NORMAL, CLIENT_DATA) \
    ROW(CLEAR_INVALID_HOUSES, 33, NORMAL, EDITABLE_MAP) \
    ROW(CUT, 34, NORMAL, MAP) \
    ROW(COPY, 35, NORMAL, MAP) \
    ROW(PASTE, 36, NORMAL, PASTE) \
    ROW(EDIT_TOWNS, 37, NORMAL, EDITABLE_MAP) \
    ROW(EDIT_ITEMS, 38, NORMAL, NEVER) \
    ROW(EDIT_MONSTERS, 39, NORMAL, NEVER) \
    ROW(MAP_CLEANUP, 40, NORMAL, EDITABLE_MAP) \
    ROW(MAP_REMOVE_ITEMS, 41, NORMAL, EDITABLE_MAP) \
    ROW(MAP_REMOVE_CORPSES, 42, NORMAL, EDITABLE_MAP) \
    ROW(MAP_REMOVE_UNREACHABLE_TILES, 43, NORMAL, EDITABLE_MAP) \
    ROW(MAP_CLEAN_HOUSE_ITEMS, 44, NORMAL, UNRULED) \
    ROW(MAP_PROPERTIES, 45, NORMAL, EDITABLE_MAP) \
    ROW(MAP_STATISTICS, 46, NORMAL, EDITABLE_MAP) \
    ROW(NEW_VIEW, 47, NORMAL, MAP) \
    ROW(SHOW_SHADE, 48, CHECK, UNRULED) \
    ROW(SHOW_ALL_FLOORS, 49, CHECK, UNRULED) \
    ROW(GHOST_ITEMS, 50, CHECK, UNRULED) \
    ROW(GHOST_HIGHER_FLOORS, 51, CHECK, UNRULED) \
    ROW(HIGHLIGHT_ITEMS, 52, CHECK, UNRULED) \
    ROW(SHOW_INGAME_BOX, 53, CHECK, UNRULED) \
    ROW(SHOW_GRID, 54, CHECK, UNRULED) \
    ROW(SHOW_EXTRA, 55, CHECK, UNRULED) \
    ROW(SHOW_CREATURES, 56, CHECK, UNRULED) \
    ROW(SHOW_SPAWNS, 57, CHECK, UNRULED) \
    ROW(SHOW_SPECIAL, 58, CHECK, UNRULED) \
    ROW(SHOW_ONLY_COLORS, 59, CHECK, UNRULED) \
    ROW(SHOW_HOUSES, 60, CHECK, UNRULED) \
    ROW(SHOW_PATHING, 61, CHECK, UNRULED) \
    ROW(WIN_MINIMAP, 62, NORMAL, CLIENT_DATA) \
    ROW(NEW_PALETTE, 63, NORMAL, CLIENT_DATA) \
    ROW(TAKE_SCREENSHOT, 64, NORMAL, UNRULED) \
    ROW(LIVE_START, 65, NORMAL, NEVER) \
    ROW(LIVE_JOIN, 66, NORMAL, CLIENT_DATA) \
    ROW(LIVE_CLOSE, 67, NORMAL, LIVE_MAP) \
    ROW(SELECT_TERRAIN, 68, NORMAL, CLIENT_DATA) \
    ROW(SELECT_DOODAD, 69, NORMAL, CLIENT_DATA) \
    ROW(SELECT_ITEM, 70, NORMAL, CLIENT_DATA) \
    ROW(SELECT_CREATURE, 71, NORMAL, CLIENT_DATA) \
    ROW(SELECT_HOUSE, 72, NORMAL, CLIENT_DATA) \
    ROW(SELECT_WAYPOINT, 73, NORMAL, CLIENT_DATA) \
    ROW(SELECT_RAW, 74, NORMAL, CLIENT_DATA) \
    ROW(FLOOR_0, 75, RADIO, UNRULED) \
    ROW(FLOOR_1, 76, RADIO, UNRULED) \
    ROW(FLOOR_2, 77, RADIO, UNRULED) \
    ROW(FLOOR_3, 78, RADIO, UNRULED) \
    ROW(FLOOR_4, 79, RADIO, UNRULED) \
    ROW(FLOOR_5, 80, RADIO, UNRULED) \
    ROW(FLOOR_6, 81, RADIO, UNRULED) \
    ROW(FLOOR_7, 82, RADIO, UNRULED) \
    ROW(FLOOR_8, 83, RADIO, UNRULED) \
    ROW(FLOOR_9, 84, RADIO, UNRULED) \
    ROW(FLOOR_10, 85, RADIO, UNRULED) \
    ROW(FLOOR_11, 86, RADIO, UNRULED) \
    ROW(FLOOR_12, 87, RADIO, UNRULED) \
    ROW(FLOOR_13, 88, RADIO, UNRULED) \
    ROW(FLOOR_14, 89, RADIO, UNRULED) \
    ROW(FLOOR_15, 90, RADIO, UNRULED) \
    ROW(DEBUG_VIEW_DAT, 91, NORMAL, CLIENT_DATA) \
    ROW(EXTENSIONS, 92, NORMAL, UNRULED) \
    ROW(GOTO_WEBSITE, 93, NORMAL, WEBSITE) \
    ROW(ABOUT, 94, NORMAL, UNRULED)

namespace MenuAction {
#define MENU_ACTION_ENUMERATOR(name, id, kind, rule) name = id,
enum Id : int { MENU_ACTION_ROWS(MENU_ACTION_ENUMERATOR) };
#undef MENU_ACTION_ENUMERATOR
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
    MenuEnableRule enableRule;
};

// Every action, one per row, in ascending id.
const std::vector<MenuActionInfo>& menuActions();

// The action of that name (compared exactly), none when there is no such action.
const MenuActionInfo* findMenuAction(const std::string& name);

// The selection modes and the floors each share one handler.
bool isSelectionMode(int actionId);
bool isFloorAction(int actionId);
