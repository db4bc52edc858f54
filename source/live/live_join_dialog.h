#pragma once
// The dialog that asks where to join a live session: the server's address,
// its port (1 to 65535) and the password, which shows masked.
#include <wx/dialog.h>

class wxSpinCtrl;
class wxTextCtrl;

class LiveJoinDialog : public wxDialog {
public:
    explicit LiveJoinDialog(wxWindow* parent);

    wxTextCtrl* hostField() const { return host_; }
    wxSpinCtrl* portField() const { return port_; }
    wxTextCtrl* passwordField() const { return password_; }

private:
    wxTextCtrl* host_;
    wxSpinCtrl* port_;
    wxTextCtrl* password_;
};
