// The display-free tables of the shell: size steps, titles, the view's
// pixel-to-tile arithmetic and scroll fits, window size bounds and the rows
// of the list dialog.
#include "model/map.h"
#include "model/tile.h"
#include "shell/core/brush_size_steps.h"
#include "shell/core/list_dialog_rows.h"
#include "shell/core/map_view_geometry.h"
#include "shell/core/window_size_bounds.h"
#include "shell/core/window_titles.h"

#include <gtest/gtest.h>

TEST(BrushSizeSteps, StepAlongZeroOneTwoFourSixEightEleven)
{
    struct Case {
        int size;
        int larger;
        int smaller;
    };
    const Case cases[] = {
        {0, 1, 0},  {1, 2, 0},  {2, 4, 1},   {3, 4, 1},   {4, 6, 2},   {5, 6, 2}, {6, 8, 4},  {7, 8, 4},
        {8, 11, 6}, {9, 11, 6}, {10, 11, 6}, {11, 11, 8}, {12, 12, 8}, {-1, -1, 8}, {-5, -5, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(largerBrushSize(c.size), c.larger) << c.size;
        EXPECT_EQ(smallerBrushSize(c.size), c.smaller) << c.size;
    }
}

TEST(WindowTitles, FrameAndTabTitles)
{
    EXPECT_EQ(frameTitle("map.otbm"), "map.otbm - Ostrel's Map Editor");
    EXPECT_EQ(frameTitle(""), "Ostrel's Map Editor");
    Map map;
    map.setName("Untitled-1.otbm");
    map.clearChanged();
    EXPECT_EQ(mapTabTitle(map), "Untitled-1.otbm");
    map.setChanged();
    ASSERT_TRUE(map.hasChanged());
    EXPECT_EQ(mapTabTitle(map), "Untitled-1.otbm*");
}

TEST(MapViewGeometry, ScreenToMapTruncatesTowardZeroAndShiftsUpperFloors)
{
    struct Case {
        int sx, sy, scrollX, scrollY;
        double zoom;
        int floor;
        TilePoint tile;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1.0, 5, {2, 2}},         // floor 5 sits two tiles up and left
        {0, 0, 0, 0, 1.0, 9, {0, 0}},         // below ground nothing shifts
        {0, 0, 0, 0, 1.0, 7, {0, 0}},
        {0, 0, 0, 0, 1.0, 0, {7, 7}},
        {-10, 0, 640, 0, 2.0, 8, {19, 0}},    // left of the canvas: trunc(-20 + 640) / 32
        {-10, -10, 0, 0, 1.0, 8, {0, 0}},     // -10 / 32 truncates to 0, not -1
        {-40, -40, 0, 0, 1.0, 8, {-1, -1}},
        {100, 50, 3200, 1600, 1.0, 7, {103, 51}},
        {33, 31, 0, 0, 0.5, 10, {0, 0}},      // 16.5 map pixels truncate to 16
        {65, 64, 0, 0, 0.5, 10, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenToMap(c.sx, c.sy, c.scrollX, c.scrollY, c.zoom, c.floor), c.tile)
            << c.sx << "," << c.sy << " scroll " << c.scrollX << "," << c.scrollY << " zoom " << c.zoom
            << " floor " << c.floor;
    }
}

TEST(MapViewGeometry, ScrollFitsAndCentres)
{
    // A 2048-tile map in an 800-pixel canvas: centred, the share truncated to 0.
    EXPECT_EQ(fitScrollBar(2048 * 32, 800), (ScrollBarFit{(65536 - 800) / 2, 0, 65536, 0}));
    // A map smaller than the canvas gets a negative position.
    EXPECT_EQ(fitScrollBar(320, 800), (ScrollBarFit{-240, 2, 320, 2}));
    EXPECT_EQ(floorShift(5), -64);
    EXPECT_EQ(floorShift(7), 0);
    EXPECT_EQ(floorShift(9), 0);
    // Tile (100, 100) of floor 5 is map pixel 3136; of floor 9, 3200.
    EXPECT_EQ(100 * TILE_PIXELS + floorShift(5), 3136);
    EXPECT_EQ(centredScrollPosition(3200, 800, 1.0), 2800);
    EXPECT_EQ(centredScrollPosition(3200, 801, 2.0), 2399);
    EXPECT_DOUBLE_EQ(clampZoom(0.0), MIN_ZOOM);
    EXPECT_DOUBLE_EQ(clampZoom(30.0), MAX_ZOOM);
}

TEST(WindowSizeBounds, DamagedSettingsNeverMakeAnUnusableWindow)
{
    EXPECT_EQ(boundedWindowSize(0, 0), SMALLEST_WINDOW);
    EXPECT_EQ(boundedWindowSize(-700, 500), (WindowSize{SMALLEST_WINDOW.width, 500}));
    EXPECT_EQ(boundedWindowSize(700, 500), (WindowSize{700, 500}));
    EXPECT_EQ(boundedWindowSize(2147483647, 2147483647), LARGEST_WINDOW);
}

TEST(ListDialogRows, EveryLineOfEveryTextIsARow)
{
    EXPECT_TRUE(listDialogRows({}).empty());
    EXPECT_EQ(listDialogRows({"a\nb", "second"}), (std::vector<std::string>{"a", "b", "second"}));
    EXPECT_EQ(listDialogRows({"ends in a break\n"}), (std::vector<std::string>{"ends in a break", ""}));
}
