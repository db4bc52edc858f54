/*
 * Lists a brush group in a virtual list box that owns no item data: a row number is an index into
 * the group's brushes, for drawing as well as for selecting. The selection lives in the list box
 * itself and is turned into a brush on request.
 */
#include "gui/brush_list_box.h"

#include "editing/tileset.h"
#include "gui/brush_row.h"
#include "gui/canvas_key_forwarding.h"
#include "gui/core/brush_list_keys.h"
#include "model/settings.h"

#include <algorithm>

BrushListBox::BrushListBox(wxWindow* parent, const TilesetGroup& group)
    : wxVListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "wxVListBox"), BrushBox(group)
{
    // The count is taken once, while rows are drawn straight from the group, so the group must not
    // shrink as long as the list exists.
    SetItemCount(group.brushes.size());
    Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) {
        if (brushListKeepsKey(event.GetKeyCode(), settings().getBoolean(SettingId::LISTBOX_EATS_ALL_EVENTS))) {
            // Skipping leaves the key to the list's own navigation; without it the list never sees
            // the key.
            event.Skip();
        } else {
            forwardKeyToCurrentCanvas(event);
        }
    });
}

void BrushListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const
{
    drawBrushRow(dc, rect, *group_.brushes[row], IsSelected(row));
}

wxCoord BrushListBox::OnMeasureItem(size_t) const
{
    return 32;
}

void BrushListBox::selectFirstBrush()
{
    if (group_.brushes.empty()) {
        return;
    }
    SetSelection(0);
    ScrollRows(-1);
}

Brush* BrushListBox::getSelectedBrush() const
{
    if (group_.brushes.empty()) {
        return nullptr;
    }
    const int row = GetSelection();
    // With no row selected the first brush stands in, so none is returned just for an empty group.
    return row == wxNOT_FOUND ? group_.brushes.front() : group_.brushes[std::size_t(row)];
}

bool BrushListBox::selectBrush(const Brush* brush)
{
    const auto found = std::find(group_.brushes.begin(), group_.brushes.end(), brush);
    if (!brush || found == group_.brushes.end()) {
        return false;
    }
    SetSelection(int(found - group_.brushes.begin()));
    return true;
}
