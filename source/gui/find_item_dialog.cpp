/*
 * Searches the RAW brushes of item types, narrowed by filter_, and answers with both a brush and
 * its item id. Double click, Enter and OK all meet in accept, which stores the two results before
 * it closes the dialog.
 */
#include "gui/find_item_dialog.h"

#include "editing/brush_registry.h"
#include "gui/find_dialog_list_box.h"

FindItemDialog::FindItemDialog(wxWindow* parent, const std::string& title) : FindDialog(parent, title)
{
    // This runs before a caller can set a filter, so filter_ is still empty here.
    refreshResults();
}

void FindItemDialog::refreshResults()
{
    const std::string text = searchText();
    if (!isSearchableFindText(text)) {
        list_->showPrompt();
        return;
    }
    list_->showBrushes(matchingItemBrushes(brushRegistry(), text, filter_));
}

void FindItemDialog::acceptListChoice()
{
    if (Brush* brush = list_->getSelectedBrush()) {
        accept(brush);
    }
}

void FindItemDialog::acceptInput()
{
    selectFirstRowIfNone();
    Brush* brush = list_->getSelectedBrush();
    if (!brush) {
        // A message row: the typed text is searched at once.
        const std::vector<Brush*> found = matchingItemBrushes(brushRegistry(), searchText(), filter_);
        brush = found.empty() ? nullptr : found.front();
    }
    accept(brush);
}

void FindItemDialog::accept(Brush* brush)
{
    resultBrush_ = brush;
    // The brush is null when acceptInput found no match, so itemIdOfBrush has to cope with null.
    resultId_ = itemIdOfBrush(brush);
    EndModal(resultId_);
}
