#pragma once
// The arithmetic of a map view: a tile is 32 map pixels, the scroll position
// is the pair of scroll-bar positions in map pixels, and one canvas pixel
// shows `zoom` map pixels. Floors 0 to 7 are drawn shifted up and left by
// (7 - floor) tiles. The map window and its canvas use these; tests call them
// without a display.

constexpr int TILE_PIXELS = 32;
constexpr double MIN_ZOOM = 0.125;
constexpr double MAX_ZOOM = 25.0;
constexpr int GROUND_FLOOR = 7;

struct TilePoint {
    int x;
    int y;
    bool operator==(const TilePoint& other) const = default;
};

struct ScrollBarFit {
    int position;
    int thumbSize;
    int range;
    int pageSize;
    bool operator==(const ScrollBarFit& other) const = default;
};

// The tile under the canvas pixel (sx, sy) on the floor, for any pixel,
// including ones left of or above the canvas.
TilePoint screenToMap(int sx, int sy, int scrollX, int scrollY, double zoom, int floor);

// The map-pixel shift of a floor: (z - 7) x 32 above ground, 0 below.
int floorShift(int floor);

// One scroll bar fitted to a map of mapPixels along a canvas of canvasPixels:
// the map centred, the thumb and page as large as the canvas's share.
ScrollBarFit fitScrollBar(int mapPixels, int canvasPixels);

// The scroll position that puts map pixel `pixel` at the centre of a canvas
// of canvasPixels at that zoom.
int centredScrollPosition(int pixel, int canvasPixels, double zoom);

// The zoom kept within MIN_ZOOM..MAX_ZOOM.
double clampZoom(double zoom);
