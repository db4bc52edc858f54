#include "shell/import_export_commands.h"

#include "editing/map_document.h"
#include "gui/export_minimap_window.h"
#include "gui/import_map_window.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"

#include <wx/frame.h>

ImportExportCommands::ImportExportCommands(wxFrame* frame) : frame_(frame)
{
    using namespace MenuAction;
    frame_->Bind(wxEVT_MENU, &ImportExportCommands::onImportMap, this, MENU_ACTION_ID_BASE + IMPORT_MAP);
    frame_->Bind(wxEVT_MENU, &ImportExportCommands::onImportMonsters, this, MENU_ACTION_ID_BASE + IMPORT_MONSTERS);
    frame_->Bind(wxEVT_MENU, &ImportExportCommands::onExportMinimap, this, MENU_ACTION_ID_BASE + EXPORT_MINIMAP);
}

void ImportExportCommands::onImportMap(wxCommandEvent&)
{
    MapDocument* document = workbench().getCurrentDocument();
    if (!document) {
        return;
    }
    ImportMapWindow dialog(frame_, *document);
    dialog.ShowModal();
    // The merge may have grown the map and emptied its undo history.
    if (WorkbenchWindows* windows = workbench().windows()) {
        windows->fitDocumentViews(*document);
        windows->updateMenus();
    }
    workbench().updateTitles();
    workbench().refreshViews();
}

void ImportExportCommands::onImportMonsters(wxCommandEvent&)
{
    if (WorkbenchWindows* windows = workbench().windows()) {
        workbench().importMonsterFiles(windows->askCreatureFiles());
    }
}

void ImportExportCommands::onExportMinimap(wxCommandEvent&)
{
    if (const MapDocument* document = workbench().getCurrentDocument()) {
        ExportMiniMapWindow dialog(frame_, *document);
        dialog.ShowModal();
    }
}
