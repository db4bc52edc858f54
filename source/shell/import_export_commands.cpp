/*
 * Opens modal dialogs over the frame for three menu commands. Map import and minimap export work
 * on the current document and do nothing without one, while the monster import passes the chosen
 * files to the Workbench.
 */
#include "shell/import_export_commands.h"
#include "shell/menu_action_binding.h"

#include "editing/map_document.h"
#include "gui/export_minimap_window.h"
#include "gui/import_map_window.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"

#include <wx/frame.h>

ImportExportCommands::ImportExportCommands(wxFrame* frame) : frame_(frame)
{
    using namespace MenuAction;
    bindMenuAction(*frame_, IMPORT_MAP, &ImportExportCommands::onImportMap, this);
    bindMenuAction(*frame_, IMPORT_MONSTERS, &ImportExportCommands::onImportMonsters, this);
    bindMenuAction(*frame_, EXPORT_MINIMAP, &ImportExportCommands::onExportMinimap, this);
}

void ImportExportCommands::onImportMap(wxCommandEvent&)
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    if (!document) {
        return;
    }
    ImportMapWindow dialog(frame_, *document);
    dialog.ShowModal();
    // The merge may have grown the map and emptied its undo history.
    if (WorkbenchWindows* windows = workbench().maps().windows()) {
        windows->fitDocumentViews(*document);
        windows->updateMenus();
    }
    // This and the steps above run however the dialog was closed, since its result is not looked
    // at.
    workbench().maps().updateTitles();
    workbench().maps().refreshViews();
}

void ImportExportCommands::onImportMonsters(wxCommandEvent&)
{
    if (WorkbenchWindows* windows = workbench().maps().windows()) {
        // A cancelled file dialog gives an empty list, which is passed on like any other.
        workbench().maps().importMonsterFiles(windows->askCreatureFiles());
    }
}

void ImportExportCommands::onExportMinimap(wxCommandEvent&)
{
    // The document is taken as const: the export reads the map and cannot change it through this
    // pointer.
    if (const MapDocument* document = workbench().maps().getCurrentDocument()) {
        ExportMiniMapWindow dialog(frame_, *document);
        dialog.ShowModal();
    }
}
