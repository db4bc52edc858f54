#pragma once
// Reaching a dialog's controls as a user does: a text field by its window
// name, a button clicked by its id.
class wxDialog;
class wxTextCtrl;

wxTextCtrl& field(wxDialog& dialog, const char* name);
// The button's click, handled before this returns.
void click(wxDialog& dialog, int buttonId);
