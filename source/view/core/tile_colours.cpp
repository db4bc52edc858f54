/*
 * Turns tiles into single colours and composes these into a picture of one pixel per tile. The
 * colour functions answer alpha 0 for nothing to draw, and paint skips such a colour, so a result
 * can be passed straight on. A picture widens a painted rectangle with each pixel laid; shade and
 * painted work on that rectangle alone, so shade has to come after the floors it darkens and
 * before those laid over them.
 */
#include "view/core/tile_colours.h"

#include "files/minimap_palette.h"
#include "model/tile.h"
#include "view/core/tile_tint.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Rgba white{255, 255, 255, 255};
// A tile this many canvas pixels wide or less is drawn as one colour.
constexpr int largestColouredTile = 2;

std::uint8_t modulated(int value, int tint)
{
    // Rounds down: 200 under a tint of 170 gives 133.
    return std::uint8_t(value * tint / 255);
}

std::uint8_t mixed(int over, int under, int alpha)
{
    // The 127 rounds to the nearest value: 200 over 100 at alpha 128 gives 150.
    return std::uint8_t((over * alpha + under * (255 - alpha) + 127) / 255);
}

// The minimap colour of the tile modulated by a tint, with the tint's alpha;
// alpha 0 for a tile without a minimap colour.
Rgba tintedMinimapColour(const Tile& tile, Rgba tint)
{
    const std::uint8_t index = tile.getMinimapColour();
    if (index == 0) {
        return {};
    }
    const Rgb& rgb = minimapPalette()[index];
    return {modulated(rgb.red, tint.red), modulated(rgb.green, tint.green), modulated(rgb.blue, tint.blue), tint.alpha};
}

int floorDivided(int value, int divisor)
{
    // Plain division rounds toward zero and would put -33 in tile -1; this gives -2, as a scroll
    // left of or above the map needs.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

bool drawsTilesAsColours(const ViewGeometry& view)
{
    return view.tileSize() <= largestColouredTile;
}

Rgba tileColour(const Tile& tile, const RenderOptions& options, std::uint32_t currentHouseId)
{
    if (options.onlyTileFlags) {
        const Rgba tint = tileTint(tile, options, currentHouseId);
        // A white tint means no flag to show, so the tile stays unpainted.
        return tint == white ? Rgba{} : Rgba{tint.red, tint.green, tint.blue, 128};
    }
    // Most tiles of a wide view are tinted by nothing: the colour comes
    // first, the tint only for a tile that shows one.
    Rgba colour = tintedMinimapColour(tile, white);
    if (colour.alpha == 0) {
        return colour;
    }
    const Rgba tint = tileTint(tile, options, currentHouseId);
    colour = {modulated(colour.red, tint.red), modulated(colour.green, tint.green), modulated(colour.blue, tint.blue),
              255};
    if (tile.isSelected() && !options.hideExtras) {
        colour.red /= 2;
        colour.green /= 2;
        colour.blue /= 2;
    }
    return colour;
}

Rgba previewColour(const Tile& tile, const RenderOptions& options, std::uint32_t currentHouseId)
{
    Rgba tint = previewTint(tile, options, currentHouseId);
    // Set before the minimap colour is taken, which carries the tint's alpha over to the result.
    tint.alpha = 160;
    return tintedMinimapColour(tile, tint);
}

Rgba ghostColour(const Tile& tile)
{
    if (!tile.ground) {
        return {};
    }
    const std::uint8_t m = tile.isProtectionZone() ? 128 : 255;
    return tintedMinimapColour(tile, {m, 255, m, 96});
}

// The picture starts at the tile holding the view's corner: a scrollX of 100 gives column 3 and a
// left_ of -4. The extra column and row cover the tiles cut by the far edges. The initialisers
// read members set before them, so the declaration order in the class matters. A minimum past the
// last column with a maximum of -1 stands for nothing painted.
TilePicture::TilePicture(const ViewGeometry& view, bool overBlack)
    : overBlack_(overBlack), column0_(floorDivided(view.scrollX, 32)), row0_(floorDivided(view.scrollY, 32)),
      left_(column0_ * 32 - view.scrollX), top_(row0_ * 32 - view.scrollY),
      image_(int(std::ceil(view.width * view.zoom / 32)) + 1, int(std::ceil(view.height * view.zoom / 32)) + 1),
      minColumn_(image_.width()), minRow_(image_.height())
{
}

TilePicture::TilePicture(int firstColumn, int firstRow, int columns, int rows)
    : overBlack_(true), column0_(firstColumn), row0_(firstRow), left_(firstColumn * 32), top_(firstRow * 32),
      image_(columns, rows), minColumn_(columns), minRow_(rows)
{
}

void TilePicture::paint(const ViewGeometry& view, int x, int y, int z, Rgba colour)
{
    const int column = x + view.floorOffset(z) / 32 - column0_;
    const int row = y + view.floorOffset(z) / 32 - row0_;
    // Left before the bounds widen, as a transparent colour would otherwise make the picture count
    // as painted.
    if (colour.alpha == 0 || column < 0 || row < 0 || column >= image_.width() || row >= image_.height()) {
        return;
    }
    minColumn_ = std::min(minColumn_, column);
    maxColumn_ = std::max(maxColumn_, column);
    minRow_ = std::min(minRow_, row);
    maxRow_ = std::max(maxRow_, row);
    Rgba& pixel = image_.at(column, row);
    // The first colour is stored as it is, with its own alpha; mixing it with the empty pixel's
    // black would darken it once here and the frame would show through as well.
    if (!overBlack_ && pixel.alpha == 0) {
        pixel = colour;
        return;
    }
    // Untouched pixels of a picture over black are the black of the frame.
    pixel = {mixed(colour.red, pixel.red, colour.alpha), mixed(colour.green, pixel.green, colour.alpha),
             mixed(colour.blue, pixel.blue, colour.alpha), overBlack_ ? std::uint8_t(255) : std::max(pixel.alpha, colour.alpha)};
}

void TilePicture::shade()
{
    // Does nothing while the picture is empty, since the minimum then lies past the maximum. Alpha
    // is kept, so untouched pixels inside the rectangle stay transparent; a channel of 200 becomes
    // 100.
    for (int row = minRow_; row <= maxRow_; ++row) {
        for (int column = minColumn_; column <= maxColumn_; ++column) {
            Rgba& pixel = image_.at(column, row);
            pixel = {mixed(0, pixel.red, 128), mixed(0, pixel.green, 128), mixed(0, pixel.blue, 128), pixel.alpha};
        }
    }
}

PixelImage TilePicture::painted() const
{
    // Without this the sizes below would come out as zero or negative.
    if (empty()) {
        return PixelImage(0, 0);
    }
    PixelImage part(maxColumn_ - minColumn_ + 1, maxRow_ - minRow_ + 1);
    for (int row = 0; row < part.height(); ++row) {
        std::copy_n(&image_.at(minColumn_, minRow_ + row), part.width(), &part.at(0, row));
    }
    return part;
}
