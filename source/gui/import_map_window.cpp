/*
 * Builds the import form, reads it back when OK is pressed and merges the chosen file into the
 * document. The three text fields are tied to member strings by validators, while the two choices
 * are read straight from their controls. onOk gathers all five values into one input, has
 * checkImportMapInput judge it, and passes the options from that check on to the document. The
 * modal result is 1 once the input was accepted and 0 after Cancel.
 */
#include "gui/import_map_window.h"

#include "editing/map_document.h"
#include "gui/core/import_map_form.h"
#include "model/reporter.h"
#include "model/text_helpers.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace {

constexpr int BROWSE_ID = 7031;

// The text control clones the validator it is given, so returning a local one is fine. Each clone
// keeps the same pointer, though, so the string behind value must live as long as the control.
wxTextValidator numberValidator(wxString* value)
{
    wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST, value);
    validator.SetCharIncludes(NUMBER_FIELD_CHARACTERS);
    return validator;
}

// Selecting the first label at once means the choice starts with a valid index, which needs at
// least one label. onOk hands that index on as a plain number, so the order of the labels matters.
wxChoice* addChoice(wxWindow* parent, wxSizer* row, const std::vector<std::string>& labels, const char* name)
{
    auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxSize(260, -1), utf8ToWideList(labels), 0,
                                wxDefaultValidator, name);
    choice->SetSelection(0);
    row->Add(choice, 1, wxEXPAND | wxALL, 4);
    return choice;
}

} // namespace

ImportMapWindow::ImportMapWindow(wxWindow* parent, MapDocument& document)
    : wxDialog(parent, wxID_ANY, "Import map", wxDefaultPosition, wxSize(280, 227),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      document_(document)
{
    auto* layout = new wxBoxSizer(wxVERTICAL);

    auto* fileRow = new wxStaticBoxSizer(wxHORIZONTAL, this, "Map file");
    fileField_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(185, -1), 0,
                                wxTextValidator(wxFILTER_ASCII, &fileName_), "file");
    fileRow->Add(fileField_, 1, wxALL, 4);
    fileRow->Add(new wxButton(this, BROWSE_ID, "Browse"), 0, wxALL, 4);
    layout->Add(fileRow, 0, wxEXPAND | wxALL, 4);

    auto* offsetRow = new wxStaticBoxSizer(wxHORIZONTAL, this, "Import offset");
    offsetRow->Add(new wxStaticText(this, wxID_ANY, "X offset"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    offsetRow->Add(new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(85, -1), 0,
                                  numberValidator(&offsetX_), "x_offset"),
                   0, wxALL, 4);
    offsetRow->AddSpacer(10);
    offsetRow->Add(new wxStaticText(this, wxID_ANY, "Y offset"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    offsetRow->Add(new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(85, -1), 0,
                                  numberValidator(&offsetY_), "y_offset"),
                   0, wxALL, 4);
    layout->Add(offsetRow, 0, wxEXPAND | wxALL, 4);

    auto* houseRow = new wxStaticBoxSizer(wxHORIZONTAL, this, "House import behaviour");
    houseChoice_ = addChoice(this, houseRow, houseImportLabels(), "house_import");
    layout->Add(houseRow, 0, wxEXPAND | wxALL, 4);

    auto* spawnRow = new wxStaticBoxSizer(wxHORIZONTAL, this, "Spawn import behaviour");
    spawnChoice_ = addChoice(this, spawnRow, spawnImportLabels(), "spawn_import");
    layout->Add(spawnRow, 0, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    layout->Add(buttons, 0, wxALIGN_CENTER | wxALL, 4);

    SetSizerAndFit(layout);
    // The offset fields were created empty; this writes the members' "0" into them through their
    // validators.
    TransferDataToWindow();

    // These handlers do not skip the event, so wxDialog's own treatment of OK and Cancel does not
    // run as well.
    Bind(wxEVT_BUTTON, &ImportMapWindow::onBrowse, this, BROWSE_ID);
    Bind(wxEVT_BUTTON, &ImportMapWindow::onOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &ImportMapWindow::onCancel, this, wxID_CANCEL);
}

void ImportMapWindow::onBrowse(wxCommandEvent&)
{
    wxFileDialog chooser(this, "Import...", wxString(), wxString(), "*.otbm", wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                         wxDefaultPosition, wxDefaultSize, "filedlg");
    if (chooser.ShowModal() == wxID_OK) {
        fileField_->SetValue(chooser.GetPath());
    }
}

void ImportMapWindow::onOk(wxCommandEvent&)
{
    // Until this call the member strings do not hold what the user typed, so it has to come before
    // they are read.
    TransferDataFromWindow();
    ImportMapInput input;
    input.fileName = fileName_.utf8_string();
    input.offsetX = offsetX_.utf8_string();
    input.offsetY = offsetY_.utf8_string();
    input.houseChoice = houseChoice_->GetSelection();
    input.spawnChoice = spawnChoice_->GetSelection();
    const ImportMapCheck check = checkImportMapInput(input);
    // The dialog stays open with its fields untouched, so the user can correct the input and press
    // OK again.
    if (!check.error.empty()) {
        reporter().popupDialog(check.caption, check.error, DIALOG_STYLE_OK);
        return;
    }
    // EndModal hides the dialog and stops its loop, but ShowModal returns only after this handler
    // has, so the members can still be used for the merge.
    EndModal(1);
    document_.importMap(input.fileName, check.options);
}

void ImportMapWindow::onCancel(wxCommandEvent&)
{
    EndModal(0);
}
