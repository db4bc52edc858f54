/*
 * Paints the surroundings of the current map view and turns clicks on them into moves of that
 * view. Each paint asks the source for the view and leaves the tiles it showed in area_, from
 * which a later click works out its tile.
 */
#include "view/minimap_window.h"

#include "model/settings.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>

#include <cstdlib>
#include <cstring>

MinimapWindow::MinimapWindow(wxWindow* parent, MinimapViewSource& source)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(205, 130), wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      source_(source), timer_(this)
{
    // Painting covers the whole pane, so the background is not erased first, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &MinimapWindow::onPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Refresh(); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh();
        event.Skip();
    });
    Bind(wxEVT_LEFT_DOWN, &MinimapWindow::onLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &MinimapWindow::onKeyDown, this);
}

void MinimapWindow::delayedUpdate()
{
    // Starting a running timer again restarts its delay, so a burst of calls ends in one repaint.
    timer_.StartOnce(settings().getInteger(SettingId::MINIMAP_UPDATE_DELAY));
}

void MinimapWindow::onPaint(wxPaintEvent&)
{
    // Made before the early return, since a paint handler must create its paint DC even when it
    // draws nothing.
    wxBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    const std::optional<MinimapView> view = source_.currentView();
    const bool viewBox = settings().getInteger(SettingId::MINIMAP_VIEW_BOX) != 0;
    const MinimapPicture picture = paintMinimap(size.x, size.y, view ? &*view : nullptr, viewBox, area_);
    // The image frees the pixels it is given with free.
    auto* pixels = static_cast<unsigned char*>(std::malloc(picture.rgb().size()));
    std::memcpy(pixels, picture.rgb().data(), picture.rgb().size());
    dc.DrawBitmap(wxBitmap(wxImage(size.x, size.y, pixels, false)), 0, 0);
}

void MinimapWindow::onLeftDown(wxMouseEvent& event)
{
    const std::optional<MinimapView> view = source_.currentView();
    if (!view) {
        return;
    }
    // With an area that starts at x 1000, a click 40 pixels in means tile 1040.
    source_.centreViewOn(area_.startX + event.GetX(), area_.startY + event.GetY(), view->view.floor);
    Refresh();
}

void MinimapWindow::onKeyDown(wxKeyEvent& event)
{
    source_.passKeyToCanvas(event);
}
