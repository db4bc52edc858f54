// The order in which a frame visits the floors, and the tints of tiles.
#include "renderer_fixture.h"

#include "view/core/tile_tint.h"

#include <gtest/gtest.h>

namespace {

// Compares floorPasses and computeRenderBounds with floors and tile bounds worked out by hand,
// then tileTint and previewTint with expected colours. The tint tests build their tiles through
// TintTest and change its options as they go; a change lasts to the end of the test, so the order
// of the steps matters.
struct FloorCase {
    int floor;
    bool allFloors;
    // Floors in loop order; the ones whose tiles are drawn; the floor before
    // which the shade is laid (-1 none).
    std::vector<int> loop;
    std::vector<int> drawn;
    int shadeBefore;
};

// Keeps the order of the passes, so a comparison checks the drawing order as well as which floors
// are there.
std::vector<int> floorsOf(const std::vector<FloorPass>& passes, bool drawnOnly)
{
    std::vector<int> floors;
    for (const FloorPass& pass : passes) {
        if (!drawnOnly || pass.drawsTiles) {
            floors.push_back(pass.floor);
        }
    }
    return floors;
}

} // namespace

TEST(FloorOrder, FloorsAreDrawnFromTheDeepestAndShadedAboveTheCurrentOne)
{
    // A current floor of 7 or less loops from 7 to 0; a deeper one starts two floors below itself,
    // at most at 15, and ends at 8: 9 starts at 11, 14 at 15. Without allFloors the loop starts at
    // the current floor. Where no deeper floor is drawn, as for 7 and 3, no shade is laid.
    const FloorCase cases[] = {
        {5, true, {7, 6, 5, 4, 3, 2, 1, 0}, {7, 6, 5}, 5},
        {7, true, {7, 6, 5, 4, 3, 2, 1, 0}, {7}, -1},
        {9, true, {11, 10, 9, 8}, {11, 10, 9}, 9},
        {3, false, {3, 2, 1, 0}, {3}, -1},
        {14, true, {15, 14, 13, 12, 11, 10, 9, 8}, {15, 14}, 14},
    };
    for (const FloorCase& c : cases) {
        SCOPED_TRACE(c.floor);
        ViewGeometry view;
        view.floor = c.floor;
        const std::vector<FloorPass> passes = floorPasses(computeRenderBounds(view, c.allFloors), c.floor, true);
        EXPECT_EQ(floorsOf(passes, false), c.loop);
        EXPECT_EQ(floorsOf(passes, true), c.drawn);
        int shade = -1;
        for (const FloorPass& pass : passes) {
            if (pass.shadeFirst) {
                shade = pass.floor;
            }
        }
        EXPECT_EQ(shade, c.shadeBefore);
    }
    ViewGeometry view;
    view.floor = 5;
    // Floor 5 has its shade in the table above; false as the last argument takes it away.
    for (const FloorPass& pass : floorPasses(computeRenderBounds(view, true), 5, false)) {
        EXPECT_FALSE(pass.shadeFirst);
    }
}

TEST(FloorOrder, BoundsCoverTheViewFromTheScrollPosition)
{
    ViewGeometry view;
    view.scrollX = 100;
    view.scrollY = 70;
    view.width = 640;
    view.height = 480;
    view.zoom = 2.0; // 16 canvas pixels a tile
    RenderBounds bounds = computeRenderBounds(view, true);
    EXPECT_EQ(bounds.startX, 3);
    EXPECT_EQ(bounds.startY, 2);
    EXPECT_EQ(bounds.endX, 640 / 16 + 3 + 2);
    EXPECT_EQ(bounds.endY, 480 / 16 + 2 + 2);
    view.floor = 9;
    bounds = computeRenderBounds(view, true);
    EXPECT_EQ(bounds.startX, 1);
    EXPECT_EQ(bounds.startFloor, 11);
    EXPECT_EQ(bounds.lastFloor, 8);
    // Floors up to 7 are shifted by their distance to 7, deeper ones by their
    // distance to the current floor.
    EXPECT_EQ(view.floorOffset(5), -64);
    // The view's floor is still 9 here, so (10 - 9) * 32 = 32, while floor 5 gave (5 - 7) * 32 =
    // -64.
    EXPECT_EQ(view.floorOffset(10), 32);
}

class TintTest : public RendererTest {
protected:
    TintTest()
    {
        addItemType(1, 100, {1}).group = ItemGroup::Ground;
        addItemType(2, 101, {2});
    }
    Rgba tintOf(Tile& tile, std::uint32_t currentHouse = 0) { return tileTint(tile, options, currentHouse); }
};

TEST_F(TintTest, TintsOfTheMapsFlagsAndStacks)
{
    struct Case {
        const char* name;
        std::uint16_t mapFlags;
        std::uint32_t houseId;
        int items;
        Rgba expected;
    };
    // Halving 255 gives 127; for PvP, 255 / 4 = 63 and 2 * (255 / 3) = 170. The ground does not
    // count as an item: the plain tile stays white though highlighting is on.
    const Case cases[] = {
        {"plain", 0, 0, 0, {255, 255, 255, 255}},
        {"PvP zone", TileMapFlag::pvpZone, 0, 0, {255, 63, 170, 255}},
        {"protection zone", TileMapFlag::protectionZone, 0, 0, {127, 255, 127, 255}},
        {"protection zone in a house: house only", TileMapFlag::protectionZone, 5, 0, {127, 127, 255, 255}},
        {"no logout", TileMapFlag::noLogout, 0, 0, {255, 255, 127, 255}},
        {"no combat", TileMapFlag::noCombat, 0, 0, {255, 127, 255, 255}},
        {"seven items, highlighted", 0, 0, 7, {84, 84, 255, 255}},
        {"one item, highlighted", 0, 0, 1, {191, 191, 255, 255}},
    };
    options.highlightItems = true;
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a tile of its own, so no flags or items carry over.
        Tile& tile = placeTile(x++, 0, 7, 1);
        tile.mapFlags = c.mapFlags;
        tile.houseId = c.houseId;
        for (int i = 0; i < c.items; ++i) {
            addItem(tile, 2);
        }
        EXPECT_EQ(tintOf(tile), c.expected);
    }
}

TEST_F(TintTest, HousesSpawnsAndBlockingTintInOrder)
{
    Tile& house = placeTile(0, 0, 7, 1);
    house.houseId = 9;
    EXPECT_EQ(tintOf(house, 9), (Rgba{127, 255, 255, 255})); // the current house keeps its green
    options.houses = false;
    EXPECT_EQ(tintOf(house), (Rgba{255, 255, 255, 255}));

    // Two spawns cover it (0.7 squared), far from the other tiles here.
    Tile& spawned = placeTile(40, 0, 7, 1);
    // Each radius is also the distance from the centre to the tile, which therefore lies on the
    // edge of both areas. 255 * 0.7 * 0.7 is 124.95, cut to 124.
    for (int radius : {5, 6}) {
        Tile& centre = placeTile(40, radius, 7, 0);
        centre.spawn = std::make_unique<Spawn>(radius);
        map.addSpawn(&centre);
    }
    EXPECT_EQ(tintOf(spawned), (Rgba{255, 124, 124, 255}));

    Tile& blocked = placeTile(2, 0, 7, 1);
    types.add(777).unpassable = true;
    blocked.addItem(Item::create(777));
    blocked.update();
    options.blocking = true;
    EXPECT_EQ(tintOf(blocked), (Rgba{255, 170, 170, 255}));

    // A tile without ground keeps white unless only the flags are shown.
    Tile& bare = placeTile(3, 0, 7, 0);
    bare.mapFlags = TileMapFlag::protectionZone;
    EXPECT_EQ(tintOf(bare), (Rgba{255, 255, 255, 255}));
    // Showing only the flags outweighs both the missing ground and specialTiles being off.
    options.onlyTileFlags = true;
    options.specialTiles = false;
    EXPECT_EQ(tintOf(bare), (Rgba{127, 255, 127, 255}));
}

TEST_F(TintTest, PreviewTints)
{
    // A channel left alone is 160 in a preview, not 255, so the PvP red is 2 * (160 / 3) = 106.
    Tile& pvp = placeTile(0, 0, 7, 1);
    pvp.mapFlags = TileMapFlag::pvpZone;
    // Red becomes 106, then blue 2 * (106 / 3) from the new red.
    EXPECT_EQ(previewTint(pvp, options, 0), (Rgba{106, 160, 70, 255}));
    Tile& zone = placeTile(1, 0, 7, 1);
    zone.mapFlags = TileMapFlag::protectionZone;
    EXPECT_EQ(previewTint(zone, options, 0), (Rgba{80, 160, 80, 255}));
    // The house replaces the zone's tint instead of adding to it: blue is back at 160.
    zone.houseId = 3;
    EXPECT_EQ(previewTint(zone, options, 0), (Rgba{80, 80, 160, 255}));
}
