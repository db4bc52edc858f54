/*
 * Offers three number fields limited by the map's size and centres the current view on what they
 * hold. The fields send their key presses to onFieldKey, which takes Tab, Space and Enter for the
 * dialog and leaves the rest to the field. OK centres in every case, while Enter in a field first
 * checks that x and y are set. Both close with 1, Cancel with 0.
 */
#include "gui/goto_position_dialog.h"

#include "editing/map_document.h"
#include "gui/core/goto_position_fields.h"
#include "gui/number_text_ctrl.h"
#include "shell/core/open_maps.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int BORDER = 20;

} // namespace

GotoPositionDialog::GotoPositionDialog(wxWindow* parent, OpenMaps& maps, const MapDocument& document)
    : wxDialog(parent, wxID_ANY, "Goto Position", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      maps_(maps)
{
    const Map& map = document.getMap();
    // One index serves this list and fields_, so the entries must come in the order x, y, floor
    // and number no more than three.
    const auto fields = gotoPositionFields(map.getWidth(), map.getHeight());
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (size_t i = 0; i < fields.size(); ++i) {
        // The floor needs fewer digits, so its field starts narrower (40 against 70) and takes
        // half the share of spare width.
        const bool floor = i == 2;
        fields_[i] = new NumberTextCtrl(this, fields[i].maximum, fields[i].name, wxSize(floor ? 40 : 70, -1));
        fields_[i]->setIntValue(fields[i].initial);
        fields_[i]->Bind(wxEVT_KEY_DOWN, &GotoPositionDialog::onFieldKey, this);
        row->Add(fields_[i], floor ? 1 : 2, wxEXPAND);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(row, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, BORDER);
    layout->Add(buttons, 0, wxALIGN_CENTER | wxALL, BORDER);
    SetSizerAndFit(layout);
    // With the text selected, the first digit typed replaces the initial x.
    fields_[0]->SelectAll();

    Bind(wxEVT_BUTTON, &GotoPositionDialog::onOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &GotoPositionDialog::onCancel, this, wxID_CANCEL);
}

void GotoPositionDialog::centreOnTypedPosition()
{
    maps_.setScreenCenterPosition(fields_[0]->GetIntValue(), fields_[1]->GetIntValue(), fields_[2]->GetIntValue());
}

void GotoPositionDialog::onOk(wxCommandEvent&)
{
    centreOnTypedPosition();
    EndModal(1);
}

void GotoPositionDialog::onCancel(wxCommandEvent&)
{
    EndModal(0);
}

void GotoPositionDialog::onFieldKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_TAB:
    case WXK_SPACE:
        // The handler is bound to the fields alone, so the event's object is a window. The event
        // is not skipped, so Space enters no character.
        moveFocus(*static_cast<wxWindow*>(event.GetEventObject()), !event.ShiftDown());
        return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // An unfinished position (x or y still 0) closes without moving.
        if (fields_[0]->GetIntValue() != 0 && fields_[1]->GetIntValue() != 0) {
            centreOnTypedPosition();
        }
        // The result is 1 whether or not the view moved.
        EndModal(1);
        return;
    default:
        event.Skip();
    }
}

void GotoPositionDialog::moveFocus(wxWindow& from, bool forward)
{
    // The dialog's own order (the fields, then the buttons), so that the
    // key moves from the field it reached whatever the window system says.
    std::vector<wxWindow*> order;
    for (wxWindow* child : GetChildren()) {
        // Children that cannot take the focus now are left out, so a step does not end on one of
        // them.
        if (child->IsShownOnScreen() && child->IsEnabled() && child->AcceptsFocus()) {
            order.push_back(child);
        }
    }
    const auto at = std::find(order.begin(), order.end(), &from);
    // The focus stays put when the starting window is not in the order. Past this point the order
    // has at least one entry, so the remainder below is defined.
    if (at == order.end()) {
        return;
    }
    const size_t index = static_cast<size_t>(at - order.begin());
    // Going back adds size - 1 instead of subtracting 1, which would wrap below zero in an
    // unsigned type. With three fields and two buttons, back from 0 gives (0 + 4) % 5 = 4, and
    // forward from 4 gives (4 + 1) % 5 = 0.
    wxWindow* next = order[(index + (forward ? 1 : order.size() - 1)) % order.size()];
    next->SetFocus();
    // The cast gives null for a button, which has no text to select.
    if (auto* field = dynamic_cast<NumberTextCtrl*>(next)) {
        field->SelectAll();
    }
}
