#include "shell/core/menu_enable_rules.h"

#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "model/loaded_release.h"
#include "shell/core/menu_action.h"
#include "shell/core/open_maps.h"

#include <algorithm>

MenuConditions currentMenuConditions(const OpenMaps& maps, EditMode editMode)
{
    MenuConditions conditions;
    conditions.clientDataLoaded = getLoadedClientReleaseId() != 0;
    conditions.selectionMode = editMode == SELECTION_MODE;
    if (MapDocument* document = maps.getCurrentDocument()) {
        conditions.mapCurrent = true;
        conditions.canUndo = document->getActionQueue().canUndo();
        conditions.canRedo = document->getActionQueue().canRedo();
        conditions.copyBufferHasTiles = document->getCopyBuffer().getTiles().getTileCount() > 0;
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

std::vector<std::pair<int, bool>> menuEnableStates(const MenuConditions& conditions)
{
    using namespace MenuAction;
    const bool mapCurrent = conditions.mapCurrent;
    const bool clientData = conditions.clientDataLoaded;
    const bool live = mapCurrent && conditions.live;
    const bool editable = mapCurrent && !live;
    // Saving needs the item types of a loaded release too: without them the
    // writer would lose every subtype.
    const bool savable = editable && clientData;

    std::vector<std::pair<int, bool>> states = {
        {UNDO, mapCurrent && conditions.canUndo},
        {REDO, mapCurrent && conditions.canRedo},
        {PASTE, pasteRuns(conditions)},
        {SAVE, savable},
        {SAVE_AS, savable},
        {LIVE_CLOSE, live},
    };
    for (int id : {CLOSE, IMPORT_MAP, EXPORT_MINIMAP, FIND_ITEM, SEARCH_UNIQUE, BORDERIZE_MAP, RANDOMIZE_MAP,
                   CLEAR_INVALID_HOUSES, EDIT_TOWNS, MAP_CLEANUP, MAP_REMOVE_ITEMS, MAP_REMOVE_CORPSES,
                   MAP_REMOVE_UNREACHABLE_TILES, MAP_PROPERTIES, MAP_STATISTICS}) {
        states.push_back({id, editable});
    }
    for (int id : {CUT, COPY, BORDERIZE_SELECTION, RANDOMIZE_SELECTION, GOTO_POSITION, NEW_VIEW}) {
        states.push_back({id, mapCurrent});
    }
    for (int id : {JUMP_TO_BRUSH, WIN_MINIMAP, NEW_PALETTE, SELECT_TERRAIN, SELECT_DOODAD, SELECT_ITEM,
                   SELECT_CREATURE, SELECT_HOUSE, SELECT_WAYPOINT, SELECT_RAW, LIVE_JOIN, DEBUG_VIEW_DAT}) {
        states.push_back({id, clientData});
    }
    for (int id : {GENERATE_MAP, IMPORT_MINIMAP, EDIT_ITEMS, EDIT_MONSTERS, LIVE_START}) {
        states.push_back({id, false});
    }
    std::sort(states.begin(), states.end());
    return states;
}
