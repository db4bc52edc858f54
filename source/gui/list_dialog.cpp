/*
 * Shows lines or one long text in a resizable modal dialog. Each function gets its frame from
 * newDialog, fills a vertical sizer and passes both to showAndDestroy, which blocks until the user
 * closes the window.
 */
#include "gui/list_dialog.h"

#include "shell/core/list_dialog_rows.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

wxDialog* newDialog(wxWindow* parent, const std::string& title)
{
    return new wxDialog(parent, wxID_ANY, wxString::FromUTF8(title), wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
}

// Takes over both arguments: the dialog owns the sizer from here on, and closing a modal dialog
// merely hides it, so Destroy has to free it. Callers must not touch the dialog afterwards.
void showAndDestroy(wxDialog* dialog, wxSizer* sizer)
{
    dialog->SetSizerAndFit(sizer);
    dialog->ShowModal();
    dialog->Destroy();
}

} // namespace

void showListDialogWithParent(wxWindow* parent, const std::string& title, const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        return;
    }
    wxDialog* dialog = newDialog(parent, title);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* list = new wxListBox(dialog, wxID_ANY, wxDefaultPosition, wxSize(500, 300), 0, nullptr, wxLB_SINGLE);
    for (const std::string& row : listDialogRows(lines)) {
        list->Append(wxString::FromUTF8(row));
    }
    // The fit in showAndDestroy works from minimum sizes, so this keeps the list from starting out
    // smaller.
    list->SetMinSize(wxSize(500, 300));
    sizer->Add(list, 1, wxEXPAND | wxALL, 5);
    sizer->Add(new wxButton(dialog, wxID_OK, "OK"), 0, wxALIGN_CENTER | wxALL, 5);
    showAndDestroy(dialog, sizer);
}

void showTextDialogWithParent(wxWindow* parent, const std::string& title, const std::string& text)
{
    wxDialog* dialog = newDialog(parent, title);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* textControl = new wxTextCtrl(dialog, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition,
                                       wxSize(400, 550), wxTE_MULTILINE | wxTE_READONLY);
    textControl->SetMinSize(wxSize(400, 550));
    sizer->Add(textControl, 1, wxEXPAND | wxALL, 5);
    // The Cancel id, not the label, is what lets Escape press this button.
    sizer->Add(new wxButton(dialog, wxID_CANCEL, "OK"), 0, wxALIGN_CENTER | wxALL, 5);
    showAndDestroy(dialog, sizer);
}
