/*
 * Collects a file-name pattern and a floor choice, turns them into a list of files and has those
 * files written from the document. The pattern comes from typing or from the file chooser, and
 * nothing is written before OK. OK checks the pattern first, and a refused one leaves the dialog
 * open with its entries intact. The modal result is 1 after an export and 0 after Cancel.
 */
#include "gui/export_minimap_window.h"

#include "gui/core/minimap_export_plan.h"
#include "model/reporter.h"
#include "model/text_helpers.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace {

// Handlers are bound on the dialog by id, so Browse needs an id of its own beside the stock OK and
// Cancel ids.
constexpr int BROWSE_ID = 7031;

} // namespace

ExportMiniMapWindow::ExportMiniMapWindow(wxWindow* parent, const MapDocument& document)
    : wxDialog(parent, wxID_ANY, "Export minimap", wxDefaultPosition, wxSize(260, 150),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      document_(document)
{
    auto* layout = new wxBoxSizer(wxVERTICAL);

    auto* fileRow = new wxStaticBoxSizer(wxHORIZONTAL, this, "Map file");
    fileField_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "file");
    fileRow->Add(fileField_, 5, wxEXPAND | wxALL, 4);
    fileRow->Add(new wxButton(this, BROWSE_ID, "Browse"), 2, wxALL, 4);
    layout->Add(fileRow, 1, wxEXPAND | wxALL, 4);

    auto* floorRow = new wxStaticBoxSizer(wxHORIZONTAL, this, "Floor options");
    // The labels must stand in the order of the MinimapFloorOption values, because onOk casts the
    // selected index straight to that type.
    floorOption_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                utf8ToWideList(minimapFloorOptionLabels()), 0, wxDefaultValidator, "floor_option");
    // A wxChoice starts with no selection, which would reach the cast in onOk as -1.
    floorOption_->SetSelection(0);
    floorRow->Add(floorOption_, 5, wxEXPAND | wxALL, 4);
    floorField_ = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                 0, 15, MINIMAP_EXPORT_FIRST_FLOOR, "floor");
    // SetSelection sends no choice event, so onFloorOption has not run yet and the first state is
    // set by hand.
    floorField_->Enable(false);
    floorRow->Add(floorField_, 2, wxALL, 4);
    layout->Add(floorRow, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    layout->Add(buttons, 0, wxALIGN_CENTER | wxALL, 4);

    SetSizerAndFit(layout);

    Bind(wxEVT_BUTTON, &ExportMiniMapWindow::onBrowse, this, BROWSE_ID);
    floorOption_->Bind(wxEVT_CHOICE, &ExportMiniMapWindow::onFloorOption, this);
    Bind(wxEVT_BUTTON, &ExportMiniMapWindow::onOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &ExportMiniMapWindow::onCancel, this, wxID_CANCEL);
}

void ExportMiniMapWindow::onBrowse(wxCommandEvent&)
{
    wxFileDialog chooser(this, "Export...", wxString(), wxString(), "*.bmp", wxFD_SAVE, wxDefaultPosition,
                         wxDefaultSize, "filedlg");
    if (chooser.ShowModal() == wxID_OK) {
        // The chosen path is turned into a pattern before it is shown; the user can still edit it,
        // and onOk checks whatever stands in the field then.
        fileField_->SetValue(wxString::FromUTF8(minimapPatternOfChosenFile(chooser.GetPath().utf8_string())));
    }
}

void ExportMiniMapWindow::onFloorOption(wxCommandEvent&)
{
    floorField_->Enable(floorFieldEnabled(floorOption_->GetSelection()));
}

void ExportMiniMapWindow::onOk(wxCommandEvent&)
{
    const std::string pattern = fileField_->GetValue().utf8_string();
    const std::string refusal = checkMinimapFilePattern(pattern);
    // An empty refusal means the pattern is accepted. Otherwise its text is shown, and returning
    // without EndModal keeps the dialog open.
    if (!refusal.empty()) {
        reporter().popupDialog("Error", refusal, DIALOG_STYLE_OK);
        return;
    }
    const auto option = static_cast<MinimapFloorOption>(floorOption_->GetSelection());
    // The spinner's value is passed for every option, even while the field is disabled.
    exportMinimapFiles(document_, minimapExportFiles(pattern, option, floorField_->GetValue()));
    EndModal(1);
}

void ExportMiniMapWindow::onCancel(wxCommandEvent&)
{
    EndModal(0);
}
