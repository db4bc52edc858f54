#pragma once
// Finds a brush that a palette can show: the brushes of the registry by name,
// then the RAW brushes of the item types. Accepting ends the dialog with 1,
// with or without a brush; Cancel leaves none.
#include "gui/find_dialog.h"

class FindBrushDialog : public FindDialog {
public:
    FindBrushDialog(wxWindow* parent, const std::string& title);

private:
    void refreshResults() override;
    void acceptListChoice() override;
    void acceptInput() override;
};
