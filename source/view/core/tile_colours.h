#pragma once
// A view zoomed out so far that a tile covers only a pixel or two shows
// each tile as one colour, the colour the minimap gives its topmost coloured
// thing, tinted as its sprites would be. Sprites that small show nothing of
// their drawing, and one texel per tile draws the widest view in a single
// square where the sprites would take a quad each.
#include "files/pixel_image.h"
#include "view/core/render_bounds.h"
#include "view/core/render_options.h"

#include <cstdint>

class Tile;

// Whether the frame of this view draws its tiles as colours: from a tile of
// 2 canvas pixels or less (zoom above 32 / 3). At 3 pixels and more the
// sprites are drawn, and the zoom's hiding of items with them.
bool drawsTilesAsColours(const ViewGeometry& view);

// The colour a tile of the map shows (alpha 0: nothing): its minimap colour
// modulated by its tint and halved while selected, or with only the tile
// flags shown, the tint at half alpha where there is one.
Rgba tileColour(const Tile& tile, const RenderOptions& options, std::uint32_t currentHouseId);
// The colour of a tile of the pasted or previewed map under the pointer.
Rgba previewColour(const Tile& tile, const RenderOptions& options, std::uint32_t currentHouseId);
// The colour of a tile of the floor above, shown through.
Rgba ghostColour(const Tile& tile);

// The screen tiles of a view as one picture, a pixel per tile. A picture
// over black is composed onto the cleared frame: each pixel it touched is
// opaque. Another picture is laid over the frame as it stands.
class TilePicture {
public:
    TilePicture(const ViewGeometry& view, bool overBlack);
    // Over black, columns x rows screen tiles from the screen tile (firstColumn,
    // firstRow), whatever the scroll: a picture kept on the map.
    TilePicture(int firstColumn, int firstRow, int columns, int rows);

    // Lays a colour over the pixel of the tile at (x, y) of floor z, as
    // blending would; tiles outside the view are left out.
    void paint(const ViewGeometry& view, int x, int y, int z, Rgba colour);
    // The shade over the floors drawn so far: half-transparent black.
    void shade();

    // Whether any pixel was painted.
    bool empty() const { return maxColumn_ < minColumn_; }
    // The smallest part that holds every painted pixel, and the map pixels
    // of the frame its first pixel lands at.
    PixelImage painted() const;
    int paintedLeft() const { return left_ + 32 * minColumn_; }
    int paintedTop() const { return top_ + 32 * minRow_; }
    // All of the picture, painted or not, and the map pixels of the frame (of
    // the map for a picture kept on the map) its first pixel lands at.
    const PixelImage& image() const { return image_; }
    int left() const { return left_; }
    int top() const { return top_; }
    bool samePixels(const TilePicture& other) const { return image_.pixels() == other.image_.pixels(); }

private:
    bool overBlack_;
    int column0_;
    int row0_;
    int left_;
    int top_;
    PixelImage image_;
    int minColumn_;
    int maxColumn_ = -1;
    int minRow_;
    int maxRow_ = -1;
};
