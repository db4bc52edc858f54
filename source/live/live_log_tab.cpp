/*
 * Shows a session's log lines in a page and follows the session to its end. The socket pointer
 * doubles as the state: while it is set the page is titled after the host, and sessionEnded clears
 * it. Whichever of page and session goes first, the other is told.
 */
#include "live/live_log_tab.h"

#include "live/core/live_client.h"
#include "view/map_tabbook.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

LiveLogTab::LiveLogTab(MapTabbook* tabbook, LiveSocket* socket, Clock clock)
    : wxPanel(tabbook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL),
      tabbook_(tabbook), socket_(socket), clock_(std::move(clock))
{
    log_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY);
    input_ = new wxTextCtrl(this, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(log_, 1, wxEXPAND);
    sizer->Add(input_, 0, wxEXPAND);
    SetSizer(sizer);
    tabbook_->addTab(this);
}

LiveLogTab::~LiveLogTab()
{
    if (socket_) {
        // Keeps the socket from writing to a page that is gone. After sessionEnded the pointer is
        // null and the socket is left alone.
        socket_->bindLog(nullptr);
    }
}

LiveLogTab* LiveLogTab::openFor(MapTabbook* tabbook, LiveClient& client, Clock clock)
{
    auto* tab = new LiveLogTab(tabbook, &client, std::move(clock));
    // The constructor only stores the socket; the client is handed the page here, once it is fully
    // built.
    client.startLog(*tab);
    return tab;
}

std::string LiveLogTab::getTitle() const
{
    return socket_ ? "Live Log - " + socket_->getHostName() : "Live Log - Disconnected";
}

void LiveLogTab::appendMessage(const std::string& text)
{
    log_->AppendText(wxString::FromUTF8(liveLogLine(clock_(), text)));
}

void LiveLogTab::sessionEnded()
{
    input_->SetEditable(false);
    // Cleared before getTitle is called below, so the tab gets the disconnected title.
    socket_ = nullptr;
    const int page = tabbook_->getPageIndex(this);
    if (page >= 0) {
        tabbook_->setTabLabel(page, getTitle());
    }
    Refresh();
}
