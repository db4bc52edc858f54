/*
 * Controls are found with FindWindow and narrowed by dynamic_cast, so one of the wrong type counts
 * as missing; a click is a button event processed directly, without mouse input.
 */
#include "dialog_controls.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

wxTextCtrl& field(wxDialog& dialog, const char* name)
{
    auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(name));
    EXPECT_NE(text, nullptr) << name;
    return *text;
}

void click(wxDialog& dialog, int buttonId)
{
    auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(buttonId));
    ASSERT_NE(button, nullptr) << buttonId;
    wxCommandEvent event(wxEVT_BUTTON, buttonId);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}
