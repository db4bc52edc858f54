#include "view/map_canvas.h"

#include "editing/copy_buffer.h"
#include "editing/doodad_brush.h"
#include "editing/doodad_preview.h"
#include "editing/map_document.h"
#include "model/map.h"
#include "model/settings.h"
#include "shell/core/workbench.h"
#include "view/core/brush_look.h"
#include "view/gl/gl_map_painter.h"
#include "view/map_popup_menu.h"
#include "view/map_tab.h"
#include "view/map_window.h"
#include "view/screenshot_file.h"

#include <wx/dcclient.h>

#include <GL/gl.h>

#include <ctime>

namespace {

wxGLAttributes canvasAttributes()
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().EndList();
    return attributes;
}

// The one rendering context all canvases share; made by the first canvas
// that paints and dropped with the last canvas. The painter holds the sprite
// textures, which live in that context.
std::unique_ptr<wxGLContext> sharedContext;
std::unique_ptr<GlMapPainter> sharedPainter;
int canvasCount = 0;

// Makes the shared context current on the canvas; the painter comes with it.
GlMapPainter& makeCurrent(wxGLCanvas* canvas)
{
    if (!sharedContext) {
        sharedContext = std::make_unique<wxGLContext>(canvas);
    }
    canvas->SetCurrent(*sharedContext);
    if (!sharedPainter) {
        sharedPainter = std::make_unique<GlMapPainter>(workbench().spriteStore());
    }
    return *sharedPainter;
}

} // namespace

MapCanvas::MapCanvas(MapWindow* window)
    : wxGLCanvas(window, canvasAttributes(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "GLCanvas"),
      window_(window)
{
    ++canvasCount;
    Bind(wxEVT_PAINT, &MapCanvas::onPaint, this);
    Bind(wxEVT_KEY_DOWN, &MapCanvas::onKeyDown, this);
    bindPopupCommands();
    // The paint covers the whole canvas: the toolkit never clears it first.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    bindMouse();
}

MapCanvas::~MapCanvas()
{
    if (--canvasCount == 0) {
        // The textures go while their context is current.
        if (sharedPainter && sharedContext) {
            SetCurrent(*sharedContext);
        }
        sharedPainter.reset();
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
    const bool changed = z != floor_;
    floor_ = z;
    if (changed) {
        updatePositionStatus();
        // The floor items show the new floor at the next enable pass.
        workbench().frontEnd().postUpdateMenus();
        workbench().minimap().refresh(true);
    }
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

void MapCanvas::takeScreenshot(const std::string& folder, const std::string& format)
{
    // The frame's size in pixels, as the paint draws it.
    const wxSize size = GetClientSize() * GetContentScaleFactor();
    screenshot_ = std::make_unique<std::vector<std::uint8_t>>();
    // The screenshot's own frame, drawn into the back buffer and read back
    // at once; the next paint shows the normal look again.
    if (IsShownOnScreen()) {
        drawMap();
    }
    const std::vector<std::uint8_t> pixels = std::move(*screenshot_);
    screenshot_.reset();
    const std::time_t now = std::time(nullptr);
    std::tm localTime{};
    localtime_r(&now, &localTime);
    saveScreenshot(pixels, size.x, size.y, folder, format, localTime);
    refresh();
}

void MapCanvas::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (!IsShownOnScreen()) {
        return;
    }
    drawMap();
    SwapBuffers();
}

MapScene MapCanvas::sceneOf(const MapTab& tab) const
{
    const wxSize size = GetClientSize() * GetContentScaleFactor();
    const wxPoint scroll = window_->getScrollPosition();
    MapScene scene;
    scene.view = {scroll.x, scroll.y, size.x, size.y, zoom_, floor_};
    const TilePoint mouse = screenToMap(cursor_.x, cursor_.y);
    scene.mouseTile = Position(mouse.x, mouse.y, floor_);
    scene.cursorX = cursor_.x;
    scene.cursorY = cursor_.y;
    scene.boxStartX = pointer_.boxStartX;
    scene.boxStartY = pointer_.boxStartY;
    const Workbench& bench = workbench();
    const Brush* brush = bench.brush().getCurrentBrush();
    scene.currentHouseId = currentHouseIdOf(brush);
    MapDocument* document = tab.getDocument();
    scene.selectionDragging = pointer_.selectionDragging;
    scene.selectionStepOpen = document->getSelection().hasOpenStep();
    scene.dragStart = pointer_.dragStart;
    if (pointer_.selectionDragging) {
        const LargeList<Tile*>& selected = document->getSelection().getTiles();
        scene.selectedTiles.assign(selected.begin(), selected.end());
    }
    scene.secondaryMap = bench.brush().getSecondaryMap();
    if (bench.brush().isPasting()) {
        scene.secondaryOrigin = workbench().getCopyBuffer().getOrigin();
    } else if (dynamic_cast<const DoodadBrush*>(brush)) {
        scene.secondaryOrigin = Position(DoodadPreviewCentre::x, DoodadPreviewCentre::y, DoodadPreviewCentre::z);
    }
    if (brush && bench.brush().getEditMode() == DRAWING_MODE && cursor_.x >= 0) {
        const Position press = pointer_.rectangleDrawing ? pointer_.pressTile : scene.mouseTile;
        scene.indicator = indicatorInputFor(*brush, tab.getMap(), bench.brush().getBrushSize(), bench.brush().getBrushShape(),
                                            scene.mouseTile, press, pointer_.rectangleDrawing);
    }
    return scene;
}

void MapCanvas::drawMap()
{
    GlMapPainter& painter = makeCurrent(this);
    auto* tab = dynamic_cast<MapTab*>(window_);
    if (!tab) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    if (!painter.paint(tab->getMap(), sceneOf(*tab), pointer_.boxSelecting, screenshot_.get())) {
        CallAfter([this] { Refresh(false); });
    }
}
