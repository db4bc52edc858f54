/*
 * Checks how doodad elements are read into alternatives of single items and composites, and how
 * the brush then picks, draws and erases. The tests load a brush from XML text, then read its
 * alternatives and chance totals directly or use the brush on the tile at (0, 0, 7). A variation
 * number selects an alternative and wraps around their count, so larger numbers are valid.
 */
#include "brush_fixture.h"

#include "editing/doodad_brush.h"
#include "editing/item_brushes.h"
#include "model/random.h"

namespace {

using DoodadBrushTest = BrushTest;
using Warnings = std::vector<std::string>;
using Ids = std::vector<uint16_t>;

// Gives one inner list for each alternative, in order; the list is empty for an alternative that
// holds just composites.
std::vector<Ids> singleIds(const DoodadBrush& brush)
{
    std::vector<Ids> ids;
    for (const auto& alternative : brush.alternatives) {
        ids.emplace_back();
        for (const auto& single : alternative->singleItems) {
            ids.back().push_back(single.item->getId());
        }
    }
    return ids;
}

TEST_F(DoodadBrushTest, LooseItemsJoinTheLastAlternative)
{
    load(R"(<brush name="trees" type="doodad">
          <alternate><item id="600" chance="1"/></alternate>
          <item id="601" chance="2"/>
          <alternate><item id="602" chance="3"/></alternate>
          <item id="603" chance="4"/>
        </brush>
        <brush name="stones" type="doodad"><item id="610" chance="1"/><item id="611" chance="1"/></brush>
        <brush name="stones" type="doodad"><alternate><item id="612" chance="1"/></alternate>
          <item id="613" chance="1"/></brush>)");
    const DoodadBrush& trees = brush<DoodadBrush>("trees");
    // Loose items are added after the alternates of their element, which puts 601 behind 602
    // although it is written first.
    EXPECT_EQ(singleIds(trees), (std::vector<Ids>{{600}, {602, 601, 603}}));
    EXPECT_EQ(trees.getVariationCount(), 2);
    // With two alternatives, 5 % 2 = 1 selects the second, whose chances are 3 + 2 + 4 = 9, and 4
    // % 2 = 0 selects the first with its 1.
    EXPECT_EQ(trees.getAlternativeChance(5), 9);
    EXPECT_EQ(trees.getAlternativeChance(4), 1);
    // A later element adds alternatives; its loose items join its last one.
    EXPECT_EQ(singleIds(brush<DoodadBrush>("stones")), (std::vector<Ids>{{610, 611}, {612, 613}}));
    EXPECT_EQ(doodadBrushOf(Item(600, 0)), &trees);
}

TEST_F(DoodadBrushTest, Attributes)
{
    // A ceiling below the thickness is raised to it, so 10/3 gives 10 and 10, and a value without
    // a slash leaves both at 0. Where both are given, redo_borders overrides reborder. The
    // presence of remove_optional_border is what sets the flag, so even false and no turn it on.
    const struct {
        const char* attributes;
        int thickness;
        int ceiling;
        bool redoBorders;
        bool removeOptional;
        Warnings warnings;
    } cases[] = {
        {R"(thickness="3/10")", 3, 10, false, false, {}},
        {R"(thickness="10/3")", 10, 10, false, false, {}},
        {R"(thickness="12")", 0, 0, false, false, {}},
        {R"(reborder="yes" redo_borders="no" remove_optional_border="false")", 0, 0, false, true,
         {"Errors while loading brush \"d\"", "remove_optional_border will not work without redo_borders\n"}},
        {R"(reborder="yes" remove_optional_border="no")", 0, 0, true, true, {}},
    };
    for (const auto& c : cases) {
        // The cases reuse the name d, and without unloading, each element would extend the brush
        // of the case before it.
        unloadMaterials();
        EXPECT_EQ(load(std::string(R"(<brush name="d" type="doodad" )") + c.attributes +
                       R"(><item id="600" chance="1"/></brush>)"),
                  c.warnings)
            << c.attributes;
        const DoodadBrush& d = brush<DoodadBrush>("d");
        EXPECT_EQ(d.thickness, c.thickness) << c.attributes;
        EXPECT_EQ(d.thicknessCeiling, c.ceiling) << c.attributes;
        EXPECT_EQ(d.redoBorders, c.redoBorders) << c.attributes;
        EXPECT_EQ(d.removeOptionalBorder, c.removeOptional) << c.attributes;
    }
}

TEST_F(DoodadBrushTest, CompositeTiles)
{
    // Of the eight tiles the first and the fourth are kept. Three have a coordinate out of range,
    // two lack x or y, and the last has no items and is dropped without a warning.
    const Warnings warnings = load(R"(<brush name="rocks" type="doodad"><composite chance="2">
          <tile x="0" y="0"><item id="620"/></tile>
          <tile x="40000" y="0"><item id="621"/></tile>
          <tile x="1" y="-32768"><item id="621"/></tile>
          <tile x="1" y="1" z="-7"><item id="622"/><item id="623"/></tile>
          <tile x="1" y="1" z="8"><item id="621"/></tile>
          <tile y="1"><item id="621"/></tile>
          <tile x="1"><item id="621"/></tile>
          <tile x="2" y="2"/>
        </composite><composite chance="3"/><composite/><composite chance="-1"/></brush>)");
    EXPECT_EQ(warnings, (Warnings{"Errors while loading brush \"rocks\"",
                                  "Invalid range of x value on composite tile node.",
                                  "Invalid range of y value on composite tile node.",
                                  "Invalid range of z value on composite tile node.",
                                  "Couldn't read positionX values of composite tile node.",
                                  "Couldn't read positionY values of composite tile node.",
                                  "Can't read chance tag of doodad composite node.",
                                  "Negative chance -1 of doodad composite node."}));
    const DoodadBrush& rocks = brush<DoodadBrush>("rocks");
    ASSERT_EQ(rocks.alternatives.size(), 1u);
    const auto& composites = rocks.alternatives[0]->composites;
    // The composites without a chance or with a negative one were refused. The other two store
    // running totals, 2 and then 2 + 3 = 5.
    ASSERT_EQ(composites.size(), 2u);
    ASSERT_EQ(composites[0].tiles.size(), 2u);
    EXPECT_EQ(composites[0].tiles[1].offset, Position(1, 1, -7));
    EXPECT_EQ(composites[0].tiles[1].items.size(), 2u);
    EXPECT_EQ(composites[0].cumulativeChance, 2);
    // A composite without tiles still counts.
    EXPECT_EQ(composites[1].cumulativeChance, 5);
    EXPECT_TRUE(rocks.hasComposites(0));
    EXPECT_FALSE(rocks.hasSingleItems(0));
    EXPECT_TRUE(rocks.ownsItem(Item(623, 0)));
    // Item 621 appears just in refused tiles, so the brush doesn't own it.
    EXPECT_FALSE(rocks.ownsItem(Item(621, 0)));
    seedRandom(7);
    // A pick can give the composite with two tiles or the one with none; the fixed seed makes the
    // sequence repeatable.
    for (int pick = 0; pick < 20; ++pick) {
        const size_t tiles = rocks.pickComposite(0).size();
        EXPECT_TRUE(tiles == 2 || tiles == 0);
    }
    // Composites are not placed by the draw.
    Tile& tile = tileAt(0, 0);
    brush<DoodadBrush>("rocks").draw(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0}));
    EXPECT_FALSE(rocks.isEmptyAt(0));
}

TEST_F(DoodadBrushTest, SingleItemProblems)
{
    const Warnings warnings = load(R"(<brush name="d" type="doodad" thickness="1/2"><item id="600"/>
        <item chance="1"/><item id="601" chance="-3"/></brush>)");
    EXPECT_EQ(warnings, (Warnings{"Errors while loading brush \"d\"", "Can't read chance tag of doodad item node.",
                                  "Can't create item from doodad item node.",
                                  "Negative chance -3 of doodad item node."}));
    const DoodadBrush& d = brush<DoodadBrush>("d");
    // The three items were refused, and no empty alternative is left behind for them.
    EXPECT_TRUE(d.alternatives.empty());
    // Nothing to place and a thickness: the preview stops.
    EXPECT_TRUE(d.isEmptyAt(0));
    EXPECT_TRUE(d.pickComposite(0).empty());
}

TEST_F(DoodadBrushTest, HugeChancesStopAtTheLargestTotal)
{
    load(R"(<brush name="d" type="doodad"><item id="600" chance="2147483647"/><item id="601" chance="5"/>
        <composite chance="2147483647"><tile x="0" y="0"><item id="602"/></tile></composite></brush>)");
    const DoodadBrush& d = brush<DoodadBrush>("d");
    // Adding 5 or the composite's chance to the largest int would overflow, so both totals stay at
    // 2147483647. The draw below shows that an item can still be picked with such a total.
    EXPECT_EQ(d.alternatives[0]->singleChance, 2147483647);
    EXPECT_EQ(d.getAlternativeChance(0), 2147483647);
    Tile& tile = tileAt(0, 0);
    brush<DoodadBrush>("d").draw(map, tile);
    EXPECT_EQ(tile.items.size(), 1u);
}

TEST_F(DoodadBrushTest, DrawingPicksAVariationsSingleItem)
{
    load(R"(<brush name="d" type="doodad" remove_optional_border="yes">
        <alternate><item id="600" chance="1"/></alternate>
        <alternate><item id="601" chance="1"/><item id="602" count="3" chance="0"/></alternate></brush>)");
    DoodadBrush& d = brush<DoodadBrush>("d");
    Tile& tile = tileAt(0, 0);
    // An optional border gone from the stack leaves its mark until the next
    // update.
    types.add(700).isOptionalBorder = true;
    tile.addItem(Item::create(700));
    tile.update();
    tile.items.clear();
    ASSERT_TRUE(tile.hasOptionalBorder());
    DrawArguments arguments;
    arguments.variation = 5;
    d.draw(map, tile, arguments);
    // Variation 5 wraps to the second alternative, where 602 has a chance of 0, so the draw is
    // certain to give 601.
    EXPECT_EQ(tileIds(tile), (Ids{0, 601}));
    EXPECT_FALSE(tile.hasOptionalBorder());
    arguments.variation = 4;
    d.draw(map, tile, arguments);
    EXPECT_EQ(tileIds(tile), (Ids{0, 601, 600}));
}

TEST_F(DoodadBrushTest, ErasingRemovesEveryDoodadItem)
{
    load(R"(<brush name="a" type="doodad"><item id="600" chance="1"/><item id="10" chance="1"/></brush>
            <brush name="b" type="doodad"><item id="601" chance="1"/></brush>)");
    for (const bool leaveUnique : {false, true}) {
        settings().setInteger(SettingId::ERASER_LEAVE_UNIQUE, leaveUnique);
        Tile& tile = tileAt(0, 0);
        tile.items.clear();
        tile.addItem(Item::create(10));
        for (const uint16_t id : {600, 601, 700, 600}) {
            tile.addItem(Item::create(id));
        }
        // The items list leaves out the ground, so index 3 is the second 600. Its action id
        // protects it once ERASER_LEAVE_UNIQUE is on.
        tile.items[3]->setActionId(1000);
        brush<DoodadBrush>("a").erase(map, tile);
        // Erasing with a also takes 601, which belongs to b, and the ground 10, which a lists
        // among its own items. Item 700 is in neither brush and stays.
        EXPECT_EQ(tileIds(tile), leaveUnique ? (Ids{0, 700, 600}) : (Ids{0, 700})) << leaveUnique;
    }
}

} // namespace
