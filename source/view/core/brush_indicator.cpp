/*
 * Turns a brush, its size and shape and the pointer's tile into a list of coloured marks in tile
 * coordinates. brushIndicatorMarks makes a MarkList, which settles the brush's colour once, and
 * passes it to rectangleMarks during a drag or to footprintMarks otherwise. Both add their marks
 * through its methods. Where the look depends on whether the brush can draw at a tile, the input's
 * canDrawAt is asked for that tile.
 */
#include "view/core/brush_indicator.h"

#include "model/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// These continue the kinds 0 to 4 that indicatorKind returns as plain numbers. The first two
// depend on a tile, not on the brush, so indicatorKind never returns them.
constexpr int KIND_CAN_DRAW = 5;
constexpr int KIND_CANNOT_DRAW = 6;
constexpr int KIND_OTHER = 7;
// Lets tiles exactly on the rim of a circle in.
constexpr double circleSlack = 0.005;

Rgba settingsColour(SettingId red, SettingId green, SettingId blue, SettingId alpha)
{
    // The cast keeps the low eight bits, so a setting of 256 would give 0.
    auto byte = [](SettingId id) { return std::uint8_t(settings().getInteger(id)); };
    return {byte(red), byte(green), byte(blue), byte(alpha)};
}

// Collects the marks in the order they are added. It refers to the input without copying it, so
// the input must outlive the list.
class MarkList {
public:
    explicit MarkList(const BrushIndicatorInput& input) : input_(input), colour_(indicatorColour(indicatorKind(input.brush))) {}

    void square(int x, int y, int width = 1, int height = 1)
    {
        // Empty sizes are dropped here, so outline may ask for sides of height - 2 = 0 when the
        // ring is two tiles high.
        if (width > 0 && height > 0) {
            marks.push_back({IndicatorMark::Look::Square, x, y, width, height, colour_});
        }
    }
    void canDrawSquare(int x, int y)
    {
        // Without a canDrawAt function the tile counts as one that cannot be drawn on.
        const bool canDraw = input_.canDrawAt && input_.canDrawAt(Position(x, y, input_.mouse.z));
        marks.push_back({IndicatorMark::Look::Square, x, y, 1, 1, indicatorColour(canDraw ? KIND_CAN_DRAW : KIND_CANNOT_DRAW)});
    }
    void itemSprite(int x, int y) { marks.push_back({IndicatorMark::Look::ItemSprite, x, y, 1, 1, Rgba{160, 160, 160, 160}}); }
    void outfit(int x, int y, Rgba colour) { marks.push_back({IndicatorMark::Look::Outfit, x, y, 1, 1, colour}); }

    // The ring one tile thick inside the rectangle [x0, x1) x [y0, y1), as
    // quads that do not overlap.
    void outline(int x0, int y0, int x1, int y1)
    {
        // A 3 x 3 ring at (0, 0) becomes a 3 x 1 top at (0, 0), a 1 x 1 left side at (0, 1), a 3 x
        // 1 bottom at (0, 2) and a 1 x 1 right side at (2, 1): eight tiles, none twice. An overlap
        // of translucent quads would show as a darker or denser spot.
        const int width = x1 - x0;
        const int height = y1 - y0;
        square(x0, y0, width, 1);
        if (height > 1) {
            square(x0, y0 + 1, 1, height - 2);
            square(x0, y1 - 1, width, 1);
            if (width > 1) {
                square(x1 - 1, y0 + 1, 1, height - 2);
            }
        }
    }

    std::vector<IndicatorMark> marks;

private:
    const BrushIndicatorInput& input_;
    Rgba colour_;
};

// A spawn brush counts as square whatever shape is set.
bool usesSquareShape(const BrushIndicatorInput& input)
{
    return input.shape == BrushShape::SQUARE || input.brush == IndicatorBrush::Spawn;
}

void rectangleMarks(const BrushIndicatorInput& input, MarkList& list)
{
    const Position& m = input.mouse;
    const Position& p = input.press;
    if (input.brush == IndicatorBrush::Wall) {
        // The + 1 turns the last tile, which belongs to the rectangle, into the open end that
        // outline takes.
        list.outline(std::min(m.x, p.x), std::min(m.y, p.y), std::max(m.x, p.x) + 1, std::max(m.y, p.y) + 1);
        return;
    }
    if (usesSquareShape(input)) {
        const int x0 = std::min(m.x, p.x), x1 = std::max(m.x, p.x);
        const int y0 = std::min(m.y, p.y), y1 = std::max(m.y, p.y);
        // Where all tiles look alike, one mark covers the whole rectangle; raw and optional border
        // brushes need one mark per tile.
        if (input.brush != IndicatorBrush::Raw && input.brush != IndicatorBrush::OptionalBorder) {
            list.square(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
            return;
        }
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                input.brush == IndicatorBrush::Raw ? list.itemSprite(x, y) : list.canDrawSquare(x, y);
            }
        }
        return;
    }
    // A circle inscribed in the square of side r that grows from the press
    // tile towards the pointer.
    const int r = std::max(std::abs(m.x - p.x), std::abs(m.y - p.y));
    // Press (10, 10) and pointer (6, 8) give r = 4, low corner (6, 6), centre (8, 8) and radius
    // 2.005. Tile (6, 8) lies at distance 2 and is in. With r = 0 only the press tile is marked.
    const int lowX = m.x < p.x ? p.x - r : p.x;
    const int lowY = m.y < p.y ? p.y - r : p.y;
    const int centreX = lowX + r / 2;
    const int centreY = lowY + r / 2;
    const double radius = r * 0.5 + circleSlack;
    for (int y = lowY - 1; y <= lowY + r + 1; ++y) {
        for (int x = lowX - 1; x <= lowX + r + 1; ++x) {
            if (std::hypot(double(x - centreX), double(y - centreY)) < radius) {
                input.brush == IndicatorBrush::Raw ? list.itemSprite(x, y) : list.square(x, y);
            }
        }
    }
}

bool insideFootprint(const BrushIndicatorInput& input, int dx, int dy)
{
    if (usesSquareShape(input)) {
        return true;
    }
    if (input.shape == BrushShape::CIRCLE) {
        // At size 1 the four direct neighbours are in (1 < 1.005) and the diagonal ones out
        // (1.41), which makes five tiles with the centre.
        return std::sqrt(double(dx * dx + dy * dy)) < input.size + circleSlack;
    }
    return false;
}

void footprintMarks(const BrushIndicatorInput& input, MarkList& list)
{
    const Position& m = input.mouse;
    switch (input.brush) {
    case IndicatorBrush::Wall:
        // The ring's side is 2 * size + 1 tiles: 3 for size 1, and the pointer's tile alone for
        // size 0.
        list.outline(m.x - input.size, m.y - input.size, m.x + input.size + 1, m.y + input.size + 1);
        return;
    // Doors and creatures take one tile, so size and shape are not looked at.
    case IndicatorBrush::Door:
        list.canDrawSquare(m.x, m.y);
        return;
    case IndicatorBrush::Creature: {
        const bool canDraw = input.canDrawAt && input.canDrawAt(m);
        // White keeps the outfit's own colours; the other value tints it red where the creature
        // cannot be placed.
        list.outfit(m.x, m.y, canDraw ? Rgba{255, 255, 255, 160} : Rgba{255, 64, 64, 160});
        return;
    }
    case IndicatorBrush::Doodad:
        // The doodad preview shows what will be placed.
        return;
    default:
        break;
    }
    for (int dy = -input.size; dy <= input.size; ++dy) {
        for (int dx = -input.size; dx <= input.size; ++dx) {
            if (!insideFootprint(input, dx, dy)) {
                continue;
            }
            const int x = m.x + dx, y = m.y + dy;
            switch (input.brush) {
            case IndicatorBrush::Raw:
                list.itemSprite(x, y);
                break;
            case IndicatorBrush::Waypoint:
            case IndicatorBrush::HouseExit:
            case IndicatorBrush::OptionalBorder:
                list.canDrawSquare(x, y);
                break;
            default:
                list.square(x, y);
            }
        }
    }
}

} // namespace

int indicatorKind(IndicatorBrush brush)
{
    switch (brush) {
    case IndicatorBrush::Terrain:
    case IndicatorBrush::Wall:
        return 0;
    case IndicatorBrush::House:
        return 1;
    case IndicatorBrush::Flag:
        return 2;
    case IndicatorBrush::Spawn:
        return 3;
    case IndicatorBrush::Eraser:
        return 4;
    default:
        return KIND_OTHER;
    }
}

Rgba indicatorColour(int kind)
{
    switch (kind) {
    case 0:
        return settingsColour(SettingId::CURSOR_RED, SettingId::CURSOR_GREEN, SettingId::CURSOR_BLUE, SettingId::CURSOR_ALPHA);
    case 1:
    case 2:
        return settingsColour(SettingId::CURSOR_ALT_RED, SettingId::CURSOR_ALT_GREEN, SettingId::CURSOR_ALT_BLUE,
                              SettingId::CURSOR_ALT_ALPHA);
    case KIND_CAN_DRAW:
        return {0, 166, 0, 128};
    case KIND_OTHER:
        return {255, 255, 255, 128};
    // Kinds 3, 4 and KIND_CANNOT_DRAW all end here and share the red.
    default:
        return {166, 0, 0, 128};
    }
}

std::vector<IndicatorMark> brushIndicatorMarks(const BrushIndicatorInput& input)
{
    MarkList list(input);
    // A doodad brush gets no marks from footprintMarks, but it does get them while a rectangle is
    // dragged.
    if (input.rectangle) {
        rectangleMarks(input, list);
    } else {
        footprintMarks(input, list);
    }
    return list.marks;
}
