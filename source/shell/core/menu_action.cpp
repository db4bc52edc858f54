/*
 * Builds the action table from MENU_ACTION_ROWS on first use and answers questions about names and
 * ids.
 */
#include "shell/core/menu_action.h"

const std::vector<MenuActionInfo>& menuActions()
{
#define MENU_ACTION_INFO(name, id, kind, rule) {MenuAction::name, #name, MenuItemKind::kind, MenuEnableRule::rule},
    static const std::vector<MenuActionInfo> actions = {MENU_ACTION_ROWS(MENU_ACTION_INFO)};
#undef MENU_ACTION_INFO
    return actions;
}

const MenuActionInfo* findMenuAction(const std::string& name)
{
    for (const MenuActionInfo& action : menuActions()) {
        if (action.name == name) {
            // Points into the static table, so it stays valid and the caller must not delete it.
            return &action;
        }
    }
    return nullptr;
}

bool isSelectionMode(int actionId)
{
    // Relies on the four mode ids being consecutive, 22 to 25.
    return actionId >= MenuAction::SELECT_MODE_COMPENSATE && actionId <= MenuAction::SELECT_MODE_VISIBLE;
}

bool isFloorAction(int actionId)
{
    return actionId >= MenuAction::FLOOR_0 && actionId <= MenuAction::FLOOR_15;
}
