/*
 * Shows a finished report in a resizable modal window and returns once the user has closed it.
 */
#include "gui/map_statistics_dialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

void showMapStatisticsDialog(wxWindow* parent, const std::string& report)
{
    auto* dialog = new wxDialog(parent, wxID_ANY, "Map Statistics", wxDefaultPosition, wxDefaultSize,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxTextCtrl(dialog, wxID_ANY, wxString::FromUTF8(report), wxDefaultPosition, wxSize(300, 400),
                                wxTE_MULTILINE | wxTE_READONLY);
    // The text has proportion 1 and the button row 0, so extra height goes to the report when the
    // window is enlarged.
    sizer->Add(text, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* exportButton = new wxButton(dialog, wxID_ANY, "Export as XML");
    exportButton->Enable(false);
    buttons->Add(exportButton, 0, wxALL, 5);
    buttons->Add(new wxButton(dialog, wxID_OK, "OK"), 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER);
    dialog->SetSizerAndFit(sizer);
    dialog->ShowModal();
    // Closing only hides a modal dialog; this frees it.
    dialog->Destroy();
}
