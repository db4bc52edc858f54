// What the map canvas decides from the mouse without a display: the
// pointer's tile clipped to the map, wheel notches from smooth wheels, the
// zoom and camera scrolls, the strokes of the brushes, the selection clicks
// and the status texts of the pointer.
#include "renderer_fixture.h"

#include "model/creature_type_table.h"
#include "model/item.h"
#include "model/settings.h"
#include "view/core/canvas_camera.h"
#include "view/core/canvas_stroke.h"
#include "editing/brush_footprint.h"
#include "view/core/position_status.h"
#include "view/core/selection_clicks.h"
#include "view/core/wheel_steps.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Positions = std::set<Position>;

Positions asSet(const std::vector<Position>& list)
{
    return Positions(list.begin(), list.end());
}

// Every position of the rectangle on floor 7.
Positions rectangle(int x0, int y0, int x1, int y1)
{
    Positions positions;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            positions.insert(Position(x, y, 7));
        }
    }
    return positions;
}

struct ClipCase {
    int x, y, floor;
    Position expected;
};

TEST(PointerTile, PositionsOffTheMapAreClippedToIt)
{
    const MapBounds bounds{100, 50};
    const ClipCase cases[] = {
        {10, 20, 7, Position(10, 20, 7)},  {-1, -30, 7, Position(0, 0, 7)},    {100, 50, 7, Position(99, 49, 7)},
        {70000, 5, 3, Position(99, 5, 3)}, {5, 5, -2, Position(5, 5, 0)},      {5, 5, 16, Position(5, 5, 15)},
        {-2147483647, 2147483647, 7, Position(0, 49, 7)},
    };
    for (const ClipCase& c : cases) {
        EXPECT_EQ(bounds.clamp(c.x, c.y, c.floor), c.expected) << c.x << "," << c.y << "," << c.floor;
    }
    // A map without columns or rows: its corner.
    EXPECT_EQ((MapBounds{0, 0}.clamp(8, 9, 7)), Position(0, 0, 7));
}

TEST(WheelSteps, SmallStepsAddUpToWholeNotches)
{
    struct Case {
        const char* name;
        std::vector<int> rotations;
        int delta;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"notched wheel", {120, 120, -120}, 120, {1, 1, -1}},
        {"tenths of a notch", {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}, 120, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"the rest is kept", {50, 50, 50, 50, 40}, 120, {0, 0, 1, 0, 1}},
        {"two notches in one event", {240, -360}, 120, {2, -3}},
        {"up and down cancel", {60, -60, -60, -60}, 120, {0, 0, 0, -1}},
        {"no delta counts nothing", {120}, 0, {0}},
    };
    for (const Case& c : cases) {
        WheelSteps wheel;
        for (std::size_t i = 0; i < c.rotations.size(); ++i) {
            EXPECT_EQ(wheel.add(c.rotations[i], c.delta), c.steps[i]) << c.name << ", event " << i;
        }
    }
}

TEST(CanvasCamera, WheelZoomStaysInRangeAndKeepsThePointer)
{
    // A notch of 120 at ZOOM_SPEED 1.4 is 0.2625 (a hair less: the speed
    // is single precision); down zooms in.
    ZoomChange change = wheelZoom(1.0, 1.0, 1.4f);
    EXPECT_NEAR(change.diff, -0.2625, 1e-6);
    EXPECT_LT(change.diff, -0.2624);
    EXPECT_NEAR(wheelZoom(1.0, 0.1, 1.4f).diff, -0.02625, 1e-6);
    change = wheelZoom(0.2, 1.0, 1.4f);
    EXPECT_DOUBLE_EQ(change.zoom, 0.125);
    EXPECT_NEAR(change.diff, -0.075, 1e-12);
    change = wheelZoom(24.9, -1.0, 1.4f);
    EXPECT_DOUBLE_EQ(change.zoom, 25.0);
    EXPECT_NEAR(change.diff, 0.1, 1e-12);

    // The pointer at (400, 300) of 800 x 600, zoom 1 to 1.5: the map
    // point under it moves back by half the pointer's offset.
    EXPECT_EQ(scrollKeepingPointer(400, 300, 800, 600, 0.5), (ScrollDelta{-200, -150}));
    // Outside the canvas the pointer counts as pixel 1; a canvas without
    // pixels scrolls nothing.
    EXPECT_EQ(scrollKeepingPointer(-1, -1, 800, 600, 0.5), (ScrollDelta{0, 0}));
    EXPECT_EQ(scrollKeepingPointer(400, 300, 0, 0, 0.5), (ScrollDelta{0, 0}));
    EXPECT_EQ(scrollForZoomReset(400, 300, 800, 600, 3.0), (ScrollDelta{800, 600}));
}

TEST(CanvasCamera, AClickRecentresByTwiceTheOffsetAndADragFollowsThePointer)
{
    EXPECT_TRUE(isCameraClick(100, 100, 102, 98));
    EXPECT_FALSE(isCameraClick(100, 100, 103, 100));
    // At the right edge of an 800-pixel canvas: a whole width times the zoom.
    EXPECT_EQ(scrollForCameraClick(800, 300, 800, 600, 2.0), (ScrollDelta{1600, 0}));
    EXPECT_EQ(scrollForCameraClick(400, 300, 800, 600, 1.0), (ScrollDelta{0, 0}));
    EXPECT_EQ(scrollForCameraDrag(10, 10, 20, 5, 3.5f, 2.0), (ScrollDelta{70, -35}));
}

StrokeInput strokeOf(StrokeBrushKind kind, int size, BrushShape shape = BrushShape::SQUARE, StrokeKeys keys = {})
{
    StrokeInput input;
    input.brush.kind = kind;
    input.brush.needsBorderArea = kind == StrokeBrushKind::Ground || kind == StrokeBrushKind::Wall ||
                                  kind == StrokeBrushKind::Door;
    input.brush.ignoresBrushSize = kind == StrokeBrushKind::HouseExit || kind == StrokeBrushKind::Waypoint ||
                                   kind == StrokeBrushKind::Creature || kind == StrokeBrushKind::Spawn;
    input.brush.canDragRectangle = kind == StrokeBrushKind::Ground || kind == StrokeBrushKind::Wall ||
                                   kind == StrokeBrushKind::Spawn;
    input.keys = keys;
    input.tile = Position(20, 20, 7);
    input.size = size;
    input.shape = shape;
    return input;
}

TEST(CanvasStroke, PressesTakeTheDrawingPathOfTheirBrush)
{
    // Alt with a wall of size 0 places one wall without aligning.
    Stroke stroke = pressStroke(strokeOf(StrokeBrushKind::Wall, 0, BrushShape::SQUARE, {false, false, true}));
    EXPECT_EQ(stroke.path, Stroke::Path::AtPosition);
    EXPECT_EQ(stroke.position, Position(20, 20, 7));
    EXPECT_TRUE(stroke.parameter);
    EXPECT_TRUE(stroke.draw);
    // Size 1 draws the 3 x 3 ring and re-aligns within one tile of it.
    stroke = pressStroke(strokeOf(StrokeBrushKind::Wall, 1, BrushShape::SQUARE, {true, false, true}));
    EXPECT_EQ(stroke.path, Stroke::Path::WithBorders);
    Positions ring = rectangle(19, 19, 21, 21);
    ring.erase(Position(20, 20, 7));
    EXPECT_EQ(asSet(stroke.painted), ring);
    EXPECT_EQ(asSet(stroke.ring), rectangle(18, 18, 22, 22));
    EXPECT_FALSE(stroke.draw);

    // A door: the tile, re-bordered with its four neighbours.
    stroke = pressStroke(strokeOf(StrokeBrushKind::Door, 3));
    EXPECT_EQ(stroke.painted, std::vector<Position>{Position(20, 20, 7)});
    EXPECT_EQ(stroke.ring.size(), 4u);

    // Ctrl erases a doodad's footprint; a creature is erased at its tile.
    stroke = pressStroke(strokeOf(StrokeBrushKind::Doodad, 1, BrushShape::SQUARE, {true, false, false}));
    EXPECT_EQ(stroke.path, Stroke::Path::Positions);
    EXPECT_EQ(asSet(stroke.painted), rectangle(19, 19, 21, 21));
    EXPECT_FALSE(stroke.draw);
    stroke = pressStroke(strokeOf(StrokeBrushKind::Creature, 2, BrushShape::SQUARE, {true, true, false}));
    EXPECT_EQ(stroke.path, Stroke::Path::AtPosition);
    EXPECT_TRUE(stroke.parameter);
    EXPECT_FALSE(stroke.draw);
    // A house exit is placed even with Ctrl.
    stroke = pressStroke(strokeOf(StrokeBrushKind::HouseExit, 2, BrushShape::SQUARE, {true, false, false}));
    EXPECT_EQ(stroke.path, Stroke::Path::AtPosition);
    EXPECT_TRUE(stroke.draw);

    // A ground in circle shape of size 2 paints 13 tiles and rings them.
    stroke = pressStroke(strokeOf(StrokeBrushKind::Ground, 2, BrushShape::CIRCLE));
    EXPECT_EQ(stroke.path, Stroke::Path::WithBorders);
    EXPECT_EQ(stroke.painted.size(), 13u);
    EXPECT_FALSE(stroke.ring.empty());
    // An item brush of size 1 paints its square in one step.
    stroke = pressStroke(strokeOf(StrokeBrushKind::Other, 1));
    EXPECT_EQ(stroke.path, Stroke::Path::Positions);
    EXPECT_EQ(stroke.painted.size(), 9u);
}

TEST(CanvasStroke, AStrokeAtTheMapsCornerKeepsOnlyPositionsOnTheMap)
{
    StrokeInput input = strokeOf(StrokeBrushKind::Ground, 1);
    input.tile = MapBounds{64, 64}.clamp(-5, -5, 7);
    const Stroke stroke = pressStroke(input);
    EXPECT_EQ(asSet(stroke.painted), rectangle(0, 0, 1, 1));
    for (const Position& position : stroke.ring) {
        EXPECT_TRUE(position.x >= 0 && position.y >= 0) << position.x << "," << position.y;
    }
}

TEST(CanvasStroke, ContinuousDrawingAndMoves)
{
    StrokeBrush ground = strokeOf(StrokeBrushKind::Ground, 0).brush;
    ground.drawsWhileMoving = false;
    EXPECT_TRUE(drawsContinuously(ground, 0));
    EXPECT_FALSE(drawsContinuously(ground, 1));
    StrokeBrush exit = strokeOf(StrokeBrushKind::HouseExit, 0).brush;
    exit.drawsWhileMoving = false;
    EXPECT_FALSE(drawsContinuously(exit, 0));
    EXPECT_TRUE(startsRectangle(ground, {false, true, false}));
    EXPECT_FALSE(startsRectangle(exit, {false, true, false}));

    // A door is drawn on the way only where it can be.
    EXPECT_EQ(moveStroke(strokeOf(StrokeBrushKind::Door, 0), false).path, Stroke::Path::None);
    EXPECT_EQ(moveStroke(strokeOf(StrokeBrushKind::Door, 0), true).path, Stroke::Path::WithBorders);
    // A house exit on the way: one position in one step, Ctrl erasing.
    const Stroke stroke = moveStroke(strokeOf(StrokeBrushKind::HouseExit, 4, BrushShape::SQUARE, {true, false, false}), true);
    EXPECT_EQ(stroke.path, Stroke::Path::Positions);
    EXPECT_EQ(stroke.painted, std::vector<Position>{Position(20, 20, 7)});
    EXPECT_FALSE(stroke.draw);
}

TEST(CanvasStroke, ShiftDragsDrawTheirRectangleAtTheRelease)
{
    // A wall from (10, 10) to (12, 14): the outline of 3 x 5.
    StrokeInput input = strokeOf(StrokeBrushKind::Wall, 0);
    input.tile = Position(12, 14, 7);
    Stroke stroke = rectangleStroke(input, Position(10, 10, 7));
    Positions outline = rectangle(10, 10, 12, 14);
    for (int y = 11; y <= 13; ++y) {
        outline.erase(Position(11, y, 7));
    }
    EXPECT_EQ(asSet(stroke.painted), outline);

    // A ground in square shape fills it and rings it one tile out.
    input = strokeOf(StrokeBrushKind::Ground, 0);
    input.tile = Position(10, 10, 7);
    stroke = rectangleStroke(input, Position(12, 14, 7));
    EXPECT_EQ(asSet(stroke.painted), rectangle(10, 10, 12, 14));
    EXPECT_EQ(stroke.ring.size(), 5u * 7u - 1u * 3u);

    // In circle shape from (10, 10) to (14, 12): r = 4, centre (12, 12),
    // radius 2.005.
    input.shape = BrushShape::CIRCLE;
    input.tile = Position(14, 12, 7);
    stroke = rectangleStroke(input, Position(10, 10, 7));
    EXPECT_EQ(stroke.painted.size(), 13u);
    EXPECT_TRUE(asSet(stroke.painted).count(Position(12, 10, 7)));
    EXPECT_FALSE(asSet(stroke.painted).count(Position(10, 10, 7)));

    // A spawn rectangle of 11 x 7 tiles: radius (5 + 3) / 2 = 4, capped.
    SpawnRectangle spawn = spawnRectangle(Position(10, 10, 7), Position(20, 16, 7), 30);
    EXPECT_EQ(spawn.centre, Position(15, 13, 7));
    EXPECT_EQ(spawn.radius, 4);
    EXPECT_EQ(spawnRectangle(Position(0, 0, 7), Position(200, 200, 7), 30).radius, 30);
}

ClickedTile tileWith(bool selected, TopThing top = TopThing::Item, bool topSelected = false)
{
    return {true, selected, top, topSelected};
}

TEST(SelectionClicks, PressesAndReleasesDecideTheStep)
{
    const StrokeKeys none{}, ctrl{true, false, false}, shift{false, true, false}, both{true, true, false};
    const ClickedTile empty{};
    struct PressCase {
        bool pasting;
        StrokeKeys keys;
        ClickedTile tile;
        SelectionPress left;
        SelectionPress properties;
    };
    const PressCase presses[] = {
        {true, shift, empty, SelectionPress::Paste, SelectionPress::BoxReplacing},
        {false, shift, tileWith(true), SelectionPress::BoxReplacing, SelectionPress::BoxReplacing},
        {false, both, empty, SelectionPress::BoxAdding, SelectionPress::BoxAdding},
        {false, ctrl, tileWith(false), SelectionPress::ToggleTopThing, SelectionPress::SelectTopThing},
        {false, ctrl, empty, SelectionPress::Nothing, SelectionPress::Clear},
        {false, none, empty, SelectionPress::Clear, SelectionPress::Clear},
        {false, none, tileWith(true), SelectionPress::DragSelection, SelectionPress::Nothing},
        {false, none, tileWith(false), SelectionPress::SelectTopThing, SelectionPress::SelectTopThing},
    };
    for (const PressCase& c : presses) {
        EXPECT_EQ(decideLeftPress(c.pasting, c.keys, c.tile), c.left) << int(c.left);
        EXPECT_EQ(decidePropertiesPress(c.keys, c.tile), c.properties) << int(c.left);
    }

    struct ReleaseCase {
        ReleaseInput input;
        SelectionRelease expected;
    };
    const ReleaseCase releases[] = {
        {{true, false, false, none, tileWith(true)}, SelectionRelease::Move},
        // Released on its own press tile: nothing moves, nothing is recorded.
        {{true, false, true, none, tileWith(true, TopThing::Item, true)}, SelectionRelease::Nothing},
        {{false, true, true, ctrl, tileWith(false)}, SelectionRelease::ToggleTile},
        {{false, true, true, ctrl, empty}, SelectionRelease::Nothing},
        {{false, true, true, none, tileWith(false)}, SelectionRelease::SelectBox},
        {{false, true, false, ctrl, empty}, SelectionRelease::SelectBox},
        {{false, false, true, none, tileWith(false, TopThing::Creature)}, SelectionRelease::AddTopThing},
        {{false, false, true, ctrl, tileWith(false)}, SelectionRelease::Nothing},
        {{false, false, true, none, tileWith(true, TopThing::Spawn, true)}, SelectionRelease::Nothing},
    };
    for (const ReleaseCase& c : releases) {
        EXPECT_EQ(decideLeftRelease(c.input), c.expected) << int(c.expected);
    }
}

class PointerTileTest : public RendererTest {
protected:
    PointerTileTest() { settings().reset(); }
    ~PointerTileTest() override
    {
        creatureTypes().clear();
        settings().reset();
    }
};

TEST_F(PointerTileTest, TheTopThingAndTheStatusTextOfATile)
{
    ItemType& grass = addItemType(100, 100, {1});
    grass.name = "grass";
    ItemType& coin = addItemType(200, 300, {2});
    coin.name = "gold coin";
    coin.pickupable = true;
    coin.weight = 0.1f;
    Tile& tile = placeTile(10, 10, 7, 100);
    EXPECT_EQ(pointerTileText(nullptr, true, true), "Nothing");
    EXPECT_EQ(pointerTileText(&tile, true, true), "Item \"grass\" id:100 cid:100");
    Item& item = addItem(tile, 200);
    item.setActionId(1000);
    EXPECT_EQ(pointerTileText(&tile, true, true), "Item \"gold coin\" id:200 cid:300 aid:1000 weight: 0.10");
    item.setUniqueId(2000);
    EXPECT_EQ(pointerTileText(&tile, true, true), "Item \"gold coin\" id:200 cid:300 uid:2000 aid:1000 weight: 0.10");
    EXPECT_EQ(clickedTileOf(&tile, true, true).top, TopThing::Item);

    creatureTypes().addMissing("Rat", false);
    tile.creature = std::make_unique<Creature>("rat");
    tile.creature->spawnTime = 60;
    EXPECT_EQ(pointerTileText(&tile, true, true), "Monster \"Rat\" spawntime: 60");
    EXPECT_EQ(clickedTileOf(&tile, true, false).top, TopThing::Item);
    tile.spawn = std::make_unique<Spawn>(3);
    tile.spawn->select();
    EXPECT_EQ(pointerTileText(&tile, true, true), "Spawn radius: 3");
    const ClickedTile clicked = clickedTileOf(&tile, true, true);
    EXPECT_EQ(clicked.top, TopThing::Spawn);
    EXPECT_TRUE(clicked.topSelected);
    EXPECT_EQ(pointerTileText(&tile, false, false).rfind("Item", 0), 0u);

    EXPECT_EQ(pointerPositionText(-3, 20, 7), "x: -3 y:20 z:7");
}

} // namespace
