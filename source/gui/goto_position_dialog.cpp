#include "gui/goto_position_dialog.h"

#include "editing/map_document.h"
#include "gui/core/goto_position_fields.h"
#include "gui/number_text_ctrl.h"
#include "shell/core/workbench.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace {

constexpr int BORDER = 20;

} // namespace

GotoPositionDialog::GotoPositionDialog(wxWindow* parent, const MapDocument& document)
    : wxDialog(parent, wxID_ANY, "Goto Position", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    const Map& map = document.getMap();
    const auto fields = gotoPositionFields(map.getWidth(), map.getHeight());
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (size_t i = 0; i < fields.size(); ++i) {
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
    fields_[0]->SelectAll();

    Bind(wxEVT_BUTTON, &GotoPositionDialog::onOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &GotoPositionDialog::onCancel, this, wxID_CANCEL);
}

void GotoPositionDialog::centreOnTypedPosition()
{
    workbench().setScreenCenterPosition(fields_[0]->GetIntValue(), fields_[1]->GetIntValue(),
                                        fields_[2]->GetIntValue());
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
        moveFocus(!event.ShiftDown());
        return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // An unfinished position (x or y still 0) closes without moving.
        if (fields_[0]->GetIntValue() != 0 && fields_[1]->GetIntValue() != 0) {
            centreOnTypedPosition();
        }
        EndModal(1);
        return;
    default:
        event.Skip();
    }
}

void GotoPositionDialog::moveFocus(bool forward)
{
    wxWindow* focused = FindFocus();
    if (!focused || wxGetTopLevelParent(focused) != this) {
        return;
    }
    focused->Navigate(forward ? wxNavigationKeyEvent::IsForward : wxNavigationKeyEvent::IsBackward);
    if (auto* field = dynamic_cast<NumberTextCtrl*>(FindFocus())) {
        field->SelectAll();
    }
}
