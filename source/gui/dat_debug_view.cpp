/*
 * Shows sprites in a virtual list that asks for each row's height and picture as it comes into
 * view. The constructor takes the sprite pointers once, and a row number is both the index into
 * them and the label drawn.
 */
#include "gui/dat_debug_view.h"

#include "files/sprite.h"
#include "gui/core/dat_debug_rows.h"
#include "gui/wx_drawing_context.h"

#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {
constexpr int rowHeight = 32;
}

DatDebugViewListBox::DatDebugViewListBox(wxWindow* parent, const SpriteStore& sprites)
    : wxVListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLB_SINGLE), rows_(datDebugRows(sprites))
{
    // The count must match rows_, since OnDrawItem indexes it without a check.
    SetItemCount(rows_.size());
}

void DatDebugViewListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const
{
    WxDrawingContext context(dc);
    rows_[row]->drawTo(context, SPRITE_SIZE_32x32, rect.GetX(), rect.GetY());
    dc.SetTextForeground(IsSelected(row) ? wxColour(255, 255, 255) : wxColour(0, 0, 0));
    // Starting 40 pixels in, the number clears the 32-pixel icon by 8.
    dc.DrawText(wxString::Format("%u", static_cast<unsigned>(row)), rect.GetX() + 40, rect.GetY() + 6);
}

wxCoord DatDebugViewListBox::OnMeasureItem(size_t) const
{
    return rowHeight;
}

DatDebugView::DatDebugView(wxWindow* parent, const SpriteStore& sprites)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Typing in the field and double clicks on rows change nothing: the list
    // is for looking only.
    filter_ = new wxTextCtrl(this, wxID_ANY);
    sizer->Add(filter_, 0, wxEXPAND);
    list_ = new DatDebugViewListBox(this, sprites);
    list_->SetMinSize(wxSize(470, 400));
    sizer->Add(list_, 1, wxEXPAND | wxALL, 2);
    SetSizerAndFit(sizer);
    filter_->SetFocus();
}
