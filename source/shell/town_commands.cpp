/*
 * Opens the towns dialog on the document that is current when the menu action fires, and does
 * nothing without one.
 */
#include "shell/town_commands.h"

#include "gui/edit_towns_dialog.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/menu_action_binding.h"

namespace {

void editTowns(MainFrame& frame)
{
    if (MapDocument* document = workbench().maps().getCurrentDocument()) {
        EditTownsDialog dialog(&frame, workbench().maps(), *document);
        // Modal: the call returns once the dialog is closed, so the dialog can live on the stack.
        dialog.ShowModal();
    }
}

} // namespace

void bindTownCommands(MainFrame& frame)
{
    bindMenuAction(frame, MenuAction::EDIT_TOWNS, [&frame](wxCommandEvent&) { editTowns(frame); });
}
