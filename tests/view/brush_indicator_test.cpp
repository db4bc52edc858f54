// The footprints the brush indicator shows for brush sizes, shapes and
// Shift-drags.
#include "view/core/brush_indicator.h"

#include "model/settings.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Tiles = std::set<std::pair<int, int>>;

// Every tile a list of marks covers; fails when two marks overlap.
Tiles coveredTiles(const std::vector<IndicatorMark>& marks)
{
    Tiles tiles;
    for (const IndicatorMark& mark : marks) {
        for (int x = mark.x; x < mark.x + mark.width; ++x) {
            for (int y = mark.y; y < mark.y + mark.height; ++y) {
                // insert reports false for a tile already in the set, which is how an overlap
                // shows. EXPECT lets the walk go on, so each further overlap is reported too.
                EXPECT_TRUE(tiles.insert({x, y}).second) << "overlap at " << x << "," << y;
            }
        }
    }
    return tiles;
}

// The outline of a rectangle whose corners are both included: (19, 19) to (21, 21) gives 8 tiles,
// and equal corners give one. Needs x0 <= x1 and y0 <= y1, or the result is empty.
Tiles ring(int x0, int y0, int x1, int y1)
{
    Tiles tiles;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (x == x0 || x == x1 || y == y0 || y == y1) {
                tiles.insert({x, y});
            }
        }
    }
    return tiles;
}

BrushIndicatorInput input(IndicatorBrush brush, int size, BrushShape shape)
{
    BrushIndicatorInput in;
    in.brush = brush;
    in.size = size;
    in.shape = shape;
    // The footprints of all undragged inputs lie around this tile, so expected positions below are
    // relative to (20, 20).
    in.mouse = Position(20, 20, 7);
    return in;
}

// The corners are passed on unsorted, so that a test can drag in any direction.
BrushIndicatorInput drag(IndicatorBrush brush, BrushShape shape, Position from, Position to)
{
    BrushIndicatorInput in = input(brush, 0, shape);
    in.rectangle = true;
    in.press = from;
    in.mouse = to;
    return in;
}

} // namespace

// The settings are shared by the whole process; resetting them on both sides keeps the colour
// changed in one test out of the others.
class BrushIndicatorTest : public ::testing::Test {
protected:
    BrushIndicatorTest() { settings().reset(); }
    ~BrushIndicatorTest() override { settings().reset(); }
};

TEST_F(BrushIndicatorTest, FootprintsOfSizesAndShapes)
{
    struct Case {
        const char* name;
        BrushIndicatorInput in;
        std::size_t tiles;
    };
    // A square of size s has (2s + 1) x (2s + 1) tiles: 9 for size 1, 25 for size 2. The circle of
    // size 2 has 13, as many as lie within distance 2 of its centre.
    const Case cases[] = {
        {"size 0 square", input(IndicatorBrush::Terrain, 0, BrushShape::SQUARE), 1},
        {"size 0 circle", input(IndicatorBrush::Terrain, 0, BrushShape::CIRCLE), 1},
        {"size 2 circle", input(IndicatorBrush::Terrain, 2, BrushShape::CIRCLE), 13},
        {"size 2 square", input(IndicatorBrush::Terrain, 2, BrushShape::SQUARE), 25},
        {"spawn is always square", input(IndicatorBrush::Spawn, 1, BrushShape::CIRCLE), 9},
        {"unknown shape", input(IndicatorBrush::Terrain, 1, BrushShape(7)), 0},
        {"doodad: the preview shows it", input(IndicatorBrush::Doodad, 3, BrushShape::SQUARE), 0},
        {"door: one tile", input(IndicatorBrush::Door, 3, BrushShape::SQUARE), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Tiles tiles = coveredTiles(brushIndicatorMarks(c.in));
        EXPECT_EQ(tiles.size(), c.tiles);
        // A single tile must also be the mouse's own; larger footprints are checked by their count
        // only.
        if (c.tiles == 1) {
            EXPECT_EQ(*tiles.begin(), std::make_pair(20, 20));
        }
    }
}

TEST_F(BrushIndicatorTest, WallsShowTheirRing)
{
    // The 3 x 3 square without its centre, 8 tiles.
    EXPECT_EQ(coveredTiles(brushIndicatorMarks(input(IndicatorBrush::Wall, 1, BrushShape::SQUARE))), ring(19, 19, 21, 21));
    EXPECT_EQ(coveredTiles(brushIndicatorMarks(input(IndicatorBrush::Wall, 0, BrushShape::CIRCLE))), ring(20, 20, 20, 20));
    // The outline of 3 x 5 has 15 - 3 = 12 tiles. Its four marks must share no corner, since
    // coveredTiles fails on a tile covered twice.
    const auto marks = brushIndicatorMarks(drag(IndicatorBrush::Wall, BrushShape::SQUARE, {10, 10, 7}, {12, 14, 7}));
    EXPECT_EQ(coveredTiles(marks), ring(10, 10, 12, 14));
    EXPECT_EQ(marks.size(), 4u);
    // A drag of one row is a single quad.
    EXPECT_EQ(brushIndicatorMarks(drag(IndicatorBrush::Wall, BrushShape::SQUARE, {12, 3, 7}, {10, 3, 7})),
              (std::vector<IndicatorMark>{{IndicatorMark::Look::Square, 10, 3, 3, 1, {0, 166, 0, 128}}}));
}

TEST_F(BrushIndicatorTest, ShiftDragsCoverTheirRectangleOrCircle)
{
    // Square: one quad over the rectangle, whichever way it was dragged.
    EXPECT_EQ(brushIndicatorMarks(drag(IndicatorBrush::Terrain, BrushShape::SQUARE, {14, 12, 7}, {10, 10, 7})),
              (std::vector<IndicatorMark>{{IndicatorMark::Look::Square, 10, 10, 5, 3, {0, 166, 0, 128}}}));
    // Circle from (10, 10) to (14, 12): r = 4, centre (12, 12), radius 2.005.
    Tiles expected;
    for (int x = 8; x <= 16; ++x) {
        for (int y = 8; y <= 16; ++y) {
            // Whole-number form of the radius: 2.005 squared is about 4.02, and the next squared
            // distance a tile can have after 4 is 5, so both limits pick the same tiles.
            if ((x - 12) * (x - 12) + (y - 12) * (y - 12) <= 4) {
                expected.insert({x, y});
            }
        }
    }
    EXPECT_EQ(coveredTiles(brushIndicatorMarks(drag(IndicatorBrush::Terrain, BrushShape::CIRCLE, {10, 10, 7}, {14, 12, 7}))),
              expected);
    // Checks the expected set itself, so a mistake in the loops above can't go unnoticed.
    EXPECT_EQ(expected.size(), 13u);
    // Dragged up and left the square grows from the press tile the other way.
    const auto left = coveredTiles(brushIndicatorMarks(drag(IndicatorBrush::Terrain, BrushShape::CIRCLE, {10, 10, 7}, {6, 8, 7})));
    // Here r is 4 again, but the square runs from (10, 10) to (6, 6), which puts the centre at (8,
    // 8). Growing downwards instead would leave that tile out.
    EXPECT_TRUE(left.count({8, 8}));
    EXPECT_EQ(left.size(), 13u);
    // Raw brushes show their sprite on every tile of a square drag.
    const auto raw = brushIndicatorMarks(drag(IndicatorBrush::Raw, BrushShape::SQUARE, {1, 1, 7}, {2, 3, 7}));
    // One mark for each of the 2 x 3 tiles, where a terrain brush gets a single quad.
    EXPECT_EQ(raw.size(), 6u);
    EXPECT_EQ(raw[0].look, IndicatorMark::Look::ItemSprite);
    EXPECT_EQ(raw[0].colour, (Rgba{160, 160, 160, 160}));
}

TEST_F(BrushIndicatorTest, ColoursOfTheKindsAndOfWhereABrushCanDraw)
{
    // A value unlike the other colours' shows which kinds take their red from this setting: House
    // and Flag below, and no other row.
    settings().setInteger(SettingId::CURSOR_ALT_RED, 10);
    struct Case {
        IndicatorBrush brush;
        Rgba colour;
    };
    const Case cases[] = {
        {IndicatorBrush::Terrain, {0, 166, 0, 128}}, {IndicatorBrush::House, {10, 166, 0, 128}},
        {IndicatorBrush::Flag, {10, 166, 0, 128}},   {IndicatorBrush::Spawn, {166, 0, 0, 128}},
        {IndicatorBrush::Eraser, {166, 0, 0, 128}},  {IndicatorBrush::Raw, {160, 160, 160, 160}},
    };
    for (const Case& c : cases) {
        const auto marks = brushIndicatorMarks(input(c.brush, 0, BrushShape::SQUARE));
        // Stops the test before marks[0] is read from an empty list.
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].colour, c.colour);
    }
    EXPECT_EQ(indicatorColour(7), (Rgba{255, 255, 255, 128}));

    BrushIndicatorInput waypoint = input(IndicatorBrush::Waypoint, 1, BrushShape::SQUARE);
    // Allows one column of the 3 x 3 footprint, hence 3 green and 6 red marks. The floor is tested
    // too, so a position passed with a wrong z would turn up as red.
    waypoint.canDrawAt = [](const Position& p) { return p.x == 20 && p.z == 7; };
    int green = 0, red = 0;
    for (const IndicatorMark& mark : brushIndicatorMarks(waypoint)) {
        (mark.colour == Rgba{0, 166, 0, 128} ? green : red) += 1;
        // The count above takes whatever isn't green for red; this check catches a third colour.
        EXPECT_TRUE(mark.colour == (Rgba{0, 166, 0, 128}) || mark.colour == (Rgba{166, 0, 0, 128}));
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(red, 6);

    // Size 2 still gives one mark. With canDrawAt left empty the outfit gets the reddish tint, as
    // if it could not be placed; a predicate that agrees turns it white.
    BrushIndicatorInput creature = input(IndicatorBrush::Creature, 2, BrushShape::SQUARE);
    EXPECT_EQ(brushIndicatorMarks(creature),
              (std::vector<IndicatorMark>{{IndicatorMark::Look::Outfit, 20, 20, 1, 1, {255, 64, 64, 160}}}));
    creature.canDrawAt = [](const Position&) { return true; };
    EXPECT_EQ(brushIndicatorMarks(creature)[0].colour, (Rgba{255, 255, 255, 160}));
}
