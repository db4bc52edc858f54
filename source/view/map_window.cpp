/*
 * Lays out a canvas with two scroll bars and a mode button, and keeps the view's position in the
 * bars' thumbs instead of in fields of its own. Fitting sets the bars' ranges from the map's size;
 * scrolling, by an event or by a call, then moves the thumbs and refreshes the minimap. Scroll
 * events from both bars travel up to the panel, where one handler tells them apart by id.
 */
#include "view/map_window.h"

#include "shell/core/map_view_geometry.h"
#include "shell/core/workbench.h"
#include "view/map_canvas.h"
#include "view/map_scroll_bar.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

// Steps in map pixels: with tiles of 32 pixels a line is three tiles and a page fifteen.
constexpr int LINE_SCROLL = 96;
constexpr int PAGE_SCROLL = 480;

} // namespace

MapWindow::MapWindow(wxWindow* parent)
    : wxPanel(parent, MAP_WINDOW_ID, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel")
{
    // The canvas comes first because both bars are given its pointer to forward their input to.
    canvas_ = new MapCanvas(this);
    horizontal_ = new MapScrollBar(this, MAP_HORIZONTAL_SCROLLBAR_ID, wxSB_HORIZONTAL, canvas_);
    vertical_ = new MapScrollBar(this, MAP_VERTICAL_SCROLLBAR_ID, wxSB_VERTICAL, canvas_);
    modeButton_ = new wxButton(this, MAP_MODE_BUTTON_ID, wxString(), wxDefaultPosition, wxSize(20, 20),
                               wxTAB_TRAVERSAL | wxNO_BORDER, wxDefaultValidator, "panel");

    auto* sizer = new wxFlexGridSizer(2, 2, 0, 0);
    // Only the first row and column grow, so spare space goes to the canvas while the bars keep
    // their thickness and the button its corner.
    sizer->AddGrowableRow(0);
    sizer->AddGrowableCol(0);
    sizer->Add(canvas_, 1, wxEXPAND);
    sizer->Add(vertical_, 1, wxEXPAND);
    sizer->Add(horizontal_, 1, wxEXPAND);
    sizer->Add(modeButton_, 1);
    SetSizer(sizer);

    Bind(wxEVT_SIZE, &MapWindow::onSize, this);
    for (int id : {MAP_HORIZONTAL_SCROLLBAR_ID, MAP_VERTICAL_SCROLLBAR_ID}) {
        Bind(wxEVT_SCROLL_LINEUP, &MapWindow::onScroll, this, id);
        Bind(wxEVT_SCROLL_LINEDOWN, &MapWindow::onScroll, this, id);
        Bind(wxEVT_SCROLL_PAGEUP, &MapWindow::onScroll, this, id);
        Bind(wxEVT_SCROLL_PAGEDOWN, &MapWindow::onScroll, this, id);
        Bind(wxEVT_SCROLL_TOP, &MapWindow::onScroll, this, id);
        Bind(wxEVT_SCROLL_BOTTOM, &MapWindow::onScroll, this, id);
        Bind(wxEVT_SCROLL_THUMBTRACK, &MapWindow::onScroll, this, id);
    }
    modeButton_->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { workbench().brush().toggleEditMode(); });
}

void MapWindow::fitScrollbars(int mapWidthPixels, int mapHeightPixels)
{
    if (mapWidthPixels == 0 || mapHeightPixels == 0) {
        return;
    }
    const wxSize canvas = canvas_->GetClientSize();
    const ScrollBarFit across = fitScrollBar(mapWidthPixels, canvas.x);
    const ScrollBarFit down = fitScrollBar(mapHeightPixels, canvas.y);
    horizontal_->SetScrollbar(across.position, across.thumbSize, across.range, across.pageSize);
    vertical_->SetScrollbar(down.position, down.thumbSize, down.range, down.pageSize);
    // The view moved: what the canvas shows must follow, even when it was
    // painted once already for the old position.
    canvas_->Refresh(false);
}

void MapWindow::scrollBy(int dx, int dy)
{
    // The step is relative to the present thumb: from 960, a dx of -96 asks for 864.
    horizontal_->SetThumbPosition(horizontal_->GetThumbPosition() + dx);
    vertical_->SetThumbPosition(vertical_->GetThumbPosition() + dy);
    workbench().minimap().refresh(false);
}

void MapWindow::scrollTo(int x, int y, bool centred)
{
    if (centred) {
        const wxSize canvas = canvas_->GetClientSize();
        // From here on x and y are the top-left corner that puts the wanted point in the middle of
        // the canvas at its present zoom.
        x = centredScrollPosition(x, canvas.x, canvas_->getZoom());
        y = centredScrollPosition(y, canvas.y, canvas_->getZoom());
    }
    horizontal_->SetThumbPosition(x);
    vertical_->SetThumbPosition(y);
    workbench().minimap().refresh(false);
}

void MapWindow::setScreenCenterPosition(int x, int y, int z)
{
    if (x == 0 && y == 0 && z == 0) {
        return;
    }
    const int shift = floorShift(z);
    // Tile 100, 50 becomes pixel 3200, 1600, and the floor's shift is added to both axes alike.
    scrollTo(x * TILE_PIXELS + shift, y * TILE_PIXELS + shift, true);
    canvas_->changeFloor(z);
}

wxPoint MapWindow::getScrollPosition() const
{
    return {horizontal_->GetThumbPosition(), vertical_->GetThumbPosition()};
}

void MapWindow::onSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    // A bar with a range of 0 counts as 1, which keeps the thumb size below from being divided by
    // zero.
    const int across = std::max(horizontal_->GetRange(), 1);
    const int down = std::max(vertical_->GetRange(), 1);
    horizontal_->SetScrollbar(horizontal_->GetThumbPosition(), size.x / across, across, LINE_SCROLL);
    vertical_->SetScrollbar(vertical_->GetThumbPosition(), size.y / down, down, LINE_SCROLL);
    // Skipped so that the toolkit's own size handling still lays out the children.
    event.Skip();
}

void MapWindow::onScroll(wxScrollEvent& event)
{
    const bool horizontal = event.GetId() == MAP_HORIZONTAL_SCROLLBAR_ID;
    // Stays 0 for top, bottom and thumb dragging, where the thumb is already in its new place.
    int delta = 0;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLL_LINEUP) {
        delta = -LINE_SCROLL;
    } else if (type == wxEVT_SCROLL_LINEDOWN) {
        delta = LINE_SCROLL;
    } else if (type == wxEVT_SCROLL_PAGEUP) {
        delta = -PAGE_SCROLL;
    } else if (type == wxEVT_SCROLL_PAGEDOWN) {
        delta = PAGE_SCROLL;
    }
    if (delta != 0) {
        scrollBy(horizontal ? delta : 0, horizontal ? 0 : delta);
    } else {
        // The bar moved itself; the minimap follows the view all the same.
        workbench().minimap().refresh(false);
    }
    Refresh();
}
