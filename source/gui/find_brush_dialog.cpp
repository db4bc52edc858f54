/*
 * Lists the brushes whose names match the typed text and hands the chosen one back through
 * resultBrush_. The base dialog calls the three overrides here: one after a typing pause, one on a
 * double click, one on Enter or OK. The last can end the dialog with a null brush, so callers must
 * test the result.
 */
#include "gui/find_brush_dialog.h"

#include "editing/brush_registry.h"
#include "gui/core/find_dialog_matches.h"
#include "gui/find_dialog_list_box.h"

namespace {

// The registry's brushes first, then the item types' RAW brushes.
std::vector<Brush*> brushesFor(const std::string& text)
{
    std::vector<Brush*> found = matchingBrushes(brushRegistry(), text);
    const std::vector<Brush*> items = matchingItemBrushes(brushRegistry(), text, nullptr);
    found.insert(found.end(), items.begin(), items.end());
    return found;
}

} // namespace

FindBrushDialog::FindBrushDialog(wxWindow* parent, const std::string& title) : FindDialog(parent, title)
{
    // The first fill happens here because refreshResults is still pure virtual while the base
    // constructor runs.
    refreshResults();
}

void FindBrushDialog::refreshResults()
{
    const std::string text = searchText();
    if (!isSearchableFindText(text)) {
        list_->showPrompt();
        return;
    }
    list_->showBrushes(brushesFor(text));
}

void FindBrushDialog::acceptListChoice()
{
    // A double click on a message row gives no brush and leaves the dialog open.
    if (Brush* brush = list_->getSelectedBrush()) {
        resultBrush_ = brush;
        EndModal(1);
    }
}

void FindBrushDialog::acceptInput()
{
    // On a message row this selects row 0 too, but getSelectedBrush still gives null there, which
    // leads to the direct search below.
    selectFirstRowIfNone();
    resultBrush_ = list_->getSelectedBrush();
    if (!resultBrush_) {
        // A message row: the typed text is searched at once.
        const std::vector<Brush*> found = brushesFor(searchText());
        resultBrush_ = found.empty() ? nullptr : found.front();
    }
    EndModal(1);
}
