/*
 * Opens the Preferences window from its menu command and hands it takeOverPreferences, which
 * brings the running editor in line with the written settings. The caches and the release table
 * are renewed first, then come the messages, and the palettes and views are redrawn last.
 */
#include "shell/preferences_command.h"
#include "shell/menu_action_binding.h"

#include "files/client_release_table.h"
#include "files/sprite_store.h"
#include "gui/core/client_folder_check.h"
#include "gui/preferences_window.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"

namespace {

void takeOverPreferences(const PreferencesForm& form, const PreferencesWriteResult& result)
{
    if (result.iconCacheStale) {
        // Must come before reloadPalettes, or the new palettes could show icons drawn over the old
        // background.
        workbench().spriteStore().clearIconCache();
    }
    // The loaded release keeps its data; the next load uses the new folders.
    ClientReleaseTable::load();
    FrontEndReporter& frontEnd = workbench().frontEnd();
    if (result.restartNeeded) {
        frontEnd.popupDialog("Notice", "You must restart the editor for the changes to take effect.",
                             DIALOG_STYLE_OK);
    }
    // An empty message shows nothing.
    frontEnd.popupDialog(UNUSABLE_CLIENT_FOLDERS_CAPTION, unusableClientFoldersMessage(form), DIALOG_STYLE_OK);
    workbench().palettes().reloadPalettes();
    workbench().maps().refreshViews();
}

} // namespace

void bindPreferencesCommand(MainFrame& frame)
{
    bindMenuAction(frame, MenuAction::PREFERENCES, [&frame](wxCommandEvent&) {
        // The window lives on the stack, so each choice of the command starts with a fresh one.
        PreferencesWindow window(&frame, takeOverPreferences);
        window.ShowModal();
    });
}
