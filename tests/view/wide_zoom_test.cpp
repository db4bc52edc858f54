// A view zoomed out to tiles of a pixel or two: each tile one colour in one
// picture, floors, shade and tints composed in it, the overlays drawn over it.
#include "renderer_fixture.h"

#include "files/minimap_palette.h"
#include "view/core/tile_colour_chunks.h"
#include "view/core/tile_colours.h"

#include <map>

#include <gtest/gtest.h>

namespace {

// Minimap colours of the item types below.
constexpr std::uint8_t grassColour = 24, wallColour = 186;

Rgba opaque(Rgb rgb)
{
    return {rgb.red, rgb.green, rgb.blue, 255};
}

Rgba paletteColour(std::uint8_t index)
{
    return opaque(minimapPalette()[index]);
}

} // namespace

class WideZoomTest : public RendererTest {
protected:
    WideZoomTest()
    {
        ItemType& grassType = addItemType(grass, 100, {1});
        grassType.group = ItemGroup::Ground;
        grassType.minimapColour = grassColour;
        addItemType(wall, 101, {2}).minimapColour = wallColour;
        addItemType(plain, 102, {3});
        scene.view.zoom = 16;
    }
    // The pixel of the tile at screen column and row of the frame's picture.
    Rgba pixelOfTile(int column, int row) const
    {
        EXPECT_EQ(target.pictures.size(), 1u);
        const DrawCall& call = target.calls.front();
        const int first = call.x / 32, top = call.y / 32;
        const PixelImage& image = target.pictures.front();
        if (column < first || row < top || column - first >= image.width() || row - top >= image.height()) {
            return {};
        }
        return image.at(column - first, row - top);
    }
    static constexpr std::uint16_t grass = 10, wall = 11, plain = 12;
};

TEST(WideZoom, TilesOfTwoPixelsOrLessAreDrawnAsColours)
{
    const struct {
        double zoom;
        bool colours;
    } cases[] = {{1, false}, {4, false}, {10, false}, {10.6, false}, {10.7, true}, {16, true}, {25, true}};
    for (const auto& c : cases) {
        ViewGeometry view;
        view.zoom = c.zoom;
        EXPECT_EQ(drawsTilesAsColours(view), c.colours) << c.zoom;
    }
}

TEST_F(WideZoomTest, EachTileShowsItsTopColourTintedAndNoSprites)
{
    placeTile(0, 0, 7, grass);
    addItem(placeTile(1, 0, 7, grass), wall);
    addItem(placeTile(2, 0, 7, grass), plain); // no colour of its own: the ground's
    placeTile(3, 0, 7, plain);                 // nothing with a colour
    placeTile(4, 0, 7, grass).select();
    Tile& house = placeTile(5, 0, 7, grass);
    house.houseId = 3;
    Tile& pvp = placeTile(6, 0, 7, grass);
    pvp.mapFlags = TileMapFlag::pvpZone;
    render();
    EXPECT_TRUE(callsOf(DrawCall::Kind::Textured).empty());
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].kind, DrawCall::Kind::Picture);
    const Rgba g = paletteColour(grassColour);
    const struct {
        int column;
        Rgba colour;
    } cases[] = {
        {0, g},
        {1, paletteColour(wallColour)},
        {2, g},
        {3, {}},
        {4, {std::uint8_t(g.red / 2), std::uint8_t(g.green / 2), std::uint8_t(g.blue / 2), 255}},
        // A house not of the current brush: red and green halved by the tint.
        {5, {std::uint8_t(g.red * 127 / 255), std::uint8_t(g.green * 127 / 255), g.blue, 255}},
        // The PvP zone's tint (255, 63, 170).
        {6, {g.red, std::uint8_t(g.green * 63 / 255), std::uint8_t(g.blue * 170 / 255), 255}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pixelOfTile(c.column, 0), c.colour) << c.column;
    }
}

TEST_F(WideZoomTest, HigherFloorsLieOverTheShadedOnesOneTileUpAndLeft)
{
    scene.view.floor = 6;
    placeTile(3, 3, 7, grass);
    placeTile(4, 4, 7, grass);
    placeTile(4, 4, 6, wall);
    render();
    const Rgba g = paletteColour(grassColour);
    const auto shaded = [](std::uint8_t value) { return std::uint8_t((value * 127 + 127) / 255); };
    // Floor 7 darkened by the shade; floor 6 at (4, 4) lands on the screen
    // tile of floor 7's (3, 3) and covers it.
    EXPECT_EQ(pixelOfTile(4, 4), (Rgba{shaded(g.red), shaded(g.green), shaded(g.blue), 255}));
    EXPECT_EQ(pixelOfTile(3, 3), paletteColour(wallColour));
}

TEST_F(WideZoomTest, OnlyTileFlagsShowHalfTransparentTintsOverBlack)
{
    options.onlyTileFlags = true;
    placeTile(0, 0, 7, grass).mapFlags = TileMapFlag::pvpZone;
    placeTile(1, 0, 7, grass);
    render();
    EXPECT_EQ(pixelOfTile(0, 0), (Rgba{128, 32, 85, 255}));
    EXPECT_EQ(pixelOfTile(1, 0), Rgba{});
}

TEST_F(WideZoomTest, AnEmptyViewDrawsNoPictureButStillItsOverlays)
{
    options.grid = true;
    scene.view.zoom = 25;
    render();
    EXPECT_TRUE(callsOf(DrawCall::Kind::Picture).empty());
    EXPECT_FALSE(callsOf(DrawCall::Kind::Line).empty());
}

TEST_F(WideZoomTest, TheBrushIndicatorAndTheGhostFloorFollowThePicture)
{
    scene.view.floor = 6;
    options.transparentFloors = true;
    placeTile(2, 2, 7, grass);
    Tile& above = placeTile(2, 2, 5, grass);
    above.mapFlags = TileMapFlag::protectionZone;
    BrushIndicatorInput indicator;
    indicator.mouse = Position(2, 2, 6);
    indicator.canDrawAt = [](const Position&) { return true; };
    scene.indicator = indicator;
    render();
    const std::vector<DrawCall> pictures = callsOf(DrawCall::Kind::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    ASSERT_EQ(target.calls.size(), 3u);
    EXPECT_EQ(target.calls[0].kind, DrawCall::Kind::Picture);
    EXPECT_EQ(target.calls[1].kind, DrawCall::Kind::Picture);
    EXPECT_EQ(target.calls[2].kind, DrawCall::Kind::Flat);
    // The ghost of floor 5, two tiles up and left of floor 7, in the
    // protection zone's green at alpha 96.
    const DrawCall& ghost = target.calls[1];
    EXPECT_EQ(ghost.x, 0);
    EXPECT_EQ(ghost.y, 0);
    const Rgba g = paletteColour(grassColour);
    EXPECT_EQ(target.pictures[1].at(0, 0),
              (Rgba{std::uint8_t(g.red * 128 / 255), g.green, std::uint8_t(g.blue * 128 / 255), 96}));
}

TEST_F(WideZoomTest, MarkersLieOverThePictureAsSprites)
{
    addItemType(1507, 150, {9});
    Tile& spawned = placeTile(3, 2, 7, grass);
    spawned.spawn = std::make_unique<Spawn>(3);
    render();
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[0].kind, DrawCall::Kind::Picture);
    EXPECT_EQ(pictures(), (std::vector<Picture>{{9, 3 * 32, 2 * 32, {255, 255, 255, 255}}}));
    options.onlyTileFlags = true;
    render();
    EXPECT_TRUE(pictures().empty());
}

namespace {

// What the colour pictures of a frame show, by the frame's map pixel of each
// visible tile; nothing where they show nothing.
std::map<std::pair<int, int>, Rgba> shownColours(const RecordingDrawTarget& target, const ViewGeometry& view)
{
    std::map<std::pair<int, int>, Rgba> shown;
    std::size_t picture = 0;
    for (const DrawCall& call : target.calls) {
        if (call.kind != DrawCall::Kind::Picture) {
            continue;
        }
        const PixelImage& image = target.pictures[picture++];
        for (int row = 0; row < image.height(); ++row) {
            for (int column = 0; column < image.width(); ++column) {
                const int x = call.x + 32 * column, y = call.y + 32 * row;
                const bool visible = x + 32 > 0 && y + 32 > 0 && x < view.width * view.zoom && y < view.height * view.zoom;
                if (visible && image.at(column, row).alpha != 0) {
                    shown[{x, y}] = image.at(column, row);
                }
            }
        }
    }
    return shown;
}

std::uint64_t chunkKey(int column, int row)
{
    return std::uint64_t(std::uint32_t(column)) << 32 | std::uint32_t(row);
}

} // namespace

class KeptColoursTest : public WideZoomTest {
protected:
    KeptColoursTest() { addItemType(1507, 150, {9}); }
    // The cells the frame walked.
    long renderKept()
    {
        target.keptColours = &chunks;
        MapRenderer renderer(target, *store, map, scene, options);
        renderer.renderFrame();
        return renderer.cellsWalked();
    }
    TileColourChunks chunks;
};

TEST_F(KeptColoursTest, KeptPicturesShowWhatTheWholePictureShows)
{
    // Tiles on both sides of the chunks' edges (every 128 screen tiles), on
    // floors above and below the ones shown, with markers.
    for (const int x : {0, 5, 126, 127, 128, 129, 200, 255, 256, 300}) {
        for (const int y : {0, 3, 127, 128, 130, 250}) {
            for (const int z : {5, 6, 7, 8, 9, 10}) {
                placeTile(x + z, y + z, z, (x + y + z) % 3 == 0 ? wall : grass);
            }
        }
    }
    placeTile(129, 130, 7, grass).spawn = std::make_unique<Spawn>(3);
    placeTile(127, 128, 6, grass).spawn = std::make_unique<Spawn>(2);
    const struct {
        int floor;
        int scrollX;
        int scrollY;
        double zoom;
    } views[] = {{7, 0, 0, 16}, {6, 0, 0, 16}, {6, 37 * 32 + 5, 100 * 32 + 17, 25}, {9, 120 * 32, 90 * 32, 16},
                 {5, 3 * 32, 7 * 32, 25}};
    for (const auto& v : views) {
        scene.view.floor = v.floor;
        scene.view.scrollX = v.scrollX;
        scene.view.scrollY = v.scrollY;
        scene.view.zoom = v.zoom;
        target.keptColours = nullptr;
        render();
        const auto whole = shownColours(target, scene.view);
        const std::vector<Picture> wholeMarkers = pictures();
        renderKept();
        EXPECT_EQ(shownColours(target, scene.view), whole) << v.floor << " " << v.scrollX;
        EXPECT_EQ(pictures(), wholeMarkers) << v.floor << " " << v.scrollX;
        EXPECT_FALSE(whole.empty());
    }
}

TEST_F(KeptColoursTest, ASettledFrameWalksNoTileAndAnEditRedrawsOnlyTheChunkItTouches)
{
    placeTile(10, 10, 7, grass);
    placeTile(200, 10, 7, grass);
    EXPECT_GT(renderKept(), 0);
    const auto first = target.keptVersions;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(renderKept(), 0);
    EXPECT_EQ(target.keptVersions, first);
    placeTile(10, 10, 7, wall);
    // The ground changed in place, as the editor notes it.
    map.noteTilesChanged();
    renderKept();
    EXPECT_NE(target.keptVersions.at(chunkKey(0, 0)), first.at(chunkKey(0, 0)));
    EXPECT_EQ(target.keptVersions.at(chunkKey(1, 0)), first.at(chunkKey(1, 0)));
    EXPECT_EQ(shownColours(target, scene.view).at({10 * 32, 10 * 32}), paletteColour(wallColour));
    EXPECT_EQ(renderKept(), 0);
}

TEST_F(KeptColoursTest, ATileSwappedInRemakesOnlyTheChunkItLandsOn)
{
    // Chunks are 128 screen tiles a side; a floor seen through the view's
    // lies shifted by a tile for each floor between them.
    const struct {
        int floor;
        Position edited;
        int column;
    } edits[] = {
        {7, {10, 10, 7}, 0},
        {7, {128, 10, 7}, 1},
        {6, {128, 10, 6}, 0},
        {6, {127, 10, 7}, 0},
        {9, {127, 10, 10}, 1},
    };
    for (const auto& [floor, edited, column] : edits) {
        SCOPED_TRACE(testing::Message() << "floor " << floor << " tile " << edited);
        scene.view.floor = floor;
        for (const int z : {6, 7, 9, 10}) {
            placeTile(10, 10, z, grass);
            placeTile(200, 10, z, grass);
            placeTile(edited.x, edited.y, z, grass);
        }
        renderKept();
        const auto before = target.keptVersions;
        ASSERT_EQ(before.size(), 2u);
        // As the editor swaps a tile in: a new one bound to the cell.
        std::unique_ptr<Tile> tile = Tile::create(map.getTileCell(edited));
        tile->addItem(Item::create(wall));
        tile->update();
        map.swapTile(edited, std::move(tile));
        const long walked = renderKept();
        EXPECT_GT(walked, 0);
        EXPECT_LT(walked, 128 * 128 * 2) << "one chunk of the floors shown";
        EXPECT_NE(target.keptVersions.at(chunkKey(column, 0)), before.at(chunkKey(column, 0)));
        EXPECT_EQ(target.keptVersions.at(chunkKey(1 - column, 0)), before.at(chunkKey(1 - column, 0)));
        const auto kept = shownColours(target, scene.view);
        target.keptColours = nullptr;
        render();
        EXPECT_EQ(kept, shownColours(target, scene.view));
        EXPECT_EQ(renderKept(), 0);
    }
}

TEST_F(KeptColoursTest, ScrollingMakesOnlyTheChunksThatCameIntoView)
{
    placeTile(10, 10, 7, grass);
    placeTile(400, 10, 7, grass);
    renderKept();
    // 640 x 480 canvas pixels at zoom 16: 320 x 240 tiles, chunks 0 to 2 by
    // 0 to 1.
    EXPECT_EQ(chunks.chunksMade(), 6);
    scene.view.scrollX += 64;
    EXPECT_EQ(renderKept(), 0);
    EXPECT_EQ(chunks.chunksMade(), 6);
    // Tiles 100 to 420: chunk column 3 comes into view.
    scene.view.scrollX = 100 * 32;
    EXPECT_GT(renderKept(), 0);
    EXPECT_EQ(chunks.chunksMade(), 6 + 2);
    scene.view.zoom = 25;
    EXPECT_EQ(renderKept(), 0) << "another wide zoom shows the same pictures";
}
