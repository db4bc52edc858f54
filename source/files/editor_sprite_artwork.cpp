/*
 * Draws each built-in picture from simple shapes when its id is asked for, and hands the new image
 * to the caller. drawEditorSprite picks a function by id; most of these lay fills, discs, stripes
 * and frames over one another through a Painter, then take the image out of it. Later shapes
 * overwrite earlier ones, so the order of the calls decides what stays visible. The selection
 * shadow and the two mode buttons set their pixels directly instead.
 */
#include "files/editor_sprite_artwork.h"

#include "files/editor_sprite_id.h"

#include <cmath>

namespace {

constexpr Rgba transparent{0, 0, 0, 0};
constexpr Rgba black{0, 0, 0, 255};
constexpr Rgba white{255, 255, 255, 255};
constexpr Rgba darkBlue{0, 0, 128, 255};
constexpr Rgba brushGrey{64, 64, 64, 255};
constexpr Rgba woodBrown{139, 90, 43, 255};
constexpr Rgba darkWood{92, 56, 24, 255};
constexpr Rgba stoneGrey{128, 128, 128, 255};
constexpr Rgba glassBlue{150, 200, 240, 255};

// Draws in a 16 x 16 grid of units whatever the picture's size, so the 16
// and the 32 pixel pictures show the same shapes.
class Painter {
public:
    explicit Painter(int pixels) : image_(std::make_unique<PixelImage>(pixels, pixels)), scale_(pixels / 16.0) {}

    // Fills the units [x0, x1) x [y0, y1).
    void fill(double x0, double y0, double x1, double y1, Rgba colour)
    {
        forEachPixel([&](double u, double v) { return u >= x0 && u < x1 && v >= y0 && v < y1; }, colour);
    }
    // The lines lie inside the rectangle and are one unit thick: one pixel in a 16 pixel picture,
    // two in a 32 pixel one. Drawn after a fill of the same rectangle, they cover its edge.
    void frame(double x0, double y0, double x1, double y1, Rgba colour)
    {
        const double line = 1.0;
        fill(x0, y0, x1, y0 + line, colour);
        fill(x0, y1 - line, x1, y1, colour);
        fill(x0, y0, x0 + line, y1, colour);
        fill(x1 - line, y0, x1, y1, colour);
    }
    void disc(double cx, double cy, double radius, Rgba colour)
    {
        forEachPixel([&](double u, double v) { return std::hypot(u - cx, v - cy) < radius; }, colour);
    }
    // Stripes running down to the right, every period units.
    void hatch(double x0, double y0, double x1, double y1, double period, Rgba colour)
    {
        // The first half of each period is coloured. With period 4 at 16 pixels, u + v is x + y +
        // 1, so two pixels in every four along a row are painted.
        forEachPixel(
            [&](double u, double v) {
                return u >= x0 && u < x1 && v >= y0 && v < y1 && std::fmod(u + v, period) < period / 2;
            },
            colour);
    }
    // Leaves the painter without an image, so nothing may be drawn after this call.
    std::unique_ptr<PixelImage> take() { return std::move(image_); }

private:
    // A pixel is tested at its centre, converted to units, and belongs to a shape entirely or not
    // at all. For the units 9.5 to 10.5, a 16 pixel picture colours column 9 (centre 9.5) but not
    // column 10 (centre 10.5, the excluded end), while a 32 pixel picture colours columns 19 and
    // 20 (centres 9.75 and 10.25). The colour replaces the old pixel, alpha included; nothing is
    // blended.
    template <class Inside>
    void forEachPixel(Inside inside, Rgba colour)
    {
        for (int y = 0; y < image_->height(); ++y) {
            for (int x = 0; x < image_->width(); ++x) {
                if (inside((x + 0.5) / scale_, (y + 0.5) / scale_)) {
                    image_->at(x, y) = colour;
                }
            }
        }
    }

    std::unique_ptr<PixelImage> image_;
    // Image pixels per unit: 1 for a 16 pixel picture, 2 for a 32 pixel one.
    double scale_;
};

// A checkerboard of single pixels at either size, as it does not go through the unit grid; the
// top-left pixel is transparent.
std::unique_ptr<PixelImage> selectionShadow(int pixels)
{
    auto image = std::make_unique<PixelImage>(pixels, pixels);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            image->at(x, y) = (x + y) % 2 == 0 ? transparent : darkBlue;
        }
    }
    return image;
}

// A brush footprint: the larger the brush, the more of the picture it fills.
std::unique_ptr<PixelImage> footprint(int pixels, int brushSize, bool circle)
{
    Painter painter(pixels);
    // Size 12 gives a half width of 8, the whole picture; size 1 gives about 1.23, which covers
    // the middle 2 x 2 pixels of a 16 pixel picture.
    const double half = 8.0 * (brushSize + 1) / 13.0;
    if (circle && brushSize > 1) {
        painter.disc(8, 8, half, brushGrey);
    } else {
        painter.fill(8 - half, 8 - half, 8 + half, 8 + half, brushGrey);
    }
    return painter.take();
}

std::unique_ptr<PixelImage> zoneFlag(int pixels, Rgba colour)
{
    Painter painter(pixels);
    painter.fill(1, 1, 15, 15, colour);
    // The stripes replace the zone colour with white of alpha 96, so they are translucent
    // themselves and do not tint the colour below.
    painter.hatch(1, 1, 15, 15, 4, Rgba{255, 255, 255, 96});
    painter.frame(1, 1, 15, 15, black);
    return painter.take();
}

// A door in a stone wall; the mark tells the kind of door.
std::unique_ptr<PixelImage> door(int pixels, Rgba mark, bool keyhole)
{
    // With a keyhole the mark colour is not used.
    Painter painter(pixels);
    painter.fill(0, 0, 16, 16, stoneGrey);
    painter.fill(4, 2, 12, 16, woodBrown);
    painter.frame(4, 2, 12, 16, darkWood);
    if (keyhole) {
        painter.disc(10, 9, 1.2, black);
        painter.fill(9.5, 9, 10.5, 12, black);
    } else {
        painter.disc(10, 9, 1.5, mark);
    }
    return painter.take();
}

std::unique_ptr<PixelImage> window(int pixels, bool hatch)
{
    Painter painter(pixels);
    painter.fill(0, 0, 16, 16, stoneGrey);
    painter.fill(3, 3, 13, 13, glassBlue);
    if (hatch) {
        // Bars start at units 5, 8 and 11; the next would start at 14, below the pane.
        for (double y = 5; y < 13; y += 3) {
            painter.fill(3, y, 13, y + 1, darkWood);
        }
    } else {
        painter.fill(7.5, 3, 8.5, 13, darkWood);
        painter.fill(3, 7.5, 13, 8.5, darkWood);
    }
    painter.frame(3, 3, 13, 13, darkWood);
    return painter.take();
}

std::unique_ptr<PixelImage> optionalBorderTool(int pixels)
{
    Painter painter(pixels);
    painter.fill(0, 0, 16, 16, Rgba{60, 140, 50, 255});
    painter.fill(0, 10, 16, 16, Rgba{150, 110, 60, 255});
    painter.hatch(0, 8, 16, 10, 2, Rgba{60, 140, 50, 255});
    painter.frame(0, 0, 16, 16, black);
    return painter.take();
}

std::unique_ptr<PixelImage> eraser(int pixels)
{
    Painter painter(pixels);
    painter.fill(2, 5, 14, 11, Rgba{240, 140, 160, 255});
    // Overwrites the left third of the pink block, and the frame then outlines both parts
    // together.
    painter.fill(2, 5, 6, 11, Rgba{90, 110, 200, 255});
    painter.frame(2, 5, 14, 11, black);
    return painter.take();
}

std::unique_ptr<PixelImage> unusedPicture(int pixels)
{
    Painter painter(pixels);
    painter.frame(2, 2, 14, 14, stoneGrey);
    return painter.take();
}

// The selection mode button: an arrow pointer.
std::unique_ptr<PixelImage> selectionModeButton(int pixels)
{
    auto image = std::make_unique<PixelImage>(pixels, pixels);
    for (int y = 2; y < 14; ++y) {
        // Each row is one pixel wider than the last: row 2 is the single pixel at x = 3, row 5
        // runs from 3 to 6 with black ends. From row 10 on the limit of 12 holds the width at nine
        // pixels. These are pixel positions, not units, so the shape fits a 16 pixel picture only.
        for (int x = 3; x < 3 + (y - 1) && x < 12; ++x) {
            image->at(x, y) = (x == 3 || x == 3 + (y - 2) || y == 13) ? black : white;
        }
    }
    return image;
}

// The drawing mode button: a pencil lying down to the left.
std::unique_ptr<PixelImage> drawingModeButton(int pixels)
{
    auto image = std::make_unique<PixelImage>(pixels, pixels);
    for (int i = 0; i < 12; ++i) {
        const int x = 2 + i;
        const int y = 13 - i;
        const Rgba colour = i < 2 ? black : i < 10 ? Rgba{230, 190, 40, 255} : Rgba{240, 140, 160, 255};
        // The stroke is three pixels high except at i = 0, which leaves a one-pixel tip at (2,
        // 13). The last step, i = 11, is centred on (13, 2), so the rows stay within 1 to 13.
        for (int w = -1; w <= 1 && i >= 1; ++w) {
            image->at(x, y + w) = colour;
        }
        image->at(x, y) = colour;
    }
    return image;
}

// The ids must follow one another in the order of this table: firstId + 2 gives size 5. The caller
// checks the range first, since the index is not checked here.
int brushSizeOf(int id, int firstId)
{
    static const int sizes[] = {2, 3, 5, 7, 9, 12};
    return sizes[id - firstId];
}

} // namespace

std::unique_ptr<PixelImage> drawEditorSprite(int id, int pixels)
{
    if (id >= EDITOR_SPRITE_CIRCLE_2 && id <= EDITOR_SPRITE_CIRCLE_12) {
        return footprint(pixels, brushSizeOf(id, EDITOR_SPRITE_CIRCLE_2), true);
    }
    if (id >= EDITOR_SPRITE_SQUARE_2 && id <= EDITOR_SPRITE_SQUARE_12) {
        return footprint(pixels, brushSizeOf(id, EDITOR_SPRITE_SQUARE_2), false);
    }
    switch (id) {
    case EDITOR_SPRITE_SELECTION_SHADOW: return selectionShadow(pixels);
    case EDITOR_SPRITE_BRUSH_SIZE_1: return footprint(pixels, 1, false);
    case EDITOR_SPRITE_UNUSED: return unusedPicture(pixels);
    case EDITOR_SPRITE_OPTIONAL_BORDER_TOOL: return optionalBorderTool(pixels);
    case EDITOR_SPRITE_ERASER: return eraser(pixels);
    case EDITOR_SPRITE_PROTECTION_ZONE: return zoneFlag(pixels, Rgba{0, 170, 0, 255});
    case EDITOR_SPRITE_PVP_ZONE: return zoneFlag(pixels, Rgba{220, 140, 0, 255});
    case EDITOR_SPRITE_NO_LOGOUT_ZONE: return zoneFlag(pixels, Rgba{200, 0, 0, 255});
    case EDITOR_SPRITE_NO_COMBAT_ZONE: return zoneFlag(pixels, Rgba{0, 90, 200, 255});
    case EDITOR_SPRITE_DOOR_NORMAL: return door(pixels, Rgba{230, 200, 60, 255}, false);
    case EDITOR_SPRITE_DOOR_LOCKED: return door(pixels, black, true);
    case EDITOR_SPRITE_DOOR_MAGIC: return door(pixels, Rgba{60, 120, 255, 255}, false);
    case EDITOR_SPRITE_DOOR_QUEST: return door(pixels, Rgba{230, 40, 40, 255}, false);
    case EDITOR_SPRITE_WINDOW_NORMAL: return window(pixels, false);
    case EDITOR_SPRITE_WINDOW_HATCH: return window(pixels, true);
    // The mode buttons are laid out in fixed pixels and exist at 16 only; another size gets no
    // picture, as an unknown id does.
    case EDITOR_SPRITE_SELECTION_MODE_BUTTON: return pixels == 16 ? selectionModeButton(pixels) : nullptr;
    case EDITOR_SPRITE_DRAWING_MODE_BUTTON: return pixels == 16 ? drawingModeButton(pixels) : nullptr;
    default: return nullptr;
    }
}
