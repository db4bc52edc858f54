#include "view/map_canvas.h"

#include "model/render_lock.h"
#include "model/settings.h"
#include "shell/core/workbench.h"
#include "view/map_window.h"

#include <wx/dcclient.h>

#include <GL/gl.h>

#include <memory>

namespace {

wxGLAttributes canvasAttributes()
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().EndList();
    return attributes;
}

// The one rendering context all canvases share; made by the first canvas
// that paints and dropped with the last canvas.
std::unique_ptr<wxGLContext> sharedContext;
int canvasCount = 0;

wxGLContext& contextFor(wxGLCanvas* canvas)
{
    if (!sharedContext) {
        sharedContext = std::make_unique<wxGLContext>(canvas);
    }
    return *sharedContext;
}

} // namespace

MapCanvas::MapCanvas(MapWindow* window)
    : wxGLCanvas(window, canvasAttributes(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "GLCanvas"),
      window_(window)
{
    ++canvasCount;
    Bind(wxEVT_PAINT, &MapCanvas::onPaint, this);
    // The paint covers the whole canvas: the toolkit never clears it first.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
}

MapCanvas::~MapCanvas()
{
    if (--canvasCount == 0) {
        sharedContext.reset();
    }
}

TilePoint MapCanvas::screenToMap(int sx, int sy) const
{
    const wxPoint scroll = window_->getScrollPosition();
    return ::screenToMap(sx, sy, scroll.x, scroll.y, zoom_, floor_);
}

TilePoint MapCanvas::getScreenCenter() const
{
    const wxSize size = GetClientSize();
    return screenToMap(size.x / 2, size.y / 2);
}

void MapCanvas::changeFloor(int z)
{
    floor_ = z;
    refresh();
}

void MapCanvas::refresh()
{
    if (refreshWatch_.Time() > settings().getInteger(SettingId::HARD_REFRESH_RATE)) {
        refreshWatch_.Start();
        Update();
    }
    Refresh(false);
}

void MapCanvas::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (renderLockCount() > 0 || !IsShownOnScreen()) {
        return;
    }
    SetCurrent(contextFor(this));
    const wxSize size = GetClientSize() * GetContentScaleFactor();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawMap();
    SwapBuffers();
}

void MapCanvas::drawMap()
{
}
