/*
 * Carries out commands that act on the current map as a whole or show the loaded data.
 * bindMapCommands ties each action id to a function here. The map functions ask the workbench for
 * the current document each time they are chosen and return early when there is none, so no
 * document is held between calls. Questions go through the workbench's front end, while the
 * windows take the main frame as their parent.
 */
#include "shell/map_commands.h"
#include "shell/menu_action_binding.h"

#include "editing/map_document.h"
#include "editing/material_catalog.h"
#include "gui/dat_debug_view.h"
#include "gui/find_item_dialog.h"
#include "gui/list_dialog.h"
#include "gui/map_properties_window.h"
#include "gui/map_statistics_dialog.h"
#include "model/loaded_release.h"
#include "model/map_statistics.h"
#include "model/map_statistics_report.h"
#include "shell/core/extension_list_text.h"
#include "shell/core/map_properties_form.h"
#include "shell/core/map_removal_command.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

#include <functional>
#include <string>

namespace {

using namespace MenuAction;

// Only DIALOG_YES counts as consent; closing the box or any other answer is a no.
bool askYes(const std::string& caption, const std::string& question)
{
    return workbench().frontEnd().popupDialog(caption, question, DIALOG_STYLE_YES_NO) == DIALOG_YES;
}

void clearInvalidHouses()
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    if (!document) {
        return;
    }
    if (askYes("Clear Invalid House Tiles", "Are you sure you want to remove all house tiles that do not belong to "
                                            "a house (this action cannot be undone)?")) {
        document->getMap().clearInvalidHouseTiles();
    }
    workbench().maps().refreshViews();
}

// The question only: moveable items inside houses stay where they are.
void cleanHouseItems()
{
    if (!workbench().maps().getCurrentDocument()) {
        return;
    }
    askYes("Clear Moveable House Items",
           "Are you sure you want to remove all items inside houses that can be moved (this action cannot be undone)?");
    workbench().maps().refreshViews();
}

void cleanMap()
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    // The document is tested first, so without a map the question is not even asked.
    if (document && askYes("Clean map", "Do you want to remove all invalid items from the map?")) {
        document->getMap().removeInvalidItems();
        // The deleted items must not stay drawn; the title shows the change.
        workbench().maps().refreshViews();
        workbench().maps().updateTitles();
    }
}

void removeItemsOfType(MainFrame& frame)
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    if (!document) {
        return;
    }
    int itemId = 0;
    {
        // What ShowModal returns is not looked at: the id alone decides, and 0 removes nothing.
        // The block destroys the dialog before the removal starts.
        FindItemDialog dialog(&frame, "Item Type to Remove");
        dialog.ShowModal();
        itemId = dialog.getResultId();
    }
    if (itemId != 0) {
        runMapRemoval(*document, workbench().maps(), MapRemoval::ItemsOfId, static_cast<uint16_t>(itemId));
    }
}

// Shared by the removals that need no further input; the removal value tells askAndRunMapRemoval
// which one to run.
void askAndRemove(MapRemoval removal)
{
    if (MapDocument* document = workbench().maps().getCurrentDocument()) {
        askAndRunMapRemoval(*document, workbench().maps(), removal);
    }
}

void showStatistics(MainFrame& frame)
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    if (!document) {
        return;
    }
    const Map& map = document->getMap();
    // The whole report is made as text before the dialog opens, so the dialog needs no access to
    // the map.
    const std::string report = formatMapStatisticsReport(map, collectMapStatistics(map, true));
    showMapStatisticsDialog(&frame, report);
}

void editMapProperties(MainFrame& frame)
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    if (!document) {
        return;
    }
    int result = 1;
    {
        // The window is given the document itself, so the block ends the window's life before
        // closeMapsAfterFailedSwitch can close the maps. A result of 0 leads to that closing.
        MapPropertiesWindow dialog(&frame, workbench(), *document);
        result = dialog.ShowModal();
    }
    // Without a loaded release the maps have no item types, however the
    // window ended.
    if (result == 0 || getLoadedClientReleaseId() == 0) {
        closeMapsAfterFailedSwitch(workbench());
    }
}

void showDatDebugView(MainFrame& frame)
{
    // Made on the heap and ended with Destroy, the toolkit's way to delete a window. The view
    // inside is a child of the dialog, so it goes with it and needs no delete of its own.
    auto* dialog = new wxDialog(&frame, wxID_ANY, "Debug .dat file", wxDefaultPosition, wxDefaultSize,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new DatDebugView(dialog, workbench().spriteStore()), 1, wxEXPAND);
    dialog->SetSizerAndFit(sizer);
    dialog->ShowModal();
    dialog->Destroy();
}

void listExtensions(MainFrame& frame)
{
    showTextDialogWithParent(&frame, "Extensions", extensionListText(materialCatalog().extensions()));
}

} // namespace

void bindMapCommands(MainFrame& frame)
{
    const std::pair<int, std::function<void()>> commands[] = {
        {CLEAR_INVALID_HOUSES, [] { clearInvalidHouses(); }},
        {MAP_CLEAN_HOUSE_ITEMS, [] { cleanHouseItems(); }},
        {MAP_CLEANUP, [] { cleanMap(); }},
        {MAP_REMOVE_ITEMS, [&frame] { removeItemsOfType(frame); }},
        {MAP_REMOVE_CORPSES, [] { askAndRemove(MapRemoval::Corpses); }},
        {MAP_REMOVE_UNREACHABLE_TILES, [] { askAndRemove(MapRemoval::UnreachableTiles); }},
        {MAP_PROPERTIES, [&frame] { editMapProperties(frame); }},
        {MAP_STATISTICS, [&frame] { showStatistics(frame); }},
        {DEBUG_VIEW_DAT, [&frame] { showDatDebugView(frame); }},
        {EXTENSIONS, [&frame] { listExtensions(frame); }},
    };
    for (const auto& [actionId, command] : commands) {
        // The handler keeps its own copy of the command, because the commands array ends with this
        // function while the binding lives on. bindMenuAction also records the action as bound,
        // without which the menu bar's update() would grey it out.
        bindMenuAction(frame, actionId, [command](wxCommandEvent&) { command(); });
    }
}
