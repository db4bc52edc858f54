#include "shell/live_menu_commands.h"
#include "shell/menu_action_binding.h"

#include "live/live_join_dialog.h"
#include "model/loaded_release.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"

LiveMenuCommands::LiveMenuCommands(MainFrame* frame) : frame_(frame)
{
    bindMenuAction(*frame_, MenuAction::LIVE_JOIN, &LiveMenuCommands::onJoinLive, this);
    bindMenuAction(*frame_, MenuAction::LIVE_CLOSE, &LiveMenuCommands::onCloseLive, this);
}

void LiveMenuCommands::onJoinLive(wxCommandEvent&)
{
    if (getLoadedClientReleaseId() == 0) {
        return;
    }
    {
        // What is typed is never read: nothing connects, and the password
        // goes with the dialog.
        LiveJoinDialog dialog(frame_);
        if (dialog.ShowModal() == wxID_OK) {
            workbench().frontEnd().popupDialog("Connection Error", "A general connection error occured.", DIALOG_STYLE_OK);
        }
    }
    frame_->menuBar().update();
}

void LiveMenuCommands::onCloseLive(wxCommandEvent&)
{
    // No map joins a session, so there is none to end here.
    frame_->menuBar().update();
}
