#include "sample/sample_pictures.h"

#include <algorithm>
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

// A border piece lies on the lower ground, its strip on the side of the
// ground it stands for: grass, sand, a dirt mound, or the shore of water
// (wet sand with a line of foam towards the water).
void drawBorder(Canvas& canvas, const SampleDatObject& object)
{
    std::uint32_t colour = 0x3C8C32;
    std::uint32_t dark = 0x2E6E26;
    std::uint32_t edge = 0;
    if (named(object, "water")) {
        colour = 0xC2A66C;
        dark = 0xA88E58;
        edge = 0xEAF2FA;
    } else if (named(object, "sand")) {
        colour = 0xD8C888;
        dark = 0xC0B070;
        edge = 0xE8DCA8;
    } else if (named(object, "dirt")) {
        colour = 0x7A5230;
        dark = shade(colour, 80);
        edge = 0x5A3A20;
    }
    const bool north = named(object, "north");
    const bool south = named(object, "south");
    const bool west = named(object, "west");
    const bool east = named(object, "east");
    // How far a pixel lies inside the strip; below 0 it lies outside.
    auto depth = [&](int x, int y) {
        if (named(object, "corner")) {
            // A small blob in the corner.
            return std::min(north ? 7 - y : y - 24, west ? 7 - x : x - 24);
        }
        if (named(object, "diagonal")) {
            // The whole side but the opposite corner.
            const int dx = west ? x : 31 - x;
            const int dy = north ? y : 31 - y;
            return 39 - dx - dy;
        }
        int inside = -1;
        inside = north ? std::max(inside, 7 - y) : inside;
        inside = south ? std::max(inside, y - 24) : inside;
        inside = west ? std::max(inside, 7 - x) : inside;
        inside = east ? std::max(inside, x - 24) : inside;
        return inside;
    };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int inside = depth(x, y);
            if (inside >= 0) {
                canvas.set(x, y, edge != 0 && inside < 2 ? edge : speckle(x, y, 3) ? dark : colour);
            }
        }
    }
}

// The parts of a wall piece, named "<brush> <alignment>[ <door>]".
struct WallPiece {
    // The neighbours it joins: north 1, west 2, east 4, south 8.
    int mask = 0;
    std::string door;
};

WallPiece wallPiece(const SampleDatObject& object, const std::string& brush)
{
    WallPiece piece;
    const std::string rest = object.name.substr(std::min(object.name.size(), brush.size() + 1));
    std::size_t longest = 0;
    for (int mask = 0; mask < 16; ++mask) {
        const std::string alignment = sampleWallAlignmentNames[mask];
        if (rest.compare(0, alignment.size(), alignment) == 0 && alignment.size() > longest) {
            longest = alignment.size();
            piece.mask = mask;
        }
    }
    piece.door = rest.substr(std::min(rest.size(), longest + 1));
    return piece;
}

// A wall seen from above: a band through the middle of its tile that reaches
// out to each neighbour it joins, so that pieces of a row, a corner or a T
// meet; a light cap runs along its top.
void drawWallBand(Canvas& canvas, int mask, std::uint32_t face, std::uint32_t joint, std::uint32_t cap, bool planks)
{
    constexpr int low = 5;
    constexpr int high = 27;
    const bool north = mask & 1, west = mask & 2, east = mask & 4, south = mask & 8;
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const bool line = planks ? (x + y / 6 * 3) % 6 == 0 : y % 8 == 0 || (x + (y / 8 % 2) * 4) % 8 == 0;
                canvas.set(x, y, line ? joint : face);
            }
        }
    };
    if (mask == 0) {
        fill(low - 1, low - 1, high + 1, high + 1);
        canvas.rect(12, 12, 20, 20, cap);
        return;
    }
    fill(low, low, high, high);
    fill(west ? 0 : low, low, east ? 32 : high, high);
    fill(low, north ? 0 : low, high, south ? 32 : high);
    if (west || east) {
        canvas.rect(west ? 0 : 14, 14, east ? 32 : 18, 18, cap);
    }
    if (north || south) {
        canvas.rect(14, north ? 0 : 14, 18, south ? 32 : 18, cap);
    }
}

// A door or window across a horizontal band, or turned for a vertical one.
void drawDoor(Canvas& canvas, const std::string& door, bool vertical)
{
    auto rect = [&](int x0, int y0, int x1, int y1, std::uint32_t colour) {
        vertical ? canvas.rect(y0, x0, y1, x1, colour) : canvas.rect(x0, y0, x1, y1, colour);
    };
    if (door == "window") {
        rect(8, 11, 24, 21, 0x3A3A3A);
        rect(9, 12, 23, 20, 0x96C8F0);
        rect(15, 12, 17, 20, 0x3A3A3A);
    } else if (door == "open door") {
        // The doorway shows its dark threshold; the leaf stands open.
        rect(9, 5, 23, 27, 0x3A2A1A);
        rect(9, 5, 12, 27, 0x8B5A2B);
    } else {
        rect(9, 5, 23, 27, 0x8B5A2B);
        rect(11, 7, 21, 25, 0xA06A35);
        rect(19, 15, 21, 17, 0xF0D040);
        if (door == "locked door") {
            rect(13, 17, 19, 24, 0xC8C8C8);
            rect(15, 19, 17, 22, 0x202020);
        }
    }
}

// A torch on the south face of a horizontal wall or the east face of a
// vertical one.
void drawWallTorch(Canvas& canvas, bool vertical)
{
    if (vertical) {
        canvas.rect(22, 15, 30, 18, 0x6B4423);
        canvas.disc(22, 16.5, 4, 0xFF8C00);
        canvas.disc(22, 16.5, 2, 0xFFF060);
    } else {
        canvas.rect(15, 22, 18, 30, 0x6B4423);
        canvas.disc(16.5, 22, 4, 0xFF8C00);
        canvas.disc(16.5, 22, 2, 0xFFF060);
    }
}

void drawWall(Canvas& canvas, const SampleDatObject& object)
{
    if (named(object, "wall torch")) {
        drawWallTorch(canvas, named(object, "vertical"));
        return;
    }
    const bool wooden = named(object, "wooden wall");
    const WallPiece piece = wallPiece(object, wooden ? "wooden wall" : "stone wall");
    if (wooden) {
        drawWallBand(canvas, piece.mask, 0x8B6A43, 0x5E4328, 0xC8A070, true);
    } else {
        drawWallBand(canvas, piece.mask, 0x808080, 0x505050, 0xB0B0B0, false);
    }
    if (!piece.door.empty()) {
        drawDoor(canvas, piece.door, piece.mask == 9);
    }
}

// A counter piece joins the counters on the sides its name says: a wooden
// top with a dark rim where it ends.
void drawCounter(Canvas& canvas, const SampleDatObject& object)
{
    const bool horizontal = named(object, "horizontal");
    const bool vertical = named(object, "vertical");
    // An end piece continues away from the side it is named by.
    const bool west = horizontal || named(object, "east");
    const bool east = horizontal || named(object, "west");
    const bool north = vertical || named(object, "south");
    const bool south = vertical || named(object, "north");
    const int x0 = west ? 0 : 6, x1 = east ? 32 : 26;
    const int y0 = north ? 0 : 6, y1 = south ? 32 : 26;
    canvas.rect(x0, y0, x1, y1, 0x6B4423);
    canvas.rect(west ? 0 : 8, north ? 0 : 8, east ? 32 : 24, south ? 32 : 24, 0xB07A40);
    canvas.rect(west ? 0 : 10, 10, east ? 32 : 22, 12, 0xC89458);
}

// A carpet piece: red, with a golden hem on the edges of the carpet it lies
// on, or a golden notch where an inner corner is missing. A side or corner
// piece is named by where the rest of the carpet lies, so its hem is on the
// other side.
void drawCarpet(Canvas& canvas, const SampleDatObject& object)
{
    constexpr std::uint32_t red = 0xB02030;
    constexpr std::uint32_t gold = 0xE0B040;
    canvas.rect(0, 0, 32, 32, red);
    for (int i = 0; i < 8; ++i) {
        canvas.set(16 + i, 16 - i, 0xC84050);
        canvas.set(16 - i, 16 + i, 0xC84050);
    }
    const bool north = named(object, "north");
    const bool south = named(object, "south");
    const bool west = named(object, "west");
    const bool east = named(object, "east");
    if (named(object, "diagonal")) {
        // The corner away from the name is the missing neighbour's.
        const int x = west ? 26 : 0;
        const int y = north ? 26 : 0;
        canvas.rect(x, y, x + 6, y + 6, gold);
        return;
    }
    south ? canvas.rect(0, 0, 32, 3, gold) : void();
    north ? canvas.rect(0, 29, 32, 32, gold) : void();
    east ? canvas.rect(0, 0, 3, 32, gold) : void();
    west ? canvas.rect(29, 0, 32, 32, gold) : void();
}

// One quarter of a boulder of four tiles, the quarter its name says.
void drawRock(Canvas& canvas, const SampleDatObject& object)
{
    const double cx = named(object, "west") ? 32 : 0;
    const double cy = named(object, "north") ? 32 : 0;
    canvas.disc(cx, cy, 28, 0x7A7068);
    canvas.disc(cx - 6, cy - 6, 18, 0x8E847A);
    canvas.disc(cx - 10, cy - 10, 6, 0xA89E94);
}

void drawPlant(Canvas& canvas, const SampleDatObject& object)
{
    if (named(object, "bush")) {
        canvas.disc(16, 19, 11, 0x1F5E22);
        canvas.disc(11, 16, 6, 0x2E7D32);
        canvas.disc(20, 14, 6, 0x388E3C);
        canvas.disc(15, 22, 2, 0xC02020);
        return;
    }
    const struct {
        int x, y;
        std::uint32_t colour;
    } blossoms[] = {{9, 12, 0xE03030}, {20, 9, 0xF0D020}, {15, 20, 0xB050D0}, {24, 21, 0xF0F0F0}};
    for (const auto& blossom : blossoms) {
        canvas.rect(blossom.x, blossom.y + 2, blossom.x + 1, blossom.y + 9, 0x2E8E2E);
        canvas.disc(blossom.x + 0.5, blossom.y, 3, blossom.colour);
        canvas.disc(blossom.x + 0.5, blossom.y, 1, 0xFFE070);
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
    } else if (named(object, "counter")) {
        drawCounter(canvas, object);
    } else if (named(object, "red carpet")) {
        drawCarpet(canvas, object);
    } else if (named(object, "rock ")) {
        drawRock(canvas, object);
    } else if (named(object, "flowers") || named(object, "bush")) {
        drawPlant(canvas, object);
    } else {
        canvas.disc(16, 16, 8, samplePlaceholderColour);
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

SamplePicture samplePlaceholderPicture()
{
    Canvas canvas(1, 1);
    canvas.disc(16, 16, 8, samplePlaceholderColour);
    return canvas.part(0, 0);
}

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
