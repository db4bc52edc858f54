#pragma once
// What the minimap pane shows, as RGB pixels: black, a pixel in the minimap
// colour of each tile of the area that has one, and the outline of the map
// view in white.
#include "model/position.h"
#include "view/core/minimap_area.h"
#include "view/core/render_bounds.h"

#include <cstdint>
#include <vector>

class BaseMap;

class MinimapPicture {
public:
    // A black picture of width x height pixels.
    MinimapPicture(int width, int height);

    // The tiles of the area on a floor, each looked up without creating
    // anything.
    void drawTiles(const BaseMap& map, const MinimapArea& area, int floor);
    // The view's outline, relative to the area's start.
    void drawViewBox(const MinimapViewBox& box, const MinimapArea& area);

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the top, 3 bytes a pixel.
    const std::vector<std::uint8_t>& rgb() const { return rgb_; }
    std::vector<std::uint8_t>& rgb() { return rgb_; }

private:
    void setPixel(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    int width_;
    int height_;
    std::vector<std::uint8_t> rgb_;
};

// The map view the minimap follows: its map, the map's size in tiles, the
// view's geometry and the tile at its centre.
struct MinimapView {
    const BaseMap* map = nullptr;
    int mapWidth = 0;
    int mapHeight = 0;
    ViewGeometry view;
    Position centre;
};

// One paint of a minimap pane of width x height pixels: black without a map
// view or while the RenderLock is raised; else the tiles of the view's floor
// around its centre and, with the view box on, the view's outline. area gets
// the tiles shown (its start is where clicks count from).
MinimapPicture paintMinimap(int width, int height, const MinimapView* view, bool viewBox, MinimapArea& area);
