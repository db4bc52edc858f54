// The indicator each brush class gets and the house a brush stands for.
#include "view/core/brush_look.h"

#include "editing/flag_brush.h"
#include "editing/house_exit_brush.h"
#include "editing/spawn_brush.h"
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
