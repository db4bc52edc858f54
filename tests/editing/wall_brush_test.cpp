/*
 * Reads wall and wall decoration brushes from XML and checks both the tables this fills and what
 * drawing, switching and erasing do to a tile. A test passes brush definitions to load, which
 * returns the warnings in the order they arose, then looks the brush up by name. Loaded brushes
 * stay until unloadMaterials, so the loops that define the same names again call it at the start
 * of each turn. The 0 that heads the expected tile ids is not one of tile.items: it is still there
 * after a test clears that list.
 */
#include "brush_fixture.h"

#include "editing/ground_brush.h"
#include "editing/item_brushes.h"
#include "editing/wall_decoration_brush.h"
#include "model/item_type_table.h"
#include "model/random.h"

namespace {

using WallBrushTest = BrushTest;
using Warnings = std::vector<std::string>;
using Ids = std::vector<uint16_t>;

// Walls 100 (pole), 106 (horizontal), 109 (vertical); doors 900 to 903.
const char* const stoneWall = R"(<brush name="stone" type="wall">
    <wall type="pole"><item id="100" chance="1"/></wall>
    <wall type="horizontal"><item id="106" chance="1"/>
      <door id="900" type="normal" open="false"/><door id="901" type="normal" open="true"/>
      <door id="902" type="window"/></wall>
    <wall type="vertical"><item id="109" chance="1"/><door id="903" type="locked" open="no" hate="yes"/></wall>
  </brush>)";

// Doors with flaws and doors of several kinds stand side by side in one wall element, which shows
// that a bad door costs only itself: the ones after it are still read.
TEST_F(WallBrushTest, DoorsAndTheirKinds)
{
    const Warnings warnings = load(R"(<brush name="doors" type="wall"><wall type="horizontal">
        <door id="910" type="window"/>
        <door id="911" type="hatch_window"/>
        <door id="912" type="hatch window"/>
        <door id="913" type="any"/>
        <door id="914" type="any door" open="false"/>
        <door id="915" type="any window" open="0"/>
        <door id="916" type="gate" open="true"/>
        <door type="normal" open="true"/>
        <door id="917" open="true"/>
      </wall></brush>)");
    // The two warnings about the open tag belong to 911 and 913; 910 and 912 lack the tag as well
    // but need none. The last three come from 916, from the door without an id and from 917.
    EXPECT_EQ(warnings, (Warnings{"Errors while loading brush \"doors\"", "Could not read open tag of item node\n",
                                  "Could not read open tag of item node\n", "Unknown door type 'gate'\n",
                                  "Could not read id tag of item node\n", "Could not read type tag of item node\n"}));
    const WallBrush& doors = brush<WallBrush>("doors");
    using Entry = std::pair<uint32_t, uint16_t>;
    std::vector<Entry> entries;
    for (const WallBrush::DoorEntry& entry : doors.doors[WallAlignment::horizontal]) {
        entries.emplace_back(entry.type, entry.id);
    }
    // The first number is the door kind: 6 is a window, 7 a hatch window, and 1 to 5 are what "any
    // door" stands for. So 914 is entered five times and 915, an "any window", twice. The doors
    // that drew a warning have no entry.
    EXPECT_EQ(entries, (std::vector<Entry>{{6, 910}, {7, 912}, {1, 914}, {2, 914}, {3, 914}, {4, 914},
                                           {5, 914}, {6, 915}, {7, 915}}));
    // A plain window without an open tag counts as open.
    EXPECT_TRUE(itemTypes().getItemType(910).isOpenDoor);
    // Here the tag is given, and "0" is read as false.
    EXPECT_FALSE(itemTypes().getItemType(915).isOpenDoor);
    // "hatch window" with a space opens without saying; "hatch_window" does not.
    EXPECT_TRUE(itemTypes().getItemType(912).isOpenDoor);
    // The missing open tag stops 911 before its item is marked, so it does not even count as a
    // wall.
    EXPECT_FALSE(itemTypes().getItemType(911).isWall);
    // An unknown kind keeps the item's marks.
    EXPECT_TRUE(itemTypes().getItemType(916).isBrushDoor);
    // The item also stays tied to the brush, although the brush lists no door for it.
    EXPECT_EQ(wallBrushOf(Item(916, 0)), &doors);
}

// A door of kind "any" yields one entry per kind, and the order of these entries matters to
// whoever asks for the kind of an item.
TEST_F(WallBrushTest, ADoorOfAnyKindIsEnteredSevenTimes)
{
    load(R"(<brush name="doors" type="wall"><wall type="pole"><door id="913" type="any" open="false"/></wall></brush>)");
    const WallBrush& doors = brush<WallBrush>("doors");
    std::vector<uint32_t> kinds;
    for (const WallBrush::DoorEntry& entry : doors.doors[WallAlignment::pole]) {
        kinds.push_back(entry.type);
        EXPECT_EQ(entry.id, 913);
    }
    // Windows come first (6, 7), then the doors 1 to 5.
    EXPECT_EQ(kinds, (std::vector<uint32_t>{6, 7, 1, 2, 3, 4, 5}));
    // With seven entries for one id the first one answers, and that is 6, the window.
    EXPECT_EQ(doors.getDoorTypeOfItem(913), DoorType::window);
    // An id that the brush has no door for gives none instead of failing.
    EXPECT_EQ(doors.getDoorTypeOfItem(914), DoorType::none);
}

// Each case puts one faulty wall element in front of a sound vertical one. Whether item 109 of the
// second element arrives tells a problem that is passed over from one that ends the reading of the
// brush.
TEST_F(WallBrushTest, WallElementProblems)
{
    const struct {
        const char* wall;
        Warnings warnings;
        // False for an item id that does not exist or belongs to another brush: these end the
        // reading, so the vertical wall stays empty.
        bool loadsLaterItem;
    } cases[] = {
        {R"(<wall><item id="100"/></wall>)", {"Could not read type tag of wall node\n"}, true},
        {R"(<wall type="diagonal"/>)", {"Unknown wall alignment 'diagonal'\n"}, true},
        {R"(<wall type="pole"><item chance="3"/></wall>)", {"Could not read id tag of item node\n"}, true},
        {R"(<wall type="pole"><item id="5"/></wall>)", {"There is no itemtype with id 5"}, false},
        {R"(<wall type="pole"><item id="10"/></wall>)", {"Itemtype id 10 already has a brush"}, false},
        {R"(<wall type="pole"><door id="10" type="window"/></wall>)", {"Itemtype id 10 already has a brush"}, false},
        {R"(<wall type="pole"><item id="101" chance="-2"/></wall>)", {"Negative chance -2 of wall item node."},
         true},
    };
    for (const auto& c : cases) {
        // Without this, the grass and wall brushes of the previous turn would still own their
        // items.
        unloadMaterials();
        // Gives item 10 an owner, which the two "already has a brush" cases rely on.
        load(R"(<brush name="grass" type="ground"><item id="10" chance="1"/></brush>)");
        // The heading comes once before a brush's own warnings, whichever problem follows.
        Warnings expected{"Errors while loading brush \"wall\""};
        expected.insert(expected.end(), c.warnings.begin(), c.warnings.end());
        EXPECT_EQ(load(std::string(R"(<brush name="wall" type="wall">)") + c.wall +
                       R"(<wall type="vertical"><item id="109"/></wall></brush>)"),
                  expected)
            << c.wall;
        // The size is 1 when item 109 was read after the fault and 0 when the fault ended the
        // reading.
        EXPECT_EQ(brush<WallBrush>("wall").nodes[WallAlignment::vertical].items.size(), c.loadsLaterItem ? 1u : 0u)
            << c.wall;
    }
}

// On a tile without a wall of its own, a brush lays an item of its lowest alignment that has any.
// Stone has a pole, which is alignment 0, while wood has to go on to its horizontal wall.
TEST_F(WallBrushTest, DrawingAddsTheFirstAlignmentWithItems)
{
    load(stoneWall);
    load(R"(<brush name="wood" type="wall"><wall type="horizontal"><item id="206" chance="1"/></wall></brush>)");
    WallBrush& stone = brush<WallBrush>("stone");
    WallBrush& wood = brush<WallBrush>("wood");
    Tile& tile = tileAt(3, 3);
    stone.draw(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 100}));
    // Another brush's walls stay; this one's is laid again, not stacked.
    wood.draw(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 100, 206}));
    wood.draw(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 100, 206}));
    // Erasing takes the walls of this brush only, so the wood wall laid over it remains.
    stone.erase(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 206}));
}

// Switching starts from the wall on the tile and goes through the alignments after its own,
// wrapping from 15 to 0, until one has items. In the ids used here 103 is at alignment 3, 107 at
// 7, 109 at 9 and 115 at 15.
TEST_F(WallBrushTest, SwitchingTriesTheFollowingAlignmentsInTurn)
{
    const struct {
        const char* walls;
        uint16_t start;
        uint16_t expected;
    } cases[] = {
        // At 15 the next tries are 0 to 14: 3 comes before 7.
        {R"(<wall type="intersection"><item id="115" chance="1"/></wall><wall type="south T"><item id="107" chance="1"/></wall>
            <wall type="corner"><item id="103" chance="1"/></wall>)",
         115, 103},
        // At 0 they are 1 to 15: 9 before 15, and 0 itself last of all.
        {R"(<wall type="pole"><item id="100" chance="1"/></wall><wall type="intersection"><item id="115" chance="1"/></wall>
            <wall type="vertical"><item id="109" chance="1"/></wall>)",
         100, 109},
        // At 9 the turn wraps: 15, then 0.
        {R"(<wall type="vertical"><item id="109" chance="1"/></wall><wall type="pole"><item id="100" chance="1"/></wall>
            <wall type="intersection"><item id="115" chance="1"/></wall><wall type="corner"><item id="103" chance="1"/></wall>)",
         109, 115},
        // Alone in its alignment the wall keeps its item.
        {R"(<wall type="intersection"><item id="115" chance="1"/></wall>)", 115, 115},
        // An untouchable wall tries every drawn alignment from 0, never
        // reading past the table.
        {R"(<wall type="untouchable"><item id="116" chance="1"/></wall><wall type="intersection"><item id="115" chance="1"/></wall>)",
         116, 115},
    };
    for (const auto& c : cases) {
        unloadMaterials();
        load(std::string(R"(<brush name="stone" type="wall">)") + c.walls + "</brush>");
        Tile& tile = tileAt(4, 4);
        // The cases share one tile, so the wall left by the previous turn has to go.
        tile.items.clear();
        // The start item is placed by hand because a plain draw would pick the lowest alignment:
        // in the third case that is 100, not 109.
        tile.addItem(Item::create(c.start));
        DrawArguments switching;
        switching.switchWallAlignment = true;
        brush<WallBrush>("stone").draw(map, tile, switching);
        EXPECT_EQ(tileIds(tile), (Ids{0, c.expected})) << c.walls;
    }
}

// Covers a chain with a loop in it, a second redirect on one brush, a redirect to something that
// is not a wall, and how drawing and switching use the chain.
TEST_F(WallBrushTest, RedirectChainsAreFollowedOnce)
{
    // The brushes come first with their walls and then again with their links. The second element
    // adds to the first: the walls are still found below.
    const Warnings warnings = load(R"(
        <brush name="a" type="wall"><wall type="vertical"><item id="109" chance="1"/></wall></brush>
        <brush name="b" type="wall"><wall type="horizontal"><item id="206" chance="1"/></wall></brush>
        <brush name="c" type="wall"><wall type="corner"><item id="303" chance="1"/></wall></brush>
        <brush name="grass" type="ground"/>
        <brush name="a" type="wall"><friend name="b" redirect="true"/></brush>
        <brush name="b" type="wall"><friend name="c" redirect="true"/></brush>
        <brush name="c" type="wall"><friend name="b" redirect="true"/><friend name="a" redirect="true"/>
          <friend name="grass" redirect="true"/><friend name="all"/></brush>)");
    // c keeps its first redirect, to b. The one to a is refused as a second link and the one to
    // grass because of its type, yet both remain in the list of friends.
    EXPECT_EQ(warnings, (Warnings{"Errors while loading brush \"c\"", "Wall brush 'c' has more than one redirect link.",
                                  "Wall brush redirect link: 'grass' is not a wall brush."}));
    const WallBrush& a = brush<WallBrush>("a");
    const WallBrush& b = brush<WallBrush>("b");
    const WallBrush& c = brush<WallBrush>("c");
    // A -> B -> C -> B: each brush once.
    EXPECT_EQ(a.redirectChain(), (std::vector<const WallBrush*>{&a, &b, &c}));
    // The walk ends when c leads back to b. It never reaches a, since c's link to a was refused.
    EXPECT_EQ(b.redirectChain(), (std::vector<const WallBrush*>{&b, &c}));
    // The search follows the chain: 303 belongs to c, two steps from a. In the other direction b
    // cannot see 109, which belongs to a.
    EXPECT_TRUE(a.hasWall(Item(303, 0)));
    EXPECT_FALSE(b.hasWall(Item(109, 0)));
    // A friend of a ground brush is listed; "all" adds nothing to a wall.
    EXPECT_EQ(c.friends, (std::vector<uint32_t>{b.getId(), a.getId(), brush<GroundBrush>("grass").getId()}));

    // Drawing finds an item down the chain; switching tries the whole chain.
    Tile& tile = tileAt(1, 1);
    brush<WallBrush>("b").draw(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 206}));
    tile.items.clear();
    tile.addItem(Item::create(109));
    DrawArguments switching;
    switching.switchWallAlignment = true;
    // On its own, a would keep 109, its only wall. With the chain it moves on to b, whose 206 is
    // taken ahead of c's 303.
    brush<WallBrush>("a").draw(map, tile, switching);
    EXPECT_EQ(tileIds(tile), (Ids{0, 206}));
}

// Asks, tile by tile, whether the wall there joins a stone wall. Besides the brush's own walls,
// friendship and the marks on a door decide.
TEST_F(WallBrushTest, MatchingWallsOfNeighbours)
{
    load(stoneWall);
    load(R"(<brush name="wood" type="wall"><wall type="pole"><item id="200"/></wall></brush>
            <brush name="iron" type="wall"><wall type="pole"><item id="300"/></wall><friend name="stone"/></brush>)");
    const WallBrush& stone = brush<WallBrush>("stone");
    tileAt(0, 0).addItem(Item::create(106));
    tileAt(1, 0).addItem(Item::create(200));
    tileAt(2, 0).addItem(Item::create(300));
    tileAt(3, 0).addItem(Item::create(903));
    tileAt(4, 0).addItem(Item::create(901));
    EXPECT_TRUE(WallBrush::hasMatchingWallAt(map, 0, 0, 7, stone));
    // Neither wood nor stone names the other as a friend.
    EXPECT_FALSE(WallBrush::hasMatchingWallAt(map, 1, 0, 7, stone));
    // A brush that counts this one as a friend joins it.
    EXPECT_TRUE(WallBrush::hasMatchingWallAt(map, 2, 0, 7, stone));
    // A door walls do not join.
    EXPECT_FALSE(WallBrush::hasMatchingWallAt(map, 3, 0, 7, stone));
    // This door belongs to stone and lacks the hate mark that 903 carries, so it joins like a
    // plain wall.
    EXPECT_TRUE(WallBrush::hasMatchingWallAt(map, 4, 0, 7, stone));
    // The test put nothing at this place, and the answer is a plain no.
    EXPECT_FALSE(WallBrush::hasMatchingWallAt(map, 9, 9, 7, stone));
}

// A decoration is chosen by the wall beneath it: by alignment for a plain wall, and by door kind
// and open state for a door. It goes into the item list right after that wall.
TEST_F(WallBrushTest, DecorationsHangOnTheWallsTheyList)
{
    load(stoneWall);
    load(R"(<brush name="torches" type="wall decoration">
        <wall type="horizontal"><item id="506" chance="1"/>
          <door id="950" type="normal" open="true"/><door id="951" type="normal" open="false"/>
          <door id="952" type="window"/></wall></brush>)");
    WallDecorationBrush& torches = brush<WallDecorationBrush>("torches");
    Tile& tile = tileAt(2, 2);
    // The walls go straight into the list in a fixed order, so the expected ids can show which
    // wall a decoration follows.
    for (const uint16_t id : {106, 109, 900, 902}) {
        tile.items.push_back(Item::create(id));
    }
    torches.draw(map, tile);
    // The horizontal wall gets a torch, the vertical one none; a closed
    // normal door gets the closed one, the window the window's.
    EXPECT_EQ(tileIds(tile), (Ids{0, 106, 506, 109, 900, 951, 902, 952}));
    // Drawing again replaces the decorations instead of adding more.
    torches.draw(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 106, 506, 109, 900, 951, 902, 952}));
    // Only the decorations go; the walls, which belong to the stone brush, keep their order.
    torches.erase(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 106, 109, 900, 902}));
}

} // namespace
