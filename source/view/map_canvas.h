#pragma once
// The OpenGL canvas of a map window: its floor and zoom, the conversion from
// canvas pixels to tiles, and the throttled repaint. Every paint clears the
// canvas to black and then hands the frame to drawMap, where the map renderer
// draws.
#include "shell/core/map_view_geometry.h"

#include <wx/glcanvas.h>
#include <wx/stopwatch.h>

class MapWindow;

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

private:
    void onPaint(wxPaintEvent& event);
    // The map renderer draws the frame here, with the context current and the
    // canvas cleared to black.
    void drawMap();

    MapWindow* window_;
    int floor_ = GROUND_FLOOR;
    double zoom_ = 1.0;
    wxStopWatch refreshWatch_;
};
