/*
 * Edits one house through text members that stand between the controls and the house. When the
 * dialog opens, the validators copy the members into the text fields; on OK they copy the typed
 * text back. onOk then gathers the values, has them checked against the house and the map's other
 * houses, and only after that applies them. The guildhall box has no validator and is set and read
 * directly.
 */
#include "gui/edit_house_dialog.h"

#include "gui/core/house_form.h"
#include "model/house.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/settings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace {

constexpr int BORDER = 20;

// Lets in only what a number is written with.
wxTextValidator numberValidator(wxString* text)
{
    wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST, text);
    // This filters characters, not numbers: "1e-5" passes, and so does "--".
    validator.SetCharIncludes("0123456789+-.,eE");
    return validator;
}

} // namespace

EditHouseDialog::EditHouseDialog(wxWindow* parent, Map& map, House& house)
    : wxDialog(parent, wxID_ANY, "House", wxDefaultPosition, wxSize(250, 160), wxDEFAULT_DIALOG_STYLE, "dialog"),
      map_(map), house_(house), nameText_(wxString::FromUTF8(house.name)), idText_(std::to_string(house.id)),
      rentText_(std::to_string(house.rent))
{
    // The fields lie in static boxes, whose children the validators must
    // reach too.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // Names are UTF-8 text: every letter may be typed.
    auto* nameBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Name");
    // The empty start text is replaced by nameText_ when the dialog is initialised.
    nameBox->Add(new wxTextCtrl(nameBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                wxSize(230, 20), 0, wxTextValidator(wxFILTER_NONE, &nameText_), "name"),
                 1, wxEXPAND);
    sizer->Add(nameBox, 0, wxEXPAND | wxALL, BORDER);

    auto* numberBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Rent / ID");
    numberBox->Add(new wxTextCtrl(numberBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxSize(160, 20), 0, numberValidator(&rentText_), "rent"),
                   1, wxEXPAND);
    auto* idField = new wxTextCtrl(numberBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxSize(70, 20), 0, numberValidator(&idText_), "id");
    // A disabled field still receives its text from the validator. The id is not part of
    // HouseFields, so it never travels back to the house.
    idField->Disable();
    numberBox->Add(idField, 0, wxEXPAND);
    sizer->Add(numberBox, 0, wxEXPAND | wxALL, BORDER);

    guildhall_ = new wxCheckBox(this, wxID_ANY, "Guildhall", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "guildhall");
    guildhall_->SetValue(house.guildhall != 0);
    sizer->Add(guildhall_, 0, wxLEFT | wxRIGHT | wxBOTTOM, BORDER);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 1, wxEXPAND);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 1, wxEXPAND);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, BORDER);

    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &EditHouseDialog::onOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &EditHouseDialog::onCancel, this, wxID_CANCEL);
}

int EditHouseDialog::ask(const std::string& caption, const std::string& message, long style)
{
    // Returns the id of the button pressed, such as wxID_YES or wxID_OK, depending on the style.
    wxGenericMessageDialog box(this, wxString::FromUTF8(message), wxString::FromUTF8(caption), style);
    return box.ShowModal();
}

void EditHouseDialog::onOk(wxCommandEvent&)
{
    // Up to here only the dialog's own strings change. The event is not skipped, so the default OK
    // handling, which would end the dialog with wxID_OK, does not run.
    if (!Validate() || !TransferDataFromWindow()) {
        return;
    }
    const HouseFields fields{nameText_.utf8_string(), rentText_.utf8_string(), guildhall_->GetValue()};
    const bool warn = settings().getBoolean(SettingId::WARN_FOR_DUPLICATE_ID);
    // Lets the checks put questions to the user without knowing about the window.
    const auto askUser = [this](const std::string& caption, const std::string& message, long style) {
        return ask(caption, message, style);
    };
    // A refusal leaves the dialog open with the typed text in place.
    if (!houseFieldsAccepted(fields, house_, map_.houses(), warn, askUser)) {
        return;
    }
    applyHouseFields(fields, house_, map_);
    // Callers of ShowModal must compare with 1, not with wxID_OK.
    EndModal(1);
}

// Escape and the close box arrive here too, as a click on Cancel.
void EditHouseDialog::onCancel(wxCommandEvent&)
{
    EndModal(0);
}
