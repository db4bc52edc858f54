#include "shell/window_front_end.h"

#include "gui/list_dialog.h"

#include <wx/dirdlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <wx/statusbr.h>
#include <wx/utils.h>

wxDEFINE_EVENT(EVT_UPDATE_MENUS, wxCommandEvent);

WindowFrontEnd::~WindowFrontEnd()
{
    closeLoadBar();
}

int WindowFrontEnd::showMessage(const std::string& caption, const std::string& message, long style)
{
    // The toolkit's own message box: a window of ours that the program (and
    // a test) can answer like any dialog, also where the platform's native
    // box would run a loop of its own.
    wxGenericMessageDialog dialog(frame_, wxString::FromUTF8(message), wxString::FromUTF8(caption), style);
    return dialog.ShowModal();
}

void WindowFrontEnd::showList(const std::string& title, const std::vector<std::string>& lines)
{
    showListDialogWithParent(nullptr, title, lines);
}

void WindowFrontEnd::openLoadBar(const std::string& text)
{
    closeLoadBar();
    loadBar_ = new wxGenericProgressDialog("Loading", wxString::FromUTF8(text), 100, nullptr,
                                           wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    loadBar_->SetSize(280, -1);
}

void WindowFrontEnd::updateLoadBar(const std::string& text, int percent)
{
    if (loadBar_) {
        loadBar_->Update(percent, wxString::FromUTF8(text));
    }
}

void WindowFrontEnd::closeLoadBar()
{
    if (!loadBar_) {
        return;
    }
    // Deleted at once, inside the event loop it was made in (the dialog keeps
    // an event loop of its own while none runs).
    loadBar_->Hide();
    delete loadBar_;
    loadBar_ = nullptr;
    attention_.request();
}

void WindowFrontEnd::setStatusText(const std::string& text)
{
    if (frame_ && frame_->GetStatusBar()) {
        frame_->SetStatusText(wxString::FromUTF8(text), 0);
    }
}

void WindowFrontEnd::postUpdateMenus()
{
    if (frame_) {
        wxQueueEvent(frame_, new wxCommandEvent(EVT_UPDATE_MENUS, 0));
    }
}

std::string WindowFrontEnd::chooseDirectory(const std::string& message, const std::string& startFolder)
{
    wxDirDialog dialog(frame_, wxString::FromUTF8(message), wxString::FromUTF8(startFolder));
    if (dialog.ShowModal() != wxID_OK) {
        return {};
    }
    return dialog.GetPath().utf8_string();
}

void WindowFrontEnd::openWebPage(const std::string& address)
{
    wxLaunchDefaultBrowser(wxString::FromUTF8(address), wxBROWSER_NEW_WINDOW);
}
