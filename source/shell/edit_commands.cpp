/*
 * Ties menu action ids to functions that work on the current document, the brush and the copy
 * buffer. These are looked up through the Workbench when a command runs, so a switch of tabs needs
 * no new binding. Cut, copy and paste ask the menu's enable rules first, while undo, redo and the
 * borderize and randomize commands test for a document themselves. Changes to the map end with a
 * refresh of the views; undo, redo, cut and copy also update the menu bar.
 */
#include "shell/edit_commands.h"
#include "shell/menu_action_binding.h"

#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "gui/goto_position_dialog.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "shell/core/menu_action.h"
#include "shell/core/menu_enable_rules.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace MenuAction;

// One step back or forward in the current document's history.
void stepHistory(MainFrame& frame, bool back)
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    if (!document) {
        return;
    }
    ActionQueue& history = document->getActionQueue();
    // With nothing to step to, the function leaves before the status text, so "Undo action" is not
    // shown for a step that never ran.
    if (back ? !history.canUndo() : !history.canRedo()) {
        return;
    }
    if (back) {
        history.undo();
    } else {
        history.redo();
    }
    // What the step brought back selected is worked on in selection mode.
    if (!document->getSelection().empty()) {
        workbench().brush().switchToSelectionMode();
    }
    workbench().frontEnd().setStatusText(back ? "Undo action" : "Redo action");
    workbench().minimap().refresh(false);
    // A step changes what is possible next: after the only edit is undone there is nothing left to
    // undo and one step to redo.
    frame.menuBar().update();
    frame.Refresh();
}

// Cut and copy differ only in the buffer call. The conditions are built afresh from the open maps
// and the edit mode on each run, so the check does not depend on how recently the menus were
// updated.
void takeSelection(MainFrame& frame, bool cut)
{
    if (!cutOrCopyRuns(currentMenuConditions(workbench().maps(), workbench().brush().getEditMode()))) {
        return;
    }
    // There is no null test here: cutOrCopyRuns must stay false when there is no current document.
    MapDocument& document = *workbench().maps().getCurrentDocument();
    CopyBuffer& buffer = workbench().getCopyBuffer();
    if (cut) {
        buffer.cut(document, workbench().maps().getCurrentFloor());
    } else {
        buffer.copy(document, workbench().maps().getCurrentFloor());
    }
    workbench().maps().refreshViews();
    frame.menuBar().update();
}

// The copy buffer's tiles follow the cursor until a click places them.
void paste()
{
    if (!pasteRuns(currentMenuConditions(workbench().maps(), workbench().brush().getEditMode()))) {
        return;
    }
    if (workbench().brush().getEditMode() == DRAWING_MODE) {
        workbench().brush().switchToSelectionMode();
    }
    Selection& selection = workbench().maps().getCurrentDocument()->getSelection();
    // The old selection is emptied within a start and finish pair before pasting begins, so tiles
    // picked earlier are not still selected while the buffer follows the cursor.
    selection.start();
    selection.clear();
    selection.finish();
    workbench().brush().startPasting();
    workbench().maps().refreshViews();
}

void toggleAutomagic(MainFrame& frame)
{
    // The toolkit toggles a check item before it sends the command, so the mark already shows the
    // new state. Ticked stores 1 in both settings and unticked stores 0, which keeps the two
    // equal.
    const int on = frame.menuBar().isItemChecked(AUTOMAGIC) ? 1 : 0;
    settings().setInteger(SettingId::USE_AUTOMAGIC, on);
    settings().setInteger(SettingId::BORDER_IS_GROUND, on);
    workbench().frontEnd().setStatusText(settings().getInteger(SettingId::USE_AUTOMAGIC) != 0 ? "Automagic enabled."
                                                                                    : "Automagic disabled.");
}

// Takes a pointer to a MapDocument method without arguments, so that borderize and randomize share
// the document test and the refresh.
void changeSelection(void (MapDocument::*operation)())
{
    if (MapDocument* document = workbench().maps().getCurrentDocument()) {
        (document->*operation)();
        workbench().maps().refreshViews();
    }
}

// The whole map in place, which cannot be undone: only after a Yes.
void changeWholeMap(void (MapDocument::*operation)(), const std::string& caption, const std::string& question)
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    // Tested before the question, so that no dialog appears when there is no map to change.
    if (!document) {
        return;
    }
    if (workbench().frontEnd().popupDialog(caption, question, DIALOG_STYLE_YES_NO) == DIALOG_YES) {
        (document->*operation)();
    }
    workbench().maps().refreshViews();
}

void gotoPosition(MainFrame& frame)
{
    if (MapDocument* document = workbench().maps().getCurrentDocument()) {
        // The dialog's result is not looked at, so any move of the view has to be made by the
        // dialog itself, through the maps and the document it is given.
        GotoPositionDialog dialog(&frame, workbench().maps(), *document);
        dialog.ShowModal();
    }
}

// The loaded release read again from its files; with none loaded the
// loader's own error is shown.
void reloadData()
{
    std::string error;
    std::vector<std::string> warnings;
    workbench().loadClientRelease(getLoadedClientReleaseId(), error, warnings, true);
    workbench().frontEnd().popupDialog("Error", error, DIALOG_STYLE_OK);
    workbench().frontEnd().showListDialog("Warnings", warnings);
}

} // namespace

void bindEditCommands(MainFrame& frame)
{
    const std::pair<int, std::function<void()>> commands[] = {
        {UNDO, [&frame] { stepHistory(frame, true); }},
        {REDO, [&frame] { stepHistory(frame, false); }},
        {CUT, [&frame] { takeSelection(frame, true); }},
        {COPY, [&frame] { takeSelection(frame, false); }},
        {PASTE, [] { paste(); }},
        {AUTOMAGIC, [&frame] { toggleAutomagic(frame); }},
        {BORDERIZE_SELECTION, [] { changeSelection(&MapDocument::borderizeSelection); }},
        {RANDOMIZE_SELECTION, [] { changeSelection(&MapDocument::randomizeSelection); }},
        {BORDERIZE_MAP,
         [] {
             changeWholeMap(&MapDocument::borderizeMap, "Borderize Map",
                            "Are you sure you want to borderize the entire map (this action cannot be undone)?");
         }},
        {RANDOMIZE_MAP,
         [] {
             changeWholeMap(&MapDocument::randomizeMap, "Randomize Map",
                            "Are you sure you want to randomize the entire map (this action cannot be undone)?");
         }},
        {GOTO_POSITION, [&frame] { gotoPosition(frame); }},
        {RELOAD_DATA, [] { reloadData(); }},
    };
    for (const auto& [actionId, command] : commands) {
        // The command is captured by value because the table ends with this function while the
        // handler stays bound to the frame.
        bindMenuAction(frame, actionId, [command](wxCommandEvent&) { command(); });
    }
}
