#include "gui/brush_list_box.h"

#include "editing/brush.h"
#include "editing/tileset.h"
#include "files/sprite.h"
#include "files/sprite_store.h"
#include "gui/wx_drawing_context.h"
#include "shell/core/workbench.h"

#include <wx/dc.h>

#include <algorithm>

BrushListBox::BrushListBox(wxWindow* parent, const TilesetGroup& group)
    : wxVListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "wxVListBox"), BrushBox(group)
{
    SetItemCount(group.brushes.size());
}

void BrushListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const
{
    const Brush* brush = group_.brushes[row];
    if (Sprite* sprite = workbench().spriteStore().getSprite(brush->getLookId())) {
        WxDrawingContext context(dc);
        sprite->drawTo(context, SPRITE_SIZE_32x32, rect.GetX(), rect.GetY());
    }
    dc.SetTextForeground(IsSelected(row) ? wxColour(255, 255, 255) : wxColour(0, 0, 0));
    dc.DrawText(wxString::FromUTF8(brush->getName()), rect.GetX() + 40, rect.GetY() + 6);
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
