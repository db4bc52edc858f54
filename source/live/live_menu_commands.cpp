#include "live/live_menu_commands.h"

#include "live/live_join_dialog.h"
#include "model/loaded_release.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"

LiveMenuCommands::LiveMenuCommands(MainFrame* frame) : frame_(frame)
{
    frame_->Bind(wxEVT_MENU, &LiveMenuCommands::onJoinLive, this, MENU_ACTION_ID_BASE + MenuAction::LIVE_JOIN);
    frame_->Bind(wxEVT_MENU, &LiveMenuCommands::onCloseLive, this, MENU_ACTION_ID_BASE + MenuAction::LIVE_CLOSE);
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
            workbench().popupDialog("Connection Error", "A general connection error occured.", DIALOG_STYLE_OK);
        }
    }
    frame_->menuBar().update();
}

void LiveMenuCommands::onCloseLive(wxCommandEvent&)
{
    // No map joins a session, so there is none to end here.
    frame_->menuBar().update();
}
