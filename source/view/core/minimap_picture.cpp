/*
 * Paints the minimap pane into a plain RGB byte buffer. paintMinimap starts from a black picture,
 * works out which tiles the pane covers, then lays tile colours and lastly the view outline over
 * them. Both drawing steps turn map tiles into pixels by subtracting the area's start, and leave
 * clipping to setPixel.
 */
#include "view/core/minimap_picture.h"

#include "files/minimap_palette.h"
#include "model/base_map.h"
#include "model/render_lock.h"
#include "model/tile.h"

#include <algorithm>

MinimapPicture::MinimapPicture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rgb_(std::size_t(width_) * height_ * 3, 0)
{
}

void MinimapPicture::setPixel(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // Callers count on this check: an area 100 pixels wide around tile 500 runs from 450 to 550
    // inclusive, so its 101st column lands on x = 100 and is dropped here.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint8_t* pixel = &rgb_[(std::size_t(y) * width_ + x) * 3];
    pixel[0] = red;
    pixel[1] = green;
    pixel[2] = blue;
}

void MinimapPicture::drawTiles(const BaseMap& map, const MinimapArea& area, int floor)
{
    const auto& palette = minimapPalette();
    for (int y = area.startY; y <= area.endY; ++y) {
        for (int x = area.startX; x <= area.endX; ++x) {
            const Tile* tile = map.getTileAt(x, y, floor);
            // A missing tile and colour 0 both leave the pixel as it was.
            if (const std::uint8_t colour = tile ? tile->getMinimapColour() : 0) {
                const Rgb& rgb = palette[colour];
                setPixel(x - area.startX, y - area.startY, rgb.red, rgb.green, rgb.blue);
            }
        }
    }
}

void MinimapPicture::drawViewBox(const MinimapViewBox& box, const MinimapArea& area)
{
    for (int x = box.x1; x <= box.x2; ++x) {
        setPixel(x - area.startX, box.y1 - area.startY, 255, 255, 255);
        setPixel(x - area.startX, box.y2 - area.startY, 255, 255, 255);
    }
    // Stops before y2 because the bottom edge above has already drawn both lower corners.
    for (int y = box.y1; y < box.y2; ++y) {
        setPixel(box.x1 - area.startX, y - area.startY, 255, 255, 255);
        setPixel(box.x2 - area.startX, y - area.startY, 255, 255, 255);
    }
}

MinimapPicture paintMinimap(int width, int height, const MinimapView* view, bool viewBox, MinimapArea& area)
{
    MinimapPicture picture(width, height);
    if (!view || !view->map) {
        return picture;
    }
    area = minimapArea(view->centre.x, view->centre.y, width, height, view->mapWidth, view->mapHeight);
    // The area is filled in before this test, so a black picture under the lock still comes with a
    // current area; without a view the caller's area stays untouched.
    if (renderLockCount() > 0) {
        return picture;
    }
    picture.drawTiles(*view->map, area, view->view.floor);
    if (viewBox) {
        picture.drawViewBox(minimapViewBox(view->view), area);
    }
    return picture;
}
