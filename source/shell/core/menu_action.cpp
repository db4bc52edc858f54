#include "shell/core/menu_action.h"

#include <string>

namespace {

std::vector<MenuActionInfo> buildActions()
{
    using K = MenuItemKind;
    std::vector<MenuActionInfo> actions = {
        {0, "NEW", K::NORMAL}, {1, "OPEN", K::NORMAL}, {2, "SAVE", K::NORMAL}, {3, "SAVE_AS", K::NORMAL},
        {4, "GENERATE_MAP", K::NORMAL}, {5, "CLOSE", K::NORMAL}, {6, "IMPORT_MAP", K::NORMAL},
        {7, "IMPORT_MONSTERS", K::NORMAL}, {8, "IMPORT_MINIMAP", K::NORMAL}, {9, "EXPORT_MINIMAP", K::NORMAL},
        {10, "RELOAD_DATA", K::NORMAL}, {12, "PREFERENCES", K::NORMAL}, {13, "EXIT", K::NORMAL},
        {14, "UNDO", K::NORMAL}, {15, "REDO", K::NORMAL}, {16, "FIND_ITEM", K::NORMAL},
        {17, "SEARCH_EVERYTHING", K::NORMAL}, {18, "SEARCH_UNIQUE", K::NORMAL}, {19, "SEARCH_ACTION", K::NORMAL},
        {20, "SEARCH_CONTAINER", K::NORMAL}, {21, "SEARCH_WRITEABLE", K::NORMAL},
        {22, "SELECT_MODE_COMPENSATE", K::RADIO}, {23, "SELECT_MODE_CURRENT", K::RADIO},
        {24, "SELECT_MODE_LOWER", K::RADIO}, {25, "SELECT_MODE_VISIBLE", K::RADIO}, {26, "AUTOMAGIC", K::CHECK},
        {27, "BORDERIZE_SELECTION", K::NORMAL}, {28, "BORDERIZE_MAP", K::NORMAL},
        {29, "RANDOMIZE_SELECTION", K::NORMAL}, {30, "RANDOMIZE_MAP", K::NORMAL}, {31, "GOTO_POSITION", K::NORMAL},
        {32, "JUMP_TO_BRUSH", K::NORMAL}, {33, "CLEAR_INVALID_HOUSES", K::NORMAL}, {34, "CUT", K::NORMAL},
        {35, "COPY", K::NORMAL}, {36, "PASTE", K::NORMAL}, {37, "EDIT_TOWNS", K::NORMAL},
        {38, "EDIT_ITEMS", K::NORMAL}, {39, "EDIT_MONSTERS", K::NORMAL}, {40, "MAP_CLEANUP", K::NORMAL},
        {41, "MAP_REMOVE_ITEMS", K::NORMAL}, {42, "MAP_REMOVE_CORPSES", K::NORMAL},
        {43, "MAP_REMOVE_UNREACHABLE_TILES", K::NORMAL}, {44, "MAP_CLEAN_HOUSE_ITEMS", K::NORMAL},
        {45, "MAP_PROPERTIES", K::NORMAL}, {46, "MAP_STATISTICS", K::NORMAL}, {47, "NEW_VIEW", K::NORMAL},
        {48, "SHOW_SHADE", K::CHECK}, {49, "SHOW_ALL_FLOORS", K::CHECK}, {50, "GHOST_ITEMS", K::CHECK},
        {51, "GHOST_HIGHER_FLOORS", K::CHECK}, {52, "HIGHLIGHT_ITEMS", K::CHECK}, {53, "SHOW_INGAME_BOX", K::CHECK},
        {54, "SHOW_GRID", K::CHECK}, {55, "SHOW_EXTRA", K::CHECK}, {56, "SHOW_CREATURES", K::CHECK},
        {57, "SHOW_SPAWNS", K::CHECK}, {58, "SHOW_SPECIAL", K::CHECK}, {59, "SHOW_ONLY_COLORS", K::CHECK},
        {60, "SHOW_HOUSES", K::CHECK}, {61, "SHOW_PATHING", K::CHECK}, {62, "WIN_MINIMAP", K::NORMAL},
        {63, "NEW_PALETTE", K::NORMAL}, {64, "TAKE_SCREENSHOT", K::NORMAL}, {65, "LIVE_START", K::NORMAL},
        {66, "LIVE_JOIN", K::NORMAL}, {67, "LIVE_CLOSE", K::NORMAL}, {68, "SELECT_TERRAIN", K::NORMAL},
        {69, "SELECT_DOODAD", K::NORMAL}, {70, "SELECT_ITEM", K::NORMAL}, {71, "SELECT_CREATURE", K::NORMAL},
        {72, "SELECT_HOUSE", K::NORMAL}, {73, "SELECT_WAYPOINT", K::NORMAL}, {74, "SELECT_RAW", K::NORMAL},
    };
    for (int floor = 0; floor <= 15; ++floor) {
        actions.push_back({MenuAction::FLOOR_0 + floor, "FLOOR_" + std::to_string(floor), K::RADIO});
    }
    actions.push_back({91, "DEBUG_VIEW_DAT", K::NORMAL});
    actions.push_back({92, "EXTENSIONS", K::NORMAL});
    actions.push_back({93, "GOTO_WEBSITE", K::NORMAL});
    actions.push_back({94, "ABOUT", K::NORMAL});
    return actions;
}

} // namespace

const std::vector<MenuActionInfo>& menuActions()
{
    static const std::vector<MenuActionInfo> actions = buildActions();
    return actions;
}

const MenuActionInfo* findMenuAction(const std::string& name)
{
    for (const MenuActionInfo& action : menuActions()) {
        if (action.name == name) {
            return &action;
        }
    }
    return nullptr;
}

bool isViewSwitch(int actionId)
{
    return actionId >= MenuAction::SHOW_SHADE && actionId <= MenuAction::SHOW_PATHING;
}

bool isSelectionMode(int actionId)
{
    return actionId >= MenuAction::SELECT_MODE_COMPENSATE && actionId <= MenuAction::SELECT_MODE_VISIBLE;
}

bool isFloorAction(int actionId)
{
    return actionId >= MenuAction::FLOOR_0 && actionId <= MenuAction::FLOOR_15;
}
