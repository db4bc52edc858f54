#pragma once
// Which menu commands can run in the editor's present state: commands that
// need a map, client data, an undo step or a filled copy buffer are greyed out
// while these are missing. Each action's rule is in its row of the action
// table; the actions that have none keep the state they have.
#include <utility>
#include <vector>

struct MenuConditions {
    bool clientDataLoaded = false; // a client release is loaded
    bool mapCurrent = false;       // the current page shows a map document
    bool live = false;             // that document is in a live session
    bool canUndo = false;          // its history has a step before the current index
    bool canRedo = false;          // its history has a step at or after the current index
    bool copyBufferHasTiles = false;
    bool selectionMode = false;    // the editor selects rather than draws
    bool allFloorsShown = false;   // the menu's "show all floors" switch is on
    bool websiteSet = false;       // PRODUCT_WEBSITE holds an address
};

// The conditions of the Workbench's present state; the menu bar adds its own
// switch, allFloorsShown.
MenuConditions currentMenuConditions();

// (action id, enabled) for every action with a rule, in ascending id.
std::vector<std::pair<int, bool>> menuEnableStates(const MenuConditions& conditions);

// Whether the clipboard commands act when chosen. Cut and copy stay enabled
// in drawing mode but take the selection, so they act only in selection
// mode; paste acts whenever it is enabled, switching to selection mode first.
bool cutOrCopyRuns(const MenuConditions& conditions);
bool pasteRuns(const MenuConditions& conditions);
