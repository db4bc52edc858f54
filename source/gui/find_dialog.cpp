/*
 * Builds the field, the list and the buttons, and routes what the user does to three functions
 * that a subclass supplies. Typing restarts a one-shot timer whose expiry refreshes the list,
 * Enter and OK accept the input, and a double click accepts a row. The field hands four navigation
 * keys to the list, so the focus can stay in the field while the selection moves. The constructor
 * leaves the first fill of the list to the subclass.
 */
#include "gui/find_dialog.h"

#include "gui/core/find_dialog_matches.h"
#include "gui/core/find_list_navigation.h"
#include "gui/find_dialog_list_box.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <optional>

namespace {

constexpr int refreshDelayMilliseconds = 800;

// No value means the key is not one for the list, and the field handles it itself.
std::optional<FindListKey> listKeyOf(int keyCode)
{
    switch (keyCode) {
    case WXK_UP:
        return FindListKey::Up;
    case WXK_DOWN:
        return FindListKey::Down;
    case WXK_PAGEUP:
        return FindListKey::PageUp;
    case WXK_PAGEDOWN:
        return FindListKey::PageDown;
    default:
        return std::nullopt;
    }
}

} // namespace

// The text field: the keys that move through the list go to the list.
class FindDialog::customTextCtrl : public wxTextCtrl {
public:
    // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and Enter would not
    // reach acceptInput from it.
    customTextCtrl(wxWindow* parent, FindDialogListBox& list)
        : wxTextCtrl(parent, TEXT_ID, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER), list_(list)
    {
        Bind(wxEVT_KEY_DOWN, &customTextCtrl::onKeyDown, this);
    }

private:
    void onKeyDown(wxKeyEvent& event)
    {
        const std::optional<FindListKey> key = listKeyOf(event.GetKeyCode());
        if (!key) {
            // Skipping passes the key on to the text control; without it ordinary typing would be
            // swallowed.
            event.Skip();
            return;
        }
        const int row = movedFindSelection(list_.GetSelection(), int(list_.GetItemCount()), *key,
                                           list_.GetClientSize().y);
        // A negative row means there is nothing to select, so the list keeps its state.
        if (row >= 0) {
            list_.SetSelection(row);
        }
    }

    FindDialogListBox& list_;
};

FindDialog::FindDialog(wxWindow* parent, const std::string& title)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(title), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      refreshTimer_(this)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The list is created before the field, whose constructor takes a reference to it; the sizer
    // still places the field on top.
    list_ = new FindDialogListBox(this, LIST_ID);
    list_->SetMinSize(wxSize(470, 400));
    textField_ = new customTextCtrl(this, *list_);
    sizer->Add(textField_, 0, wxEXPAND);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 2);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 1, wxEXPAND);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 1, wxEXPAND);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(sizer);

    textField_->Bind(wxEVT_TEXT, &FindDialog::onTextChange, this);
    textField_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { acceptInput(); });
    // The event is not skipped, so wxDialog does not close with wxID_OK and the subclass picks the
    // result code. Cancel has no handler here and keeps the stock behaviour.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { acceptInput(); }, wxID_OK);
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { acceptListChoice(); });
    Bind(wxEVT_TIMER, &FindDialog::onTimer, this);
    textField_->SetFocus();
}

FindDialog::~FindDialog()
{
    // Stopped first, so that no refresh can be called on a dialog that is being destroyed.
    refreshTimer_.Stop();
}

std::string FindDialog::searchText() const
{
    return normaliseFindText(textField_->GetValue().utf8_string());
}

void FindDialog::selectFirstRowIfNone()
{
    if (list_->GetItemCount() > 0 && list_->GetSelection() == wxNOT_FOUND) {
        list_->SetSelection(0);
    }
}

int FindDialog::refreshDelay() const
{
    return refreshDelayMilliseconds;
}

void FindDialog::onTextChange(wxCommandEvent&)
{
    // Starting a running timer begins its wait anew. Changes at 0, 500 and 700 ms give a single
    // refresh, at 1500 ms.
    refreshTimer_.StartOnce(refreshDelayMilliseconds);
}

void FindDialog::onTimer(wxTimerEvent&)
{
    refreshResults();
}
