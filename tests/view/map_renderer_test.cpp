// What one frame of the map view draws, read back as data.
#include "renderer_fixture.h"

#include "model/creature_type_table.h"

#include <gtest/gtest.h>

namespace {

constexpr Rgba white{255, 255, 255, 255};

} // namespace

// Sets up four item types with one picture each: grass draws picture 1, stone 2, border_ 3 and
// plain 4. The expected lists name these picture numbers, not the item ids.
class MapRendererTest : public RendererTest {
protected:
    MapRendererTest()
    {
        addItemType(grass, 100, {1}).group = ItemGroup::Ground;
        addItemType(stone, 101, {2}).group = ItemGroup::Ground;
        ItemType& border = addItemType(border_, 102, {3});
        border.isBorder = true;
        addItemType(plain, 103, {4});
    }
    static constexpr std::uint16_t grass = 10, stone = 11, border_ = 12, plain = 13;
};

TEST_F(MapRendererTest, FloorsAreDrawnDeepestFirstWithTheShadeBetween)
{
    // Floor 7 is drawn unshifted and each floor above it one tile further up and left. Tile (2, 3)
    // is at 64, 96 on floor 7 and at 32, 64 on floor 6.
    scene.view.floor = 6;
    placeTile(2, 3, 7, grass);
    placeTile(2, 3, 6, stone);
    render();
    ASSERT_EQ(target.calls.size(), 3u);
    EXPECT_EQ(target.frameWidth, 640);
    EXPECT_EQ(target.framesEnded, 1);
    // Floor 7 at its place, the shade over the whole view, then floor 6 one
    // tile up and left.
    EXPECT_EQ(pictureOfTexture(target.calls[0].texture), 1);
    EXPECT_EQ(target.calls[0].x, 64);
    EXPECT_EQ(target.calls[0].y, 96);
    EXPECT_EQ(target.calls[1], (DrawCall{DrawCall::Kind::Flat, 0, 0, 0, 640, 480, 0, 0, {0, 0, 0, 128}}));
    EXPECT_EQ(pictureOfTexture(target.calls[2].texture), 2);
    EXPECT_EQ(target.calls[2].x, 32);
    EXPECT_EQ(target.calls[2].y, 64);

    // With allFloors off only the viewed floor is drawn, but it keeps its shift of one tile. The
    // single picture also shows that the readback holds the latest frame alone, not both.
    options.shade = false;
    options.allFloors = false;
    render();
    EXPECT_EQ(pictures(), (std::vector<Picture>{{2, 32, 64, white}}));
}

TEST_F(MapRendererTest, OnlyTheVisibleCellsAreVisitedAndNothingIsCreated)
{
    placeTile(5, 5, 7, grass);
    // At 32 pixels a tile this one starts at 9600, far outside the 320 pixels of the view.
    placeTile(300, 5, 7, grass);
    const std::uint64_t tiles = map.getTileCount();
    scene.view.width = 320;
    render();
    EXPECT_EQ(pictures().size(), 1u);
    // Looking for tiles to draw must not add any to the map, nor any leaves to hold them;
    // otherwise scrolling over empty space would make the map grow.
    EXPECT_EQ(map.getTileCount(), tiles);
    EXPECT_EQ(map.getLeaf(40, 40), nullptr);
}

TEST_F(MapRendererTest, ItemsStandOnTheElevationOfTheOnesBelow)
{
    ItemType& table = addItemType(20, 110, {20});
    // The height of 8 raises whatever is stacked later by 8 pixels, both up and left. The offset
    // of 4 moves only the table itself, from 64 to 60; the big item lands at 64 - 8 = 56, not at
    // 52.
    table.sprite->drawHeight = 8;
    table.sprite->drawOffsetX = 4;
    ItemType& big = addItemType(21, 111, {21, 22, 23, 24});
    big.sprite->width = 2;
    big.sprite->height = 2;
    Tile& tile = placeTile(2, 3, 7, grass);
    addItem(tile, 20);
    addItem(tile, 21);
    render();
    // The parts of the big item are drawn column by column, while their pictures are stored row by
    // row: index h * 2 + w. So 23 (w 0, h 1) comes before 22 (w 1, h 0).
    EXPECT_EQ(pictures(), (std::vector<Picture>{
                              {1, 64, 96, white},
                              {20, 60, 96, white},
                              // Parts (w, h) at 32 pixels left and up each, 8 pixels higher.
                              {21, 56, 88, white},
                              {23, 56, 56, white},
                              {22, 24, 88, white},
                              {24, 24, 56, white},
                          }));
}

TEST_F(MapRendererTest, PatternsFollowThePositionAndStacksTheirCount)
{
    ItemType& water = addItemType(30, 120, {30, 31, 32, 33});
    water.group = ItemGroup::Ground;
    water.sprite->patternX = 2;
    water.sprite->patternY = 2;
    placeTile(3, 2, 7, 30); // pattern (1, 0): index 1
    placeTile(4, 3, 7, 30); // pattern (0, 1): index 2
    ItemType& coins = addItemType(31, 121, {40, 41, 42, 43, 44, 45, 46, 47});
    coins.stackable = true;
    // Ground id 0 gives a tile without ground, so no ground picture gets into the list below.
    Tile& pile = placeTile(0, 0, 7, 0);
    addItem(pile, 31, 7); // 5 to 9: picture 4
    ItemType& vial = addItemType(32, 122, {50, 51, 52, 53});
    vial.group = ItemGroup::Fluid;
    Tile& shelf = placeTile(1, 0, 7, 0);
    addItem(shelf, 32, 2); // the fluid picks the picture
    ItemType& picture = addItemType(33, 123, {60, 61, 62});
    picture.isHangable = true;
    // For a hangable item the three patterns follow the wall on its tile and not the position.
    // Position x 2 would give index 2, picture 62; the horizontal wall makes it index 1, picture
    // 61.
    picture.sprite->patternX = 3;
    ItemType& wall = addItemType(34, 124, {70});
    wall.isHorizontal = true; // hook property 6
    Tile& hall = placeTile(2, 0, 7, 0);
    addItem(hall, 34);
    addItem(hall, 33);
    render();
    std::vector<std::uint16_t> drawn;
    for (const Picture& p : pictures()) {
        drawn.push_back(p.picture);
    }
    // The order is that of the tiles: the pile, the shelf, the wall with its picture, then the two
    // waters.
    EXPECT_EQ(drawn, (std::vector<std::uint16_t>{44, 52, 70, 61, 31, 32}));
}

TEST_F(MapRendererTest, SelectionTransparencyAndSpecialClientIds)
{
    addItemType(40, 0, {});      // client id 0: a red square
    addItemType(41, 459, {80});  // a yellow square unless the look is the game's
    Tile& tile = placeTile(0, 0, 7, grass);
    Item& item = addItem(tile, plain);
    item.select();
    addItem(tile, border_);
    Tile& odd = placeTile(1, 0, 7, 40);
    addItem(odd, 41);
    options.transparentItems = true;
    render();
    // The plain item is changed twice: being selected halves its colour from 255 to 127, and
    // transparentItems halves its alpha. The squares of the tile beside it are flat calls and so
    // are missing from this list.
    EXPECT_EQ(pictures(), (std::vector<Picture>{
                              {1, 0, 0, white},
                              {4, 0, 0, {127, 127, 127, 127}},
                              {3, 0, 0, white}, // borders stay opaque
                          }));
    const std::vector<DrawCall> flats = callsOf(DrawCall::Kind::Flat);
    ASSERT_EQ(flats.size(), 2u);
    EXPECT_EQ(flats[0].colour, (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(flats[1].colour, (Rgba{255, 255, 0, 170}));

    // hideExtras gives the look of the game, so type 41 now draws its own picture 80 at 32, 0
    // where the yellow square was. The item is still selected but is drawn in plain white.
    options.hideExtras = true;
    options.transparentItems = false;
    render();
    EXPECT_EQ(callsOf(DrawCall::Kind::Flat).size(), 1u); // the red square stays
    EXPECT_EQ(pictures().back(), (Picture{80, 32, 0, white}));
    EXPECT_EQ(pictures()[1].colour, white); // no selection darkening
}

class MarkersAndCreaturesTest : public MapRendererTest {
protected:
    MarkersAndCreaturesTest()
    {
        addItemType(1397, 130, {90});
        addItemType(2019, 131, {91});
        addItemType(1507, 132, {92});
        // Creature sprites are numbered after the items, so with 200 items look type 1 is sprite
        // 201 and look type 2 is sprite 202. Changing the item count means renumbering the sprites
        // added in these tests.
        store->setItemCount(200);
        store->setCreatureCount(10);
        GameSprite& rat = addSprite(201, {93, 94, 95, 96});
        rat.patternX = 4;
        for (std::uint16_t picture = 93; picture <= 96; ++picture) {
            fillPicture(picture, 0x445566);
        }
        creatureTypes().addMissing("rat", false)->lookType = 1;
    }
    // The creature type table is reached through a free function and outlives the fixture, so the
    // types added here must be removed again.
    ~MarkersAndCreaturesTest() override { creatureTypes().clear(); }
};

TEST_F(MarkersAndCreaturesTest, CreaturesFaceSouthAndMarkersShowWaypointsExitsAndSpawns)
{
    Tile& tile = placeTile(1, 1, 7, grass);
    tile.creature = std::make_unique<Creature>("rat");
    // Setting only tile.spawn yields the marker but no tint, and the grass stays white. The tint
    // test below also registers its spawn with map.addSpawn.
    tile.spawn = std::make_unique<Spawn>(3);
    map.waypoints().addWaypoint(std::make_unique<Waypoint>(Waypoint{"mark", tile.getPosition()}));
    tile.cell->addHouseExit(4);
    // The exit belongs to house 4, so this makes it an exit of the current house and changes its
    // tint. With 0 further down, the green of picture 91 drops from 255 to 64.
    scene.currentHouseId = 4;
    render();
    EXPECT_EQ(pictures(), (std::vector<Picture>{
                              {1, 32, 32, white},
                              {95, 32, 32, white}, // pattern x 2 of four directions
                              {90, 32, 32, {64, 64, 255, 255}},
                              {91, 32, 32, {64, 255, 255, 255}},
                              {92, 32, 32, white},
                          }));

    tile.creature->select();
    tile.spawn->select();
    scene.currentHouseId = 0;
    render();
    // The indices follow the list above: 1 is the creature, 3 the house exit and 4 the spawn
    // marker. A selected creature is darkened to 127 but a selected spawn marker to 128, and the
    // comparison is exact.
    EXPECT_EQ(pictures()[1].colour, (Rgba{127, 127, 127, 255}));
    EXPECT_EQ(pictures()[3].colour, (Rgba{64, 64, 255, 255}));
    EXPECT_EQ(pictures()[4].colour, (Rgba{128, 128, 128, 255}));

    // Only the ground is left with these three off, so the waypoint marker disappears too,
    // although no option here is named after it.
    options.houses = false;
    options.spawns = false;
    options.creatures = false;
    render();
    EXPECT_EQ(pictures().size(), 1u);
}

TEST_F(MarkersAndCreaturesTest, ASpawnShowsItsMarkerAndTintsTheGroundsWithinItsRadius)
{
    Tile& centre = placeTile(2, 2, 7, grass);
    // The radius reaches the same distance on both axes, so with radius 1 the corner (3, 3) is
    // still inside while (4, 2), two tiles to the right, is not.
    placeTile(3, 3, 7, grass); // the square's corner
    placeTile(4, 2, 7, grass); // one tile beyond the radius
    centre.spawn = std::make_unique<Spawn>(1);
    map.addSpawn(&centre);
    // 255 * 0.7 is 178.5, cut down to 178.
    const Rgba shaded{255, 178, 178, 255}; // 0.7 of green and blue
    render();
    // Tiles are drawn column by column, so (3, 3) comes before (4, 2). The marker is drawn with
    // its own tile and therefore stands before the grounds of later tiles.
    EXPECT_EQ(pictures(), (std::vector<Picture>{
                              {1, 64, 64, shaded},
                              {92, 64, 64, white},
                              {1, 96, 96, shaded},
                              {1, 128, 64, white},
                          }));
    options.spawns = false;
    render();
    EXPECT_EQ(pictures(), (std::vector<Picture>{{1, 64, 64, white}, {1, 96, 96, white}, {1, 128, 64, white}}));
}

TEST_F(MarkersAndCreaturesTest, AtZoomTenItemsAndCreaturesGiveWayToMarkers)
{
    Tile& tile = placeTile(1, 1, 7, grass);
    addItem(tile, plain);
    tile.creature = std::make_unique<Creature>("rat");
    tile.spawn = std::make_unique<Spawn>(3);
    scene.view.zoom = 10;
    render();
    std::vector<std::uint16_t> drawn;
    for (const Picture& p : pictures()) {
        drawn.push_back(p.picture);
    }
    // The ground and the spawn marker remain; picture 4 of the item and 95 of the creature are
    // dropped. With hideItemsWhenZoomed off the same zoom shows all four again.
    EXPECT_EQ(drawn, (std::vector<std::uint16_t>{1, 92}));
    options.hideItemsWhenZoomed = false;
    render();
    EXPECT_EQ(pictures().size(), 4u);
}

TEST_F(MarkersAndCreaturesTest, ColouredOutfitsUseTheirTemplatePicture)
{
    // Eight pictures over four directions make two for each direction, stored side by side. South
    // is direction 2, so its base picture has index 2 * 2 = 4 (picture 104) and its template index
    // 5 (picture 105).
    GameSprite& knight = addSprite(202, {100, 101, 102, 103, 104, 105, 106, 107}, 1, 1, 2);
    knight.patternX = 4;
    fillPicture(104, 0x808080);
    fillPicture(105, 0xFF0000);
    creatureTypes().addMissing("knight", false)->lookType = 2;
    Tile& tile = placeTile(0, 0, 7, 0);
    tile.creature = std::make_unique<Creature>("knight");
    render();
    ASSERT_EQ(knight.outfitImages().size(), 1u);
    EXPECT_EQ(knight.outfitImages()[0]->pictureIndex(), 4u);
    // Base and template are merged into one outfit image first, so the creature costs a single
    // draw call and not one for each picture.
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].texture, knight.outfitImages()[0]->textureName());
}

TEST_F(MapRendererTest, OnlyTileFlagsShowHalfTransparentSquaresOfTintedTiles)
{
    // This tile has no flags and must draw nothing; the one call expected below belongs to the
    // protection zone at 32, 0.
    placeTile(0, 0, 7, grass);
    Tile& zone = placeTile(1, 0, 7, grass);
    zone.mapFlags = TileMapFlag::protectionZone;
    addItem(zone, plain);
    options.onlyTileFlags = true;
    render();
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0], (DrawCall{DrawCall::Kind::Flat, 0, 32, 0, 32, 32, 0, 0, {127, 255, 127, 128}}));
}

TEST_F(MapRendererTest, TheFloorAboveShowsAsAGhost)
{
    scene.view.floor = 7;
    Tile& above = placeTile(3, 3, 6, grass);
    above.mapFlags = TileMapFlag::protectionZone;
    addItem(above, plain);
    options.transparentFloors = true;
    // The ghost of (3, 3) on floor 6 keeps the shift of its own floor, 3 * 32 - 32 = 64. Its
    // ground takes the protection zone's tint while the item stays white; both have alpha 96.
    scene.view.zoom = 10; // tile items hidden, ghost items still drawn
    render();
    EXPECT_EQ(pictures(), (std::vector<Picture>{{1, 64, 64, {128, 255, 128, 96}}, {4, 64, 64, {255, 255, 255, 96}}}));
    // Seen from floor 8 the tile is two floors up, and only the floor directly above is shown as a
    // ghost.
    scene.view.floor = 8;
    render();
    EXPECT_TRUE(pictures().empty());
}

TEST_F(MapRendererTest, ADraggedSelectionShowsItsShadowAtTheTarget)
{
    Tile& moved = placeTile(2, 2, 7, grass);
    addItem(moved, plain);
    moved.select();
    placeTile(4, 2, 7, stone);
    // The renderer takes the tiles to shadow from this list, so it is filled here in addition to
    // marking the tile as selected.
    scene.selectedTiles = {&moved};
    scene.selectionDragging = true;
    scene.dragStart = Position(2, 2, 7);
    scene.mouseTile = Position(4, 2, 7);
    render();
    const std::vector<Picture> drawn = pictures();
    // Grass, plain item and stone come first, then the shadow. The pointer moved by (2, 0), so
    // tile (2, 2) is shadowed at (4, 2), pixel 128, 64, ground first and item after it.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[3], (Picture{1, 128, 64, {160, 160, 160, 160}}));
    EXPECT_EQ(drawn[4], (Picture{4, 128, 64, {160, 160, 160, 160}}));

    // An open selection step holds back the shadow even though the drag is still on, which leaves
    // the three pictures of the map.
    scene.selectionStepOpen = true;
    render();
    EXPECT_EQ(pictures().size(), 3u);
    scene.selectionStepOpen = false;
    scene.mouseTile = scene.dragStart; // no offset, no shadow
    render();
    EXPECT_EQ(pictures().size(), 3u);
}

TEST_F(MapRendererTest, SelectionBoxGridAndInGameBox)
{
    options.boxSelecting = true;
    scene.view.scrollX = 64;
    scene.boxStartX = 100;
    scene.boxStartY = 20;
    scene.cursorX = 200;
    scene.cursorY = 150;
    render();
    const std::vector<DrawCall> box = callsOf(DrawCall::Kind::Line);
    ASSERT_EQ(box.size(), 4u);
    // The start of the box is in map pixels and moves with the scroll, 100 - 64 = 36, while the
    // cursor is already in screen pixels and stays at 200. The third line is the bottom edge,
    // drawn back to the left corner at 36, 150.
    EXPECT_EQ(box[0], (DrawCall{DrawCall::Kind::Line, 0, 36, 20, 0, 0, 200, 20, white, true}));
    EXPECT_EQ(box[2].x2, 36);
    EXPECT_EQ(box[2].y2, 150);

    options.boxSelecting = false;
    options.grid = true;
    // Floor 8 alone: bounds -2..2 x -2..1, grown once by the floor loop.
    options.allFloors = false;
    scene.view.floor = 8;
    scene.view.scrollX = 0;
    scene.view.width = 64;
    scene.view.height = 32;
    render();
    const std::vector<DrawCall> grid = callsOf(DrawCall::Kind::Line);
    // The grown bounds are -3..3 x -3..2, and no line is drawn at their upper ends: five
    // horizontal lines for rows -3 to 1 and six vertical ones for columns -3 to 2. The lines
    // themselves do reach those ends, 3 * 32 = 96 and 2 * 32 = 64.
    ASSERT_EQ(grid.size(), 5u + 6u);
    EXPECT_EQ(grid[0], (DrawCall{DrawCall::Kind::Line, 0, -96, -96, 0, 0, 96, -96, {255, 255, 255, 128}, false}));
    EXPECT_EQ(grid[5], (DrawCall{DrawCall::Kind::Line, 0, -96, -96, 0, 0, -96, 64, {255, 255, 255, 128}, false}));

    options.grid = false;
    options.ingameBox = true;
    scene.view.width = 1280;
    scene.view.height = 960;
    render();
    // Bounds -3..41 x -3..31: c = 17, d = 12, the box spans 544..1120 x 416..864.
    const std::vector<DrawCall> bands = callsOf(DrawCall::Kind::Flat);
    // The left and right bands take the full height, and the top and bottom ones only the 576
    // pixels between them. Since no two bands overlap, the half-transparent black is not applied
    // twice anywhere.
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(bands[0], (DrawCall{DrawCall::Kind::Flat, 0, 0, 0, 544, 960, 0, 0, {0, 0, 0, 128}}));
    EXPECT_EQ(bands[1], (DrawCall{DrawCall::Kind::Flat, 0, 1120, 0, 160, 960, 0, 0, {0, 0, 0, 128}}));
    EXPECT_EQ(bands[2], (DrawCall{DrawCall::Kind::Flat, 0, 544, 0, 576, 416, 0, 0, {0, 0, 0, 128}}));
    EXPECT_EQ(bands[3], (DrawCall{DrawCall::Kind::Flat, 0, 544, 864, 576, 96, 0, 0, {0, 0, 0, 128}}));
}

TEST_F(MapRendererTest, ThePastedMapFollowsThePointer)
{
    BaseMap buffer;
    Tile& copied = *buffer.getOrCreateTile(50, 50, 7);
    copied.addItem(Item::create(grass));
    copied.update();
    Tile& below = *buffer.getOrCreateTile(51, 50, 8);
    below.addItem(Item::create(stone));
    below.update();
    scene.secondaryMap = &buffer;
    scene.secondaryOrigin = Position(50, 50, 7);
    scene.mouseTile = Position(3, 4, 7);
    scene.view.floor = 6;
    options.allFloors = false;
    render();
    // The origin tile under the pointer on the current floor; the tile of the
    // floor below the origin's on the floor below the current one.
    EXPECT_EQ(pictures(), (std::vector<Picture>{{1, 64, 96, {160, 160, 160, 160}}}));
    scene.view.floor = 7;
    scene.secondaryOrigin = Position(50, 50, 8);
    scene.mouseTile = Position(3, 4, 7);
    render();
    // The origin's floor 8 now maps to the viewed floor 7. The stone, one tile right of the
    // origin, lands on (4, 4) at 128, 128; the grass, one floor above, lands on floor 6 at 3 * 32
    // - 32 = 64 and 4 * 32 - 32 = 96. The lower floor is drawn first.
    EXPECT_EQ(pictures(), (std::vector<Picture>{{2, 128, 128, {160, 160, 160, 160}}, {1, 64, 96, {160, 160, 160, 160}}}));
    options.hideExtras = true;
    render();
    EXPECT_TRUE(pictures().empty());
}

TEST_F(MapRendererTest, TheBrushIndicatorLiesOnTheCurrentFloor)
{
    scene.view.floor = 5;
    options.allFloors = false;
    BrushIndicatorInput indicator;
    indicator.brush = IndicatorBrush::Terrain;
    // Size counts the tiles on each side of the pointer, so 1 covers 3 x 3 = 9 tiles starting at
    // (9, 9), and size 0 further down covers just the pointer's tile.
    indicator.size = 1;
    indicator.mouse = Position(10, 10, 5);
    scene.indicator = indicator;
    render();
    // Floor 5 is drawn two tiles up and left; one quad per tile.
    const std::vector<DrawCall> quads = callsOf(DrawCall::Kind::Flat);
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0], (DrawCall{DrawCall::Kind::Flat, 0, 9 * 32 - 64, 9 * 32 - 64, 32, 32, 0, 0, {0, 166, 0, 128}}));

    ItemType& torch = addItemType(50, 140, {51});
    // If the offset counted, the picture would start at 248 and not at 10 * 32 - 64 = 256.
    torch.sprite->drawOffsetX = 8; // not applied to the footprint
    scene.indicator->brush = IndicatorBrush::Raw;
    scene.indicator->rawItemId = 50;
    scene.indicator->size = 0;
    render();
    EXPECT_EQ(pictures(), (std::vector<Picture>{{51, 10 * 32 - 64, 10 * 32 - 64, {160, 160, 160, 160}}}));

    options.hideExtras = true;
    render();
    EXPECT_TRUE(target.calls.empty());
}
