#include "sample/sample_pictures.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t none = samplePictureTransparent;

// A whole object of width x height parts, drawn at once and cut into parts.
class Canvas {
public:
    Canvas(int parts, int partsDown) : width_(parts * 32), height_(partsDown * 32), pixels_(width_ * height_, none) {}

    int width() const { return width_; }
    int height() const { return height_; }
    void set(int x, int y, std::uint32_t colour)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            pixels_[y * width_ + x] = colour;
        }
    }
    void rect(int x0, int y0, int x1, int y1, std::uint32_t colour)
    {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                set(x, y, colour);
            }
        }
    }
    void disc(double cx, double cy, double radius, std::uint32_t colour)
    {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < radius) {
                    set(x, y, colour);
                }
            }
        }
    }
    // Part (cx, cy): cx cells left and cy cells up from the bottom-right.
    SamplePicture part(int cx, int cy) const
    {
        SamplePicture picture;
        const int left = width_ - 32 * (cx + 1);
        const int top = height_ - 32 * (cy + 1);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                picture[y * 32 + x] = pixels_[(top + y) * width_ + left + x];
            }
        }
        return picture;
    }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

// A fixed speckle: the same pixels every run.
bool speckle(int x, int y, int seed)
{
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^ std::uint32_t(seed) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995;
    h ^= h >> 15;
    return h % 7 == 0;
}

std::uint32_t shade(std::uint32_t colour, int percent)
{
    auto channel = [&](int shift) {
        const int value = int((colour >> shift) & 0xFF) * percent / 100;
        return std::uint32_t(value > 255 ? 255 : value) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

bool named(const SampleDatObject& object, const char* text)
{
    return object.name.find(text) != std::string::npos;
}

void drawGround(Canvas& canvas, const SampleDatObject& object, const SamplePictureSlot& slot)
{
    std::uint32_t colour = 0x3C8C32; // grass
    if (named(object, "dirt")) {
        colour = 0x7A5230;
    } else if (named(object, "sand")) {
        colour = 0xD8C888;
    } else if (named(object, "water")) {
        colour = 0x2850B8;
    }
    // Each pattern has its own speckles, so neighbouring tiles differ.
    const int seed = slot.px + 4 * slot.py + 16 * slot.frame;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            canvas.set(x, y, speckle(x, y, seed) ? shade(colour, 80) : colour);
        }
    }
}

void drawBorder(Canvas& canvas, const SampleDatObject& object)
{
    // The colour of the ground the border stands for.
    std::uint32_t grass = 0x3C8C32;
    std::uint32_t dark = 0x2E6E26;
    if (named(object, "water") || named(object, "dirt")) {
        grass = named(object, "water") ? 0x2850B8 : 0x7A5230;
        dark = shade(grass, 80);
    }
    const bool north = named(object, "north");
    const bool south = named(object, "south");
    const bool west = named(object, "west");
    const bool east = named(object, "east");
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            bool inside = false;
            if (named(object, "corner")) {
                // A small grass blob in the corner.
                inside = (north ? y < 8 : y >= 24) && (west ? x < 8 : x >= 24);
            } else if (named(object, "diagonal")) {
                // Grass over the whole side but the opposite corner.
                const int dx = west ? x : 31 - x;
                const int dy = north ? y : 31 - y;
                inside = dx + dy < 40;
            } else {
                inside = (north && y < 8) || (south && y >= 24) || (west && x < 8) || (east && x >= 24);
            }
            if (inside) {
                canvas.set(x, y, speckle(x, y, 3) ? dark : grass);
            }
        }
    }
}

// A wall stands along the north (horizontal) or west (vertical) edge of its
// tile and fills most of it, as walls seen from above at an angle do: a
// light cap along the edge, then the brick face.
void drawWall(Canvas& canvas, const SampleDatObject& object)
{
    constexpr std::uint32_t stone = 0x808080;
    constexpr std::uint32_t mortar = 0x505050;
    constexpr std::uint32_t cap = 0xB0B0B0;
    constexpr int capDepth = 6;
    constexpr int depth = 24;
    const bool horizontal = named(object, "horizontal") || named(object, "corner");
    const bool vertical = named(object, "vertical") || named(object, "corner");
    auto brick = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const bool joint = y % 8 == 0 || (x + (y / 8 % 2) * 4) % 8 == 0;
                canvas.set(x, y, joint ? mortar : stone);
            }
        }
    };
    if (horizontal) {
        brick(0, capDepth, 32, depth);
        canvas.rect(0, 0, 32, capDepth, cap);
    }
    if (vertical) {
        brick(capDepth, 0, depth, 32);
        canvas.rect(0, 0, capDepth, 32, cap);
    }
    if (named(object, "pole")) {
        brick(0, 0, depth, depth);
        canvas.rect(0, 0, depth, capDepth, cap);
    }
    if (named(object, "door")) {
        horizontal && !vertical ? canvas.rect(9, 8, 23, depth, 0x8B5A2B) : canvas.rect(8, 9, depth, 23, 0x8B5A2B);
    }
    if (named(object, "window")) {
        horizontal && !vertical ? canvas.rect(9, 10, 23, 18, 0x96C8F0) : canvas.rect(10, 9, 18, 23, 0x96C8F0);
    }
}

// The fluids of a vial, one per pattern (the map draws the subtype's one).
constexpr std::uint32_t fluidColours[8] = {0xC0C0C0, 0x2850B8, 0xC02020, 0xB89830,
                                           0x40A040, 0xA050C0, 0xE0E0E0, 0x603010};

void drawItem(Canvas& canvas, const SampleDatObject& object, const SamplePictureSlot& slot)
{
    const int pattern = slot.px + slot.py * object.patternX;
    if (named(object, "stone")) {
        canvas.disc(18, 22, 7, 0x707070);
        canvas.disc(16, 20, 3, 0x9A9A9A);
    } else if (named(object, "gold coin")) {
        // More coins for a larger stack pattern.
        for (int i = 0; i <= pattern; ++i) {
            canvas.disc(12 + (i % 4) * 4, 24 - (i / 4) * 6 - (i % 2) * 2, 4, i % 2 ? 0xE8C020 : 0xFFD700);
        }
    } else if (named(object, "vial")) {
        canvas.rect(13, 10, 21, 28, 0xD8E8F0);
        canvas.rect(15, 6, 19, 10, 0xD8E8F0);
        canvas.rect(14, 16, 20, 27, fluidColours[pattern % 8]);
    } else if (named(object, "torch")) {
        canvas.rect(15, 14, 18, 30, 0x6B4423);
        canvas.disc(16.5, 11 - slot.frame, 4 + slot.frame % 2, 0xFF8C00);
        canvas.disc(16.5, 11 - slot.frame, 2, 0xFFF060);
    } else if (named(object, "long table") || named(object, "table")) {
        canvas.rect(2, canvas.height() - 22, canvas.width() - 2, canvas.height() - 14, 0x8B5A2B);
        canvas.rect(4, canvas.height() - 14, 7, canvas.height() - 2, 0x6B4423);
        canvas.rect(canvas.width() - 7, canvas.height() - 14, canvas.width() - 4, canvas.height() - 2, 0x6B4423);
    } else if (named(object, "parcel")) {
        canvas.rect(8, 12, 26, 28, 0xC8A068);
        canvas.rect(16, 12, 18, 28, 0x806040);
    } else if (named(object, "book")) {
        canvas.rect(9, 14, 25, 26, 0xA01818);
        canvas.rect(11, 16, 23, 24, 0xF0E8D0);
    } else if (named(object, "big tree")) {
        canvas.rect(36, 36, 44, 64, 0x6B4423);
        canvas.disc(36, 26, 22, 0x1E6E1E);
        canvas.disc(30, 20, 8, 0x2E8E2E);
    } else if (named(object, "tall lamp")) {
        canvas.rect(14, 16, 18, 62, 0x404040);
        canvas.disc(16, 12, 7, 0xFFF0A0);
    } else if (named(object, "pillar")) {
        canvas.rect(8, 2, 24, 30, slot.pz == 0 ? 0xB0B0A0 : 0x909080);
        canvas.rect(6, 2, 26, 5, 0xD0D0C0);
    } else {
        canvas.disc(16, 16, 8, 0xC040C0);
    }
}

// A figure facing the pattern's direction (0 north, 1 east, 2 south, 3
// west). Layer 0 is the picture; layer 1 its colour template: yellow head,
// red body, green legs, blue feet, transparent elsewhere.
void drawOutfit(Canvas& canvas, const SampleDatObject& object, const SamplePictureSlot& slot)
{
    const bool isTemplate = slot.layer == 1;
    const int scale = canvas.width() / 32;
    const int step = slot.frame % 2;
    auto part = [&](int x0, int y0, int x1, int y1, std::uint32_t picture, std::uint32_t mask) {
        canvas.rect(x0 * scale, y0 * scale, x1 * scale, y1 * scale, isTemplate ? mask : picture);
    };
    if (named(object, "rat")) {
        const int facing = slot.px;
        canvas.disc(16, 22, 7, 0x707068);
        canvas.disc(facing == 3 ? 9 : facing == 1 ? 23 : 16, facing == 0 ? 16 : 20, 3, 0x909088);
        canvas.rect(facing == 3 ? 22 : 4, 24, facing == 3 ? 28 : 10, 25 + step, 0xD8A0A0);
        return;
    }
    part(12, 2, 20, 10, 0xF0C8A0, 0xFFFF00);          // head
    part(10, 10, 22, 20, 0x9C9C9C, 0xFF0000);         // body
    part(11, 20, 15, 28 - step, 0x6C6C6C, 0x00FF00);  // legs
    part(17, 20, 21, 28 - (1 - step), 0x6C6C6C, 0x00FF00);
    part(10, 28, 15, 31, 0x5A3A1A, 0x0000FF);         // feet
    part(17, 28, 22, 31, 0x5A3A1A, 0x0000FF);
    if (!isTemplate) {
        // Eyes show the direction.
        const int facing = slot.px;
        if (facing == 2) {
            part(14, 5, 15, 6, 0x000000, 0);
            part(17, 5, 18, 6, 0x000000, 0);
        } else if (facing == 1) {
            part(18, 5, 19, 6, 0x000000, 0);
        } else if (facing == 3) {
            part(13, 5, 14, 6, 0x000000, 0);
        }
    }
}

} // namespace

SamplePictureSlot samplePictureSlot(const SampleDatObject& object, std::uint32_t k, bool hasPatternZ)
{
    SamplePictureSlot slot;
    slot.cx = int(k % object.width);
    k /= object.width;
    slot.cy = int(k % object.height);
    k /= object.height;
    slot.layer = int(k % object.layers);
    k /= object.layers;
    slot.px = int(k % object.patternX);
    k /= object.patternX;
    slot.py = int(k % object.patternY);
    k /= object.patternY;
    const std::uint32_t patternZ = hasPatternZ ? object.patternZ : 1;
    slot.pz = int(k % patternZ);
    slot.frame = int(k / patternZ);
    return slot;
}

SamplePicture samplePicture(const SampleDatObject& object, const SamplePictureSlot& slot)
{
    Canvas canvas(object.width, object.height);
    switch (object.kind) {
    case SampleObjectKind::Ground: drawGround(canvas, object, slot); break;
    case SampleObjectKind::Border: drawBorder(canvas, object); break;
    case SampleObjectKind::Wall: drawWall(canvas, object); break;
    case SampleObjectKind::Item: drawItem(canvas, object, slot); break;
    case SampleObjectKind::Outfit: drawOutfit(canvas, object, slot); break;
    }
    return canvas.part(slot.cx, slot.cy);
}
