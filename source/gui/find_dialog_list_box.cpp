/*
 * Shows one of three contents, told apart by two flags: the prompt, the no-matches message or the
 * brushes found. A message counts as one list item although brushes_ is empty, so a row number is
 * an index into brushes_ only while showsBrushes() is true. Both drawing and reading the selection
 * test that first.
 */
#include "gui/find_dialog_list_box.h"

#include "gui/brush_row.h"

#include <wx/dc.h>

namespace {

constexpr int rowHeight = 32;
constexpr int textLeft = 40;
constexpr int textTop = 6;

} // namespace

FindDialogListBox::FindDialogListBox(wxWindow* parent, wxWindowID id)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxLB_SINGLE)
{
    showPrompt();
}

void FindDialogListBox::showPrompt()
{
    brushes_.clear();
    prompt_ = true;
    noMatches_ = false;
    SetItemCount(1);
    Refresh();
}

void FindDialogListBox::showBrushes(std::vector<Brush*> brushes)
{
    // The brushes are replaced before the item count changes, so the count never promises rows
    // that are not there yet.
    brushes_ = std::move(brushes);
    prompt_ = false;
    noMatches_ = brushes_.empty();
    SetItemCount(noMatches_ ? 1 : brushes_.size());
    if (!noMatches_) {
        SetSelection(0);
    }
    Refresh();
}

Brush* FindDialogListBox::getSelectedBrush() const
{
    const int row = GetSelection();
    // The message row can be selected like any other, so a valid row number alone does not prove
    // that there is a brush.
    if (!showsBrushes() || row == wxNOT_FOUND || std::size_t(row) >= brushes_.size()) {
        return nullptr;
    }
    return brushes_[std::size_t(row)];
}

void FindDialogListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const
{
    if (!showsBrushes()) {
        dc.SetTextForeground(GetForegroundColour());
        dc.DrawText(prompt_ ? "Please enter your search string (minimum 2 characters)" : "No matches for your search.",
                    rect.GetX() + textLeft, rect.GetY() + textTop);
        return;
    }
    // The item count equals brushes_.size() in this state, which keeps the row within range.
    drawBrushRow(dc, rect, *brushes_[row], IsSelected(row));
}

wxCoord FindDialogListBox::OnMeasureItem(size_t) const
{
    return rowHeight;
}
