/*
 * Carries the map-wide removals from the question to the told result. askAndRunMapRemoval puts the
 * question and goes on to runMapRemoval on Yes; a caller with a dialog of its own can call
 * runMapRemoval directly. Each kind takes the same course: selection and history are emptied,
 * removeFrom deletes under a load bar, and then the count is told and the windows are brought up
 * to date. Boxes and the load bar go through the shared reporter().
 */
#include "shell/core/map_removal_command.h"

#include "editing/map_document.h"
#include "editing/map_removals.h"
#include "editing/material_catalog.h"
#include "model/reporter.h"
#include "shell/core/open_maps.h"

namespace {

const char* const undoNotice = "\n\nThis cannot be undone: the undo history of the map is emptied.";

uint64_t removeFrom(Map& map, MapRemoval removal, uint16_t itemId)
{
    switch (removal) {
    case MapRemoval::ItemsOfId:
        return removeItemsById(map, itemId);
    case MapRemoval::Corpses:
        // What counts as a corpse is decided by the material catalog: an item is removed when the
        // "Corpses" tileset holds it.
        return removeCorpses(map, [](const Item& item) { return materialCatalog().itemIsInTileset(item, "Corpses"); });
    case MapRemoval::UnreachableTiles:
        return removeUnreachableTiles(map);
    }
    // Reached only with a value outside the enumeration; it then counts as nothing removed.
    return 0;
}

} // namespace

MapRemovalQuestion mapRemovalQuestion(MapRemoval removal)
{
    switch (removal) {
    case MapRemoval::ItemsOfId:
        // Leaves the switch for the empty question at the end.
        break;
    case MapRemoval::Corpses:
        return {"Remove Corpses", std::string("Do you want to remove all corpses from the map?") + undoNotice};
    case MapRemoval::UnreachableTiles:
        return {"Remove Unreachable Tiles",
                std::string("Do you want to remove all unreachable items from the map?") + undoNotice};
    }
    return {};
}

std::string mapRemovalLoadBarText(MapRemoval removal)
{
    return removal == MapRemoval::UnreachableTiles ? "Searching map for tiles to remove..."
                                                   : "Searching map for items to remove...";
}

std::string mapRemovalResultText(MapRemoval removal, uint64_t count)
{
    return std::to_string(count) + (removal == MapRemoval::UnreachableTiles ? " tiles deleted." : " items deleted.");
}

uint64_t runMapRemoval(MapDocument& document, OpenMaps& maps, MapRemoval removal, uint16_t itemId)
{
    // The removal leaves the recorded steps and the selected tiles behind:
    // neither may point at what it deletes.
    document.getSelection().clear();
    document.getActionQueue().clear();

    Reporter& shown = reporter();
    shown.createLoadBar(mapRemovalLoadBarText(removal));
    const uint64_t count = removeFrom(document.getMap(), removal, itemId);
    // Closed before the result box opens, so the bar does not stand behind a box waiting for the
    // user.
    shown.destroyLoadBar();

    shown.popupDialog("Search completed", mapRemovalResultText(removal, count), DIALOG_STYLE_OK);
    document.getMap().setChanged();
    // What was deleted must not stay drawn, the title must show the change,
    // and Undo and Redo must not stay enabled over the emptied history.
    maps.refreshViews();
    maps.updateTitles();
    shown.postUpdateMenus();
    return count;
}

bool askAndRunMapRemoval(MapDocument& document, OpenMaps& maps, MapRemoval removal)
{
    const MapRemovalQuestion question = mapRemovalQuestion(removal);
    if (reporter().popupDialog(question.caption, question.text, DIALOG_STYLE_YES_NO) != DIALOG_YES) {
        return false;
    }
    // No item id is passed on, so this route fits only the two removals that need none.
    runMapRemoval(document, maps, removal);
    return true;
}
