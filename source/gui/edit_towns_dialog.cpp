/*
 * Edits a set of town drafts, one town at a time, through a single group of fields. The text in
 * the id field is the only record of which draft is shown, so the fields are saved into that draft
 * before they are filled with another. showTown does this by calling leaveShownTown first, and
 * refill rebuilds the list from the drafts whenever a name or the set of towns changes. The map is
 * written only in onOk, after the last fields are saved and every draft is checked.
 */
#include "gui/edit_towns_dialog.h"

#include "editing/map_document.h"
#include "model/map.h"
#include "model/text_helpers.h"
#include "shell/core/open_maps.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/msgdlg.h>

#include <charconv>

namespace {

constexpr int BORDER = 20;
constexpr int LIST_ID = 7024;
constexpr int ADD_ID = 7025;
constexpr int REMOVE_ID = 7026;
constexpr int SELECT_ID = 7027;

// Restricts typing to these characters without proving the text is a number. It has no string to
// transfer to, so the fields are read and written directly.
wxTextValidator numberCharacters()
{
    wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
    validator.SetCharIncludes("0123456789.,-+eE");
    return validator;
}

wxTextCtrl* numberField(wxWindow* parent, const char* name, int width)
{
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, 20), 0,
                          numberCharacters(), name);
}

} // namespace

EditTownsDialog::EditTownsDialog(wxWindow* parent, OpenMaps& maps, MapDocument& document)
    : wxDialog(parent, wxID_ANY, "Towns", wxDefaultPosition, wxSize(250, 260),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      maps_(maps), document_(document), drafts_(document.getMap().towns())
{
    list_ = new wxListBox(this, LIST_ID, wxDefaultPosition, wxSize(240, 80));
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(new wxButton(this, ADD_ID, "Add"));
    remove_ = new wxButton(this, REMOVE_ID, "Remove");
    buttonRow->Add(remove_);

    // Town names are UTF-8 text like every name of the map: no character filter.
    auto* nameBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Name / ID");
    name_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(190, 20), 0,
                           wxDefaultValidator, "name");
    id_ = numberField(this, "id", 40);
    // Never typed into, yet still read: shownId takes the current town from it.
    id_->Disable();
    nameBox->Add(name_, 3, wxEXPAND);
    nameBox->Add(id_, 1, wxEXPAND);

    auto* templeBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Temple Position");
    const char* names[] = {"temple_x", "temple_y", "temple_z"};
    for (size_t i = 0; i < temple_.size(); ++i) {
        // The third field, z, is narrower and gets half the share of the spare width that x and y
        // get.
        const bool floor = i == 2;
        temple_[i] = numberField(this, names[i], floor ? 35 : 60);
        templeBox->Add(temple_[i], floor ? 1 : 2, wxEXPAND);
    }
    select_ = new wxButton(this, SELECT_ID, "Select");
    select_->Disable();
    templeBox->Add(select_);

    auto* okRow = new wxBoxSizer(wxHORIZONTAL);
    okRow->Add(new wxButton(this, wxID_OK, "OK"));
    okRow->Add(new wxButton(this, wxID_CANCEL, "Cancel"));

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(list_, 1, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, BORDER);
    layout->Add(buttonRow, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT, BORDER);
    layout->Add(nameBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, BORDER);
    layout->Add(templeBox, 0, wxEXPAND | wxALL, BORDER);
    layout->Add(okRow, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, BORDER);
    SetSizerAndFit(layout);

    Bind(wxEVT_LISTBOX, &EditTownsDialog::onListSelection, this, LIST_ID);
    Bind(wxEVT_BUTTON, &EditTownsDialog::onAdd, this, ADD_ID);
    Bind(wxEVT_BUTTON, &EditTownsDialog::onRemove, this, REMOVE_ID);
    Bind(wxEVT_BUTTON, &EditTownsDialog::onOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &EditTownsDialog::onCancel, this, wxID_CANCEL);
    // The id field is still empty, so no town is remembered and refill shows position 0. On a map
    // without towns that position is invalid, and the fields are disabled.
    refill(true);
}

std::optional<uint32_t> EditTownsDialog::shownId() const
{
    const std::string text = id_->GetValue().utf8_string();
    uint32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be a number and that number must belong to a draft. An empty field gives
    // a parse error, and "12x" stops before the end; both yield no id.
    if (error != std::errc() || end != text.data() + text.size() || !drafts_.indexOf(id)) {
        return std::nullopt;
    }
    return id;
}

void EditTownsDialog::leaveShownTown(bool reselect)
{
    // With no shown town there is nothing to save to, as on opening or just after a removal.
    const auto id = shownId();
    if (!id) {
        return;
    }
    TownDraft& town = *drafts_.find(*id);
    town.templeX = stringToInt(temple_[0]->GetValue().utf8_string());
    town.templeY = stringToInt(temple_[1]->GetValue().utf8_string());
    town.templeZ = stringToInt(temple_[2]->GetValue().utf8_string());
    const std::string name = name_->GetValue().utf8_string();
    // The list shows names only, so changed coordinates need no refill. The new name is stored
    // first because refill reads the lines from the drafts.
    if (name != town.name) {
        town.name = name;
        refill(reselect);
    }
}

void EditTownsDialog::refill(bool reselect)
{
    // Without reselect no line is left selected, and the caller is expected to show a town next.
    const auto remembered = reselect ? shownId() : std::nullopt;
    list_->Clear();
    for (const TownDraft& town : drafts_.towns()) {
        list_->Append(wxString::FromUTF8(town.name));
    }
    remove_->Enable(!drafts_.empty());
    select_->Disable();
    if (!reselect) {
        return;
    }
    if (remembered) {
        // The index surely exists, since shownId returns only ids found in the drafts. Selecting
        // from code sends no list event, so showTown is not entered from here.
        list_->SetSelection(static_cast<int>(*drafts_.indexOf(*remembered)));
    } else {
        showTown(0);
    }
}

void EditTownsDialog::showTown(int index)
{
    // Must come before the fields are overwritten, or the edits of the town being left would be
    // lost. A rename here may rebuild the list but does not reorder the drafts, so index still
    // points at the same town.
    leaveShownTown(false);
    const auto& towns = drafts_.towns();
    const bool valid = index >= 0 && static_cast<size_t>(index) < towns.size();
    enableFields(valid);
    if (valid) {
        const TownDraft& town = towns[static_cast<size_t>(index)];
        // ChangeValue, unlike SetValue, sends no text event.
        name_->ChangeValue(wxString::FromUTF8(town.name));
        id_->ChangeValue(wxString::Format("%lu", static_cast<unsigned long>(town.id)));
        temple_[0]->ChangeValue(wxString::Format("%d", town.templeX));
        temple_[1]->ChangeValue(wxString::Format("%d", town.templeY));
        temple_[2]->ChangeValue(wxString::Format("%d", town.templeZ));
        // Needed even after a click on the list, because saving a changed name has just cleared
        // and refilled it.
        list_->SetSelection(index);
    }
    Refresh();
}

void EditTownsDialog::enableFields(bool enable)
{
    name_->Enable(enable);
    for (wxTextCtrl* field : temple_) {
        field->Enable(enable);
    }
    select_->Disable();
}

void EditTownsDialog::tell(const std::string& message)
{
    wxGenericMessageDialog box(this, wxString::FromUTF8(message), "Error", wxOK);
    box.ShowModal();
}

void EditTownsDialog::onListSelection(wxCommandEvent& event)
{
    showTown(event.GetSelection());
}

void EditTownsDialog::onAdd(wxCommandEvent&)
{
    // The id field still names the town shown before, so its unsaved edits are kept when showTown
    // runs below. The new draft is taken to be the last one.
    drafts_.add();
    refill(false);
    showTown(static_cast<int>(drafts_.towns().size()) - 1);
}

void EditTownsDialog::onRemove(wxCommandEvent&)
{
    const auto id = shownId();
    if (!id) {
        return;
    }
    // An empty text means the town may go. The map's houses are consulted before the draft is
    // touched, so a refusal changes nothing.
    const std::string refusal = TownDrafts::removalRefusal(*id, document_.getMap().houses());
    if (!refusal.empty()) {
        tell(refusal);
        return;
    }
    // Read before the removal, after which the id would no longer be found.
    const int index = static_cast<int>(*drafts_.indexOf(*id));
    drafts_.remove(*id);
    // The id field still holds the removed id. shownId rejects it from now on, so the save at the
    // start of showTown writes nowhere.
    refill(false);
    // Removing position 2 shows position 1; removing position 0 passes -1, which disables the
    // fields.
    showTown(index - 1);
}

void EditTownsDialog::onOk(wxCommandEvent&)
{
    if (!Validate() || !TransferDataFromWindow()) {
        return;
    }
    // The fields of the shown town have not reached its draft yet, and the check below looks only
    // at drafts. Reselecting keeps the town's line marked if a fault leaves the dialog open.
    leaveShownTown(true);
    Map& map = document_.getMap();
    const std::string fault = drafts_.firstFault(map.getWidth(), map.getHeight());
    if (!fault.empty()) {
        tell(fault);
        // The drafts stay as edited, so the user can correct the fault and press OK again.
        return;
    }
    // Titles and pages are refreshed only when applyTo reports true.
    if (drafts_.applyTo(map)) {
        maps_.updateTitles();
        // The house pages list the towns.
        maps_.retellCurrentMap();
    }
    EndModal(1);
}

void EditTownsDialog::onCancel(wxCommandEvent&)
{
    // The drafts vanish with the dialog and the map was never written.
    EndModal(0);
}
