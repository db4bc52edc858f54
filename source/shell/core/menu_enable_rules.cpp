/*
 * Takes a snapshot of the editor's state and derives from it which menu actions are enabled.
 * currentMenuConditions fills the snapshot, and menuEnableStates passes it with each ruled row of
 * the action table to offers. The clipboard checks read the same snapshot, and the paste rule
 * calls pasteRuns itself, so the menu and the command agree on when paste works.
 */
#include "shell/core/menu_enable_rules.h"

#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "model/loaded_release.h"
#include "shell/core/menu_action.h"
#include "shell/core/product_website.h"
#include "shell/core/workbench.h"

MenuConditions currentMenuConditions()
{
    MenuConditions conditions;
    conditions.clientDataLoaded = getLoadedClientReleaseId() != 0;
    conditions.selectionMode = workbench().getEditMode() == SELECTION_MODE;
    conditions.websiteSet = hasProductWebsite();
    // Without a current document the four flags set here stay false, which turns off undo, redo
    // and paste even when the copy buffer holds tiles.
    if (MapDocument* document = workbench().getCurrentDocument()) {
        conditions.mapCurrent = true;
        conditions.canUndo = document->getActionQueue().canUndo();
        conditions.canRedo = document->getActionQueue().canRedo();
        conditions.copyBufferHasTiles = workbench().getCopyBuffer().getTiles().getTileCount() > 0;
    }
    return conditions;
}

bool cutOrCopyRuns(const MenuConditions& conditions)
{
    return conditions.mapCurrent && conditions.selectionMode;
}

bool pasteRuns(const MenuConditions& conditions)
{
    return conditions.mapCurrent && conditions.copyBufferHasTiles;
}

namespace {

bool offers(MenuEnableRule rule, const MenuConditions& conditions)
{
    const bool mapCurrent = conditions.mapCurrent;
    const bool live = mapCurrent && conditions.live;
    // With no map both live and editable are false; with a map exactly one of them is true.
    const bool editable = mapCurrent && !live;
    switch (rule) {
    case MenuEnableRule::UNRULED:
        break;
    case MenuEnableRule::MAP:
        return mapCurrent;
    case MenuEnableRule::EDITABLE_MAP:
        return editable;
    case MenuEnableRule::SAVABLE_MAP:
        // Without the item types of a loaded release the writer would lose
        // every subtype.
        return editable && conditions.clientDataLoaded;
    case MenuEnableRule::CLIENT_DATA:
        return conditions.clientDataLoaded;
    case MenuEnableRule::UNDO_STEP:
        return mapCurrent && conditions.canUndo;
    case MenuEnableRule::REDO_STEP:
        return mapCurrent && conditions.canRedo;
    case MenuEnableRule::PASTE:
        return pasteRuns(conditions);
    case MenuEnableRule::LIVE_MAP:
        return live;
    case MenuEnableRule::ALL_FLOORS_SHOWN:
        return conditions.allFloorsShown;
    case MenuEnableRule::WEBSITE:
        return conditions.websiteSet;
    case MenuEnableRule::NEVER:
        return false;
    }
    // Only a rule that leaves the switch gets here, such as UNRULED, which menuEnableStates
    // filters out before calling.
    return true;
}

} // namespace

std::vector<std::pair<int, bool>> menuEnableStates(const MenuConditions& conditions)
{
    // Nothing is sorted here: the pairs come out in the order of the action table, so ascending
    // ids depend on that table's order.
    std::vector<std::pair<int, bool>> states;
    for (const MenuActionInfo& action : menuActions()) {
        if (action.enableRule != MenuEnableRule::UNRULED) {
            states.push_back({action.id, offers(action.enableRule, conditions)});
        }
    }
    return states;
}
