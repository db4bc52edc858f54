/*
 * Shows a dialog with version facts and a licence button, which can turn into a small game in the
 * same window. Keys, buttons and menu commands all end in startGame, showLicence or finish.
 * gamePanel_ is null until a game starts; startGame uses it to allow one game per window, and
 * finish to know whether there is one to stop.
 */
#include "gui/about_window.h"

#include "gui/core/about_text.h"
#include "gui/snake_panel.h"
#include "gui/tetris_panel.h"
#include "model/path_text.h"
#include "gui/list_dialog.h"
#include "view/opengl_version.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {

std::string toolkitVersion()
{
    const wxVersionInfo info = wxGetLibraryVersionInfo();
    return std::to_string(info.GetMajor()) + "." + std::to_string(info.GetMinor()) + "." +
           std::to_string(info.GetMicro());
}

std::string programFolder()
{
    return pathFromWxString(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
}

} // namespace

AboutWindow::AboutWindow(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "About", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    const AboutFacts facts{toolkitVersion(), currentOpenGlVersion(), __DATE__, __TIME__};
    topSizer_ = new wxBoxSizer(wxVERTICAL);
    topSizer_->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(aboutText(facts))), 1, wxEXPAND | wxALL, 20);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, ABOUT_LICENSE_ID, "License"));
    topSizer_->Add(buttons, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 20);
    SetSizerAndFit(topSizer_);

    // The dialog gets the char hook before the focused control does, so the keys work while a
    // button has the focus.
    Bind(wxEVT_CHAR_HOOK, &AboutWindow::onCharHook, this);
    Bind(wxEVT_BUTTON, &AboutWindow::onCommand, this);
    Bind(wxEVT_MENU, &AboutWindow::onCommand, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { finish(); });
}

void AboutWindow::onCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) {
        finish();
    } else if (event.GetModifiers() == wxMOD_NONE && (key == 'T' || key == 't')) {
        startGame(ABOUT_START_TETRIS_ID);
    } else if (event.GetModifiers() == wxMOD_NONE && (key == 'S' || key == 's')) {
        startGame(ABOUT_START_SNAKE_ID);
    } else {
        // Without Skip, the remaining keys would not reach the focused control, such as the game
        // panel.
        event.Skip();
    }
}

void AboutWindow::onCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case wxID_OK:
    case wxID_CANCEL: finish(); break;
    case ABOUT_START_TETRIS_ID:
    case ABOUT_START_SNAKE_ID: startGame(event.GetId()); break;
    case ABOUT_LICENSE_ID: showLicence(); break;
    default: event.Skip(); break;
    }
}

void AboutWindow::startGame(int commandId)
{
    if (gamePanel_) {
        return;
    }
    // The text and the buttons go; Escape and the close box still close.
    topSizer_->Clear(true);
    if (commandId == ABOUT_START_TETRIS_ID) {
        gamePanel_ = new TetrisPanel(this);
    } else {
        gamePanel_ = new SnakePanel(this);
    }
    topSizer_->Add(gamePanel_, 1, wxALIGN_CENTER | wxALL, 7);
    Fit();
    // The control that had the focus may have been deleted with the old contents, so the panel is
    // given it explicitly to receive the keys.
    gamePanel_->SetFocus();
    Refresh();
}

void AboutWindow::showLicence()
{
    showTextDialogWithParent(this, "License", licenceText(programFolder()));
}

void AboutWindow::finish()
{
    // The panel still exists here, as it is a child that lives until the dialog is destroyed.
    if (gamePanel_) {
        gamePanel_->stop();
    }
    // EndModal is only valid while ShowModal runs; a window shown in any other way is just hidden.
    if (IsModal()) {
        EndModal(0);
    } else {
        Hide();
    }
}

void showAboutWindow(wxWindow* parent)
{
    auto* window = new AboutWindow(parent);
    window->ShowModal();
    // ShowModal returns with the dialog hidden but not deleted, so it has to be destroyed here.
    window->Destroy();
}
