// The indicator each brush class gets and the house a brush stands for.
#include "view/core/brush_look.h"

#include "editing/door_brush.h"
#include "editing/eraser_brush.h"
#include "editing/flag_brush.h"
#include "editing/house_exit_brush.h"
#include "editing/optional_border_brush.h"
#include "editing/spawn_brush.h"
#include "editing/wall_alignment.h"
#include "editing/waypoint_brush.h"
#include "model/base_map.h"
#include "model/tile.h"

#include <gtest/gtest.h>

TEST(BrushLook, PlacementBrushesShowTheirOwnIndicators)
{
    SpawnBrush spawn;
    WaypointBrush waypoint;
    HouseExitBrush exit;
    FlagBrush flag(1);
    EXPECT_EQ(indicatorBrushOf(spawn), IndicatorBrush::Spawn);
    EXPECT_EQ(indicatorBrushOf(waypoint), IndicatorBrush::Waypoint);
    EXPECT_EQ(indicatorBrushOf(exit), IndicatorBrush::HouseExit);
    EXPECT_EQ(indicatorBrushOf(flag), IndicatorBrush::Flag);
    EXPECT_EQ(indicatorKind(IndicatorBrush::Other), 7);

    EXPECT_EQ(currentHouseIdOf(nullptr), 0u);
    EXPECT_EQ(currentHouseIdOf(&flag), 0u);
    exit.setHouseId(12);
    EXPECT_EQ(currentHouseIdOf(&exit), 12u);

    BaseMap map;
    const BrushIndicatorInput input =
        indicatorInputFor(spawn, map, 2, BrushShape::CIRCLE, Position(5, 6, 7), Position(1, 1, 7), false);
    EXPECT_EQ(input.brush, IndicatorBrush::Spawn);
    EXPECT_EQ(input.size, 2);
    ASSERT_TRUE(input.canDrawAt);
    EXPECT_EQ(input.canDrawAt(Position(5, 6, 7)), spawn.canDrawAt(map, Position(5, 6, 7)));
    // The spawn brush keeps its square footprint whatever the shape.
    EXPECT_EQ(brushIndicatorMarks(input).size(), 25u);
}

TEST(BrushLook, ToolBrushesShowTheirOwnIndicators)
{
    EraserBrush eraser;
    DoorBrush door(DoorType::normal);
    OptionalBorderBrush optional;
    struct Case {
        const Brush& brush;
        IndicatorBrush indicator;
        int colourKind;
    };
    // The eraser has its own colour; the door and the optional-border tool
    // mark the tiles where they can draw.
    const Case cases[] = {
        {eraser, IndicatorBrush::Eraser, 4},
        {door, IndicatorBrush::Door, 7},
        {optional, IndicatorBrush::OptionalBorder, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brush.getName());
        EXPECT_EQ(indicatorBrushOf(c.brush), c.indicator);
        EXPECT_EQ(indicatorKind(indicatorBrushOf(c.brush)), c.colourKind);
    }
}
