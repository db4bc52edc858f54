/*
 * Lays out the join form as a grid of labels and fields above a row of buttons. The controls are
 * children of the dialog, which deletes them with itself.
 */
#include "live/live_join_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int defaultLivePort = 31313;

} // namespace

LiveJoinDialog::LiveJoinDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Join Live Server", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    auto* grid = new wxFlexGridSizer(3, 2, 10, 10);
    // Extra width is shared 2 to 3 between labels and fields: 50 spare pixels add 20 and 30.
    grid->AddGrowableCol(0, 2);
    grid->AddGrowableCol(1, 3);
    host_ = new wxTextCtrl(this, wxID_ANY, "localhost");
    // The range keeps the port within 1 to 65535, so 0 cannot be chosen.
    port_ = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                           65535, defaultLivePort);
    password_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    // The grid fills row by row, so each label must be added right before its field.
    grid->Add(new wxStaticText(this, wxID_ANY, "Global IP:"), 0, wxEXPAND);
    grid->Add(host_, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Port:"), 0, wxEXPAND);
    grid->Add(port_, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Password:"), 0, wxEXPAND);
    grid->Add(password_, 0, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The standard ids let wxDialog end the modal loop by itself, without handlers here.
    buttons->Add(new wxButton(this, wxID_OK, "OK"));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 20);
    sizer->Add(buttons, 0, wxALL, 20);
    SetSizerAndFit(sizer);
}
