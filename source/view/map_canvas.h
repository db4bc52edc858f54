#pragma once
// The OpenGL canvas of a map window: its floor and zoom, the conversion from
// canvas pixels to tiles, and the throttled repaint. Every paint draws the
// frame with the map renderer, or takes a screenshot of it.
#include "model/position.h"
#include "shell/core/map_view_geometry.h"
#include "view/core/canvas_pointer_state.h"
#include "view/core/map_scene.h"

#include <wx/glcanvas.h>
#include <wx/stopwatch.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MapDocument;
class MapPopupMenu;
class MapWindow;
struct CanvasKeyAction;
struct Stroke;

class MapCanvas : public wxGLCanvas {
public:
    explicit MapCanvas(MapWindow* window);
    ~MapCanvas() override;

    // The tile under a canvas pixel on the current floor.
    TilePoint screenToMap(int sx, int sy) const;
    // The tile at the centre of the canvas.
    TilePoint getScreenCenter() const;

    int getFloor() const { return floor_; }
    double getZoom() const { return zoom_; }
    void setZoom(double zoom) { zoom_ = clampZoom(zoom); }
    // Shows floor z (0 to 15).
    void changeFloor(int z);
    // Repaints soon; forces an immediate repaint at most once per
    // HARD_REFRESH_RATE milliseconds.
    void refresh();
    // Draws the view once with the screenshot look and writes it into the
    // folder in the format (SCREENSHOT_DIRECTORY and SCREENSHOT_FORMAT).
    void takeScreenshot(const std::string& folder, const std::string& format);
    // Pops up the context menu at the canvas pixel, built for the current
    // selection; Paste places the copy buffer at the tile under it.
    void showPopupMenu(const wxPoint& position);
    // The context menu as the last popup built it.
    MapPopupMenu& popupMenu();

    // The mouse (map_canvas_mouse.cpp): the drags going on, ended for the
    // other mode when the EditMode changes.
    const CanvasPointerState& pointerState() const { return pointer_; }
    void onSwitchEditorMode(int editMode);
    // The status texts of the tile under the canvas pixel; -1 for either
    // means the pointer's position.
    void updatePositionStatus(int px = -1, int py = -1);

#ifdef __WXGTK__
    // The canvas takes no text: a key it does not use goes on to the menu
    // accelerators instead of being swallowed by the input method, so plain
    // letter hotkeys (D, M, T...) work while the map has the focus.
    int GTKIMFilterKeypress(GdkEventKey* event) const override;
#endif

private:
    void bindMouse();
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    // With DOUBLECLICK_PROPERTIES on: the properties window of the tile's
    // top thing, its OK one undo step.
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    // The button roles, swapped between the right and the middle button by
    // SWITCH_MOUSEBUTTONS.
    void onPropertiesPress(wxMouseEvent& event);
    void onPropertiesRelease(wxMouseEvent& event);
    void onCameraPress(wxMouseEvent& event);
    void onCameraRelease(wxMouseEvent& event);
    void selectionPress(wxMouseEvent& event, const Position& tile);
    void drawingPress(wxMouseEvent& event, const Position& tile);
    void selectionRelease(wxMouseEvent& event, const Position& tile);
    void drawingRelease(wxMouseEvent& event, const Position& tile);
    void drawWhileMoving(wxMouseEvent& event, const Position& tile);
    void applyStroke(const Stroke& stroke);
    // The press point, box start and press tile of a press at the event.
    void rememberPress(wxMouseEvent& event, const Position& tile);
    // The map position under the pointer of the event, clipped to the map.
    Position pointerTile(const wxMouseEvent& event) const;
    Position clippedTileAt(int px, int py) const;
    // The document of the canvas's tab; none outside a map tab.
    MapDocument* document() const;
    void scrollBy(int dx, int dy);

    void onPaint(wxPaintEvent& event);
    // The single-key commands; every key they do not use goes on to the
    // menus and the toolkit.
    void onKeyDown(wxKeyEvent& event);
    void runKeyCommand(const CanvasKeyAction& action, bool ctrl);
    void scrollByKey(int directionX, int directionY, bool ctrl);
    void zoomByKey(bool zoomIn);
    void bindPopupCommands();
    void onPopupCommand(wxCommandEvent& event);
    // Draws the frame with the context current; with a screenshot buffer,
    // in the screenshot look, read back into the buffer.
    void drawMap();
    MapScene sceneOf(const class MapTab& tab) const;

    MapWindow* window_;
    int floor_ = GROUND_FLOOR;
    double zoom_ = 1.0;
    // The pointer in canvas pixels, (-1, -1) while it is outside.
    wxPoint cursor_{-1, -1};
    wxStopWatch refreshWatch_;
    CanvasPointerState pointer_;
    // Present only while a screenshot is being taken.
    std::unique_ptr<std::vector<std::uint8_t>> screenshot_;
    std::unique_ptr<MapPopupMenu> popupMenu_;
    // The tile under the pointer when the context menu was opened.
    Position popupTile_;
};
