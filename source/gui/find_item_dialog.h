#pragma once
// Finds an item type by the name of its RAW brush, optionally among the types
// an item filter lets pass. Accepting ends the dialog with the item id (0
// when nothing was found); Cancel leaves none and 0.
#include "gui/core/find_dialog_matches.h"
#include "gui/find_dialog.h"

class FindItemDialog : public FindDialog {
public:
    FindItemDialog(wxWindow* parent, const std::string& title);

    // Set after construction; the list follows at its next refresh.
    void setItemFilter(ItemTypeFilter filter) { filter_ = std::move(filter); }

private:
    void refreshResults() override;
    void acceptListChoice() override;
    void acceptInput() override;
    void accept(Brush* brush);

    ItemTypeFilter filter_;
};
