// The area the minimap shows and its picture.
#include "renderer_fixture.h"

#include "files/minimap_palette.h"
#include "model/render_lock.h"
#include "view/core/minimap_picture.h"

#include <gtest/gtest.h>

// The far ends of an area are exclusive, so a map 64 tiles wide shown whole gives 0 to 64.
TEST(MinimapArea, TheAreaIsHeldInsideTheMap)
{
    struct Case {
        const char* name;
        int centreX, centreY, width, height, mapWidth, mapHeight;
        MinimapArea expected;
    };
    // Half the pane is taken on each side of the centre in whole numbers: 205 / 2 is 102, so a
    // centre of 500 gives 398 to 602. Where the pane would cross an edge of the map, its full size
    // counts from that edge instead, as in 2048 - 205 = 1843 for the right-hand case.
    const Case cases[] = {
        {"inside", 500, 400, 205, 130, 2048, 2048, {398, 335, 602, 465}},
        {"near the top-left corner", 30, 10, 205, 130, 2048, 2048, {0, 0, 205, 130}},
        {"near the bottom-right corner", 2040, 2000, 205, 130, 2048, 2048, {1843, 1918, 2048, 2048}},
        {"a map smaller than the pane", 40, 30, 205, 130, 64, 64, {0, 0, 64, 64}},
        {"a small map seen from its far side", 60, 60, 205, 130, 64, 64, {0, 0, 64, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(minimapArea(c.centreX, c.centreY, c.width, c.height, c.mapWidth, c.mapHeight), c.expected);
    }
}

TEST(MinimapArea, TheViewBoxOutlinesTheMapView)
{
    ViewGeometry view;
    view.scrollX = 320;
    view.scrollY = 64;
    view.width = 640;
    view.height = 480;
    view.floor = 5; // two tiles of floor shift
    // Scroll and size become tiles by dividing by 32, with one more tile at the far end. Across:
    // 320 / 32 + 2 = 12 to 12 + 20 + 1 = 33. Down: 64 / 32 + 2 = 4 to 4 + 15 + 1 = 20.
    EXPECT_EQ(minimapViewBox(view), (MinimapViewBox{12, 4, 33, 20}));
    view.floor = 9;
    view.zoom = 2;
    // Floor 9 adds no shift, and zoom 2 doubles the tiles in view: 10 + 40 + 1 = 51 and 2 + 30 + 1
    // = 33.
    EXPECT_EQ(minimapViewBox(view), (MinimapViewBox{10, 2, 51, 33}));
}

TEST(MinimapPalette, FourteenColouredIndices)
{
    const auto& palette = minimapPalette();
    EXPECT_EQ(palette[114], (Rgb{163, 51, 0}));
    EXPECT_EQ(palette[121], (Rgb{153, 102, 51}));
    EXPECT_EQ(palette[215], (Rgb{255, 255, 255}));
    EXPECT_EQ(palette[1], (Rgb{0, 0, 0}));
    // Indices without a colour are black, as index 1 is, so the entries that differ from black are
    // the coloured ones.
    EXPECT_EQ(std::count_if(palette.begin(), palette.end(), [](const Rgb& c) { return !(c == Rgb{}); }), 14);
}

class MinimapPictureTest : public RendererTest {};

TEST_F(MinimapPictureTest, TilesOfTheFloorInTheirMinimapColours)
{
    ItemType& grass = addItemType(1, 100, {1});
    grass.group = ItemGroup::Ground;
    grass.minimapColour = 24;
    ItemType& rock = addItemType(2, 101, {2});
    rock.minimapColour = 86;
    placeTile(3, 2, 7, 1);
    addItem(placeTile(4, 2, 7, 1), 2);
    placeTile(3, 3, 6, 1);
    placeTile(0, 0, 7, 0);
    MinimapPicture picture(8, 4);
    // The area's corner (2, 1) is pixel (0, 0), so tile (3, 2) lands on pixel (1, 1), tile (4, 2)
    // on (2, 1), and tile (3, 3) would land on (1, 2).
    const MinimapArea area{2, 1, 9, 4};
    picture.drawTiles(map, area, 7);
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &picture.rgb()[(y * 8 + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(1, 1), (Rgb{0, 204, 0}));
    EXPECT_EQ(pixel(2, 1), (Rgb{102, 102, 102})); // the item's colour over the ground's
    EXPECT_EQ(pixel(1, 2), (Rgb{0, 0, 0}));       // another floor
    // Nothing else: 0, 204, 0 and 102, 102, 102 are the only bytes set.
    EXPECT_EQ(std::count(picture.rgb().begin(), picture.rgb().end(), 0), 8 * 4 * 3 - 4);
    // The tile placed without a ground counts too, and drawing has added none for the empty
    // positions it passed.
    EXPECT_EQ(map.getTileCount(), 4u);

    MinimapPicture box(8, 4);
    // Unlike an area, the box includes its far ends: columns 2 to 5 and rows 1 to 3. That makes 4
    // pixels above, 4 below and 1 on each side.
    box.drawViewBox({2, 1, 5, 3}, area);
    EXPECT_EQ(std::count(box.rgb().begin(), box.rgb().end(), 255), 3 * (4 + 4 + 1 + 1));
}

TEST_F(MinimapPictureTest, APaneIsBlackWithoutAViewOrWhileDrawingIsLocked)
{
    ItemType& grass = addItemType(1, 100, {1});
    grass.group = ItemGroup::Ground;
    // Index 215 is white, so a drawn tile adds three bytes of 255, which is what lit counts.
    grass.minimapColour = 215;
    map.setWidth(100);
    map.setHeight(100);
    placeTile(10, 10, 7, 1);
    MinimapView view;
    view.map = &map;
    view.mapWidth = 100;
    view.mapHeight = 100;
    view.centre = Position(10, 10, 7);
    view.view.width = 64;
    view.view.height = 64;
    auto lit = [](const MinimapPicture& picture) {
        return std::count(picture.rgb().begin(), picture.rgb().end(), 255);
    };
    MinimapArea area;
    EXPECT_EQ(lit(paintMinimap(20, 20, nullptr, true, area)), 0);
    EXPECT_EQ(lit(paintMinimap(20, 20, &view, false, area)), 3); // the tile at (10, 10)
    EXPECT_EQ(area, (MinimapArea{0, 0, 20, 20}));
    // The fourth argument turns the view box on, and its outline adds bytes of 255 to those of the
    // tile.
    EXPECT_GT(lit(paintMinimap(20, 20, &view, true, area)), 3);
    {
        // The guard holds the lock until the end of this block, so the same call that drew a
        // picture above now gives a black one.
        RenderLockGuard lock;
        EXPECT_EQ(lit(paintMinimap(20, 20, &view, true, area)), 0);
    }
}
