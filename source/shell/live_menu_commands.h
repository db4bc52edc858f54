#pragma once
// The Live menu's commands on the main frame. The editor hosts no session
// and opens no connection: joining asks for the server and reports a
// connection error, and no map is ever in a session that closing could end.
#include <wx/event.h>

class MainFrame;

class LiveMenuCommands : public wxEvtHandler {
public:
    explicit LiveMenuCommands(MainFrame* frame);

private:
    void onJoinLive(wxCommandEvent& event);
    void onCloseLive(wxCommandEvent& event);

    MainFrame* frame_;
};
