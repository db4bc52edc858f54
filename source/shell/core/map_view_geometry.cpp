/*
 * Converts between canvas pixels, map pixels and tiles, and fits the scroll bars and the zoom,
 * without keeping any state.
 */
#include "shell/core/map_view_geometry.h"

#include <algorithm>

TilePoint screenToMap(int sx, int sy, int scrollX, int scrollY, double zoom, int floor)
{
    // Truncation toward zero on both steps, also for pixels left of or above
    // the canvas.
    int x = static_cast<int>(sx * zoom + scrollX) / TILE_PIXELS;
    int y = static_cast<int>(sy * zoom + scrollY) / TILE_PIXELS;
    // Takes back the shift of the drawn floor: floor 5 is drawn two tiles up and left, so 2 is
    // added.
    if (floor <= GROUND_FLOOR) {
        x += GROUND_FLOOR - floor;
        y += GROUND_FLOOR - floor;
    }
    return {x, y};
}

int floorShift(int floor)
{
    return floor < 8 ? (floor - GROUND_FLOOR) * TILE_PIXELS : 0;
}

ScrollBarFit fitScrollBar(int mapPixels, int canvasPixels)
{
    // An empty map would divide by zero.
    const int share = mapPixels == 0 ? 0 : canvasPixels / mapPixels;
    return {(mapPixels - canvasPixels) / 2, share, mapPixels, share};
}

int centredScrollPosition(int pixel, int canvasPixels, double zoom)
{
    // At zoom 2 a canvas of 800 shows 1600 map pixels, so centring pixel 1000 gives 200.
    return pixel - static_cast<int>(zoom * canvasPixels * 0.5);
}

double clampZoom(double zoom)
{
    return std::clamp(zoom, MIN_ZOOM, MAX_ZOOM);
}
