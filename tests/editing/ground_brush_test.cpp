/*
 * Loads brushes from short XML texts and checks what a ground brush keeps from them and what it
 * does to tiles. Each test calls load first, since the lookups by name and the item flags depend
 * on what was read. The drawing tests then pass tiles through draw and erase and read back the
 * item ids, while the others inspect the brush's rules, friend list and item types directly.
 * Warnings matter as much as the result: some problems let the load go on, others end it and leave
 * the brush half read.
 */
#include "brush_fixture.h"

#include "editing/ground_brush.h"
#include "editing/item_brushes.h"
#include "model/item_type_table.h"
#include "model/random.h"

#include <cmath>
#include <map>

namespace {

using GroundBrushTest = BrushTest;
using Warnings = std::vector<std::string>;

TEST_F(GroundBrushTest, WeightedDrawsFollowTheChances)
{
    // The chances add up to 100, so they read as shares: 10, 60 and 30 give 0.1, 0.6 and 0.3.
    load(R"(<brush name="grass" type="ground"><item id="10" chance="10"/><item id="11" chance="60"/>
            <item id="12" chance="30"/></brush>)");
    GroundBrush& grass = brush<GroundBrush>("grass");
    // The fixed seed makes the counts repeatable. The tolerance of 0.01 is 100 draws in 10000,
    // about two standard deviations for the 0.6 share, so another seed or a changed order of
    // random calls can miss it by chance.
    seedRandom(1234);
    std::map<uint16_t, int> counts;
    constexpr int draws = 10000;
    Tile& tile = tileAt(5, 5);
    for (int draw = 0; draw < draws; ++draw) {
        grass.draw(map, tile);
        // Each draw replaces the ground of the same tile, so the id has to be counted before the
        // next one.
        ++counts[tile.ground->getId()];
    }
    for (const auto& [id, share] : std::map<uint16_t, double>{{10, 0.1}, {11, 0.6}, {12, 0.3}}) {
        EXPECT_NEAR(counts[id] / double(draws), share, 0.01) << id;
    }
    EXPECT_TRUE(grass.randomize);
}

TEST_F(GroundBrushTest, AnItemOfChanceZeroIsAlwaysPlaced)
{
    load(R"(<brush name="grass" type="ground" randomize="yes"><item id="10" chance="0"/></brush>)");
    GroundBrush& grass = brush<GroundBrush>("grass");
    EXPECT_EQ(grass.totalChance, 0);
    // The text asks for randomize="yes", yet with a total chance of 0 the flag ends up false.
    EXPECT_FALSE(grass.randomize);
    grass.draw(map, tileAt(1, 1));
    EXPECT_EQ(tileIds(tileAt(1, 1)), std::vector<uint16_t>{10});
}

TEST_F(GroundBrushTest, ReplacingWithAltAndErasing)
{
    load(R"(<brush name="grass" type="ground"><item id="10" chance="1"/></brush>
            <brush name="sand" type="ground"><item id="20" chance="1"/></brush>
            <brush name="dirt" type="ground"><item id="30" chance="1"/></brush>)");
    GroundBrush& grass = brush<GroundBrush>("grass");
    GroundBrush& sand = brush<GroundBrush>("sand");
    GroundBrush& dirt = brush<GroundBrush>("dirt");
    sand.draw(map, tileAt(0, 0));
    dirt.draw(map, tileAt(1, 0));
    // Item 50 lands in the ground slot but belongs to no ground brush. tileIds lists the ground
    // first, with 0 for a tile that has none, so this tile reads {50} and an empty one {0}.
    tileAt(2, 0).addItem(Item::create(50));
    Tile& bare = tileAt(3, 0);

    const GroundReplaceFilter onlySand{false, &sand};
    DrawArguments arguments;
    // The arguments hold only a pointer, so the filter has to outlive the draw calls that use it.
    arguments.groundReplace = &onlySand;
    for (Tile* tile : {&tileAt(0, 0), &tileAt(1, 0), &tileAt(2, 0), &bare}) {
        // Only the tile with sand's 20 turns into 10. Dirt, the brushless 50 and the tile without
        // ground do not match the filter and stay as they are.
        grass.draw(map, *tile, arguments);
    }
    EXPECT_EQ(tileIds(tileAt(0, 0)), std::vector<uint16_t>{10});
    EXPECT_EQ(tileIds(tileAt(1, 0)), std::vector<uint16_t>{30});
    EXPECT_EQ(tileIds(tileAt(2, 0)), std::vector<uint16_t>{50});
    EXPECT_EQ(tileIds(bare), std::vector<uint16_t>{0});

    // Bare only: tiles whose ground has no ground brush, or no ground.
    const GroundReplaceFilter bareOnly{true, nullptr};
    arguments.groundReplace = &bareOnly;
    for (Tile* tile : {&tileAt(1, 0), &tileAt(2, 0), &bare}) {
        sand.draw(map, *tile, arguments);
    }
    EXPECT_EQ(tileIds(tileAt(1, 0)), std::vector<uint16_t>{30});
    EXPECT_EQ(tileIds(tileAt(2, 0)), std::vector<uint16_t>{20});
    EXPECT_EQ(tileIds(bare), std::vector<uint16_t>{20});

    // Erasing leaves grounds of other brushes alone.
    grass.erase(map, tileAt(1, 0));
    EXPECT_EQ(tileIds(tileAt(1, 0)), std::vector<uint16_t>{30});
    dirt.erase(map, tileAt(1, 0));
    EXPECT_EQ(tileIds(tileAt(1, 0)), std::vector<uint16_t>{0});
}

TEST_F(GroundBrushTest, BorderRulesAndTheirFlags)
{
    load(R"(<border id="1"><borderitem edge="n" item="100"/></border>
            <brush name="sand" type="ground"><item id="20" chance="1"/></brush>
            <brush name="grass" type="ground">
              <item id="10" chance="1"/>
              <border id="1" to="none" align="inner"/>
              <border id="1" to="sand" super="yes"/>
              <border id="0"/>
              <border align="outer"/>
            </brush>)");
    const GroundBrush& grass = brush<GroundBrush>("grass");
    EXPECT_TRUE(grass.hasInnerBorderToNone);
    // This flag comes from the rules with an outer border to a brush. The inner rule goes to none,
    // so it sets its own flag above and leaves hasInnerBorder false.
    EXPECT_TRUE(grass.hasOuterBorder);
    EXPECT_FALSE(grass.hasOuterBorderToNone);
    EXPECT_FALSE(grass.hasInnerBorder);
    // Four border elements make three rules, kept in the order of the text. The assertion stops
    // the test before the indexing below could run past the end.
    ASSERT_EQ(grass.borders.size(), 3u);
    EXPECT_FALSE(grass.borders[0]->outer);
    EXPECT_EQ(grass.borders[0]->to, BorderRule::toNoGround);
    EXPECT_EQ(grass.borders[0]->border, brushRegistry().getBorder(1));
    // The field holds either a brush id or one of the special targets such as toNoGround, hence
    // the signed type and the cast.
    EXPECT_EQ(grass.borders[1]->to, static_cast<int32_t>(brush<GroundBrush>("sand").getId()));
    EXPECT_TRUE(grass.borders[1]->super);
    EXPECT_TRUE(grass.borders[1]->outer);
    // Id 0 is a rule without a set; a border element naming no set is skipped.
    EXPECT_EQ(grass.borders[2]->border, nullptr);
    EXPECT_EQ(grass.borders[2]->to, BorderRule::toEveryBrush);
}

TEST_F(GroundBrushTest, GroundBordersStandForTheirEquivalent)
{
    // Item 10 is already grass's when the first border names it, so that one passes. Neither
    // warning ends the load or drops the first optional border: the second optional element is
    // refused and the west piece 102 stays.
    const Warnings warnings = load(R"(<brush name="grass" type="ground">
        <item id="10" chance="1"/>
        <border align="outer" ground_equivalent="10"><borderitem edge="e" item="101"/></border>
        <optional ground_equivalent="11"><borderitem edge="w" item="102"/></optional>
        <optional id="1"/>
        <item id="11" chance="1"/>
      </brush>)");
    // The second equivalent is read before its own item claims it.
    EXPECT_EQ(warnings, (Warnings{"Errors while loading brush \"grass\"",
                                  "Ground dependency equivalent does not use the same brush as ground border.\n",
                                  "\nDuplicate optional borders!"}));
    const GroundBrush& grass = brush<GroundBrush>("grass");
    ASSERT_NE(grass.getOptionalBorder(), nullptr);
    EXPECT_TRUE(grass.getOptionalBorder()->ground);
    EXPECT_EQ(grass.getOptionalBorder()->items[BorderEdge::west], 102u);
    ASSERT_EQ(grass.borders.size(), 1u);
    // A border written inside the brush is owned by its rule, whereas a rule with an id points at
    // the set in the registry.
    EXPECT_EQ(grass.borders[0]->border, grass.borders[0]->ownedBorder.get());
    const ItemType& border = itemTypes().getItemType(101);
    EXPECT_EQ(border.groundEquivalent, 10);
    EXPECT_EQ(border.group, ItemGroup::None);
    EXPECT_EQ(itemBrushRolesOf(101).owner, &grass);
    EXPECT_TRUE(itemTypes().getItemType(10).isGroundEquivalent);
    // A border item is no ground, so it answers no ground brush.
    EXPECT_EQ(groundBrushOf(Item(101, 0)), nullptr);
    EXPECT_EQ(groundBrushOf(Item(10, 0)), &grass);
}

TEST_F(GroundBrushTest, FriendsAndEnemies)
{
    load(R"(<brush name="sand" type="ground"/>
            <brush name="grass" type="ground"><enemy name="sand"/><friend name="moss"/></brush>
            <brush name="dirt" type="ground"><enemy name="sand"/><friend name="all"/></brush>
            <brush name="mud" type="ground"><friend name="sand"/><clear_friends/><enemy/></brush>)");
    const uint32_t sand = brush<GroundBrush>("sand").getId();
    // An undefined friend still switches the list to friend mode.
    const GroundBrush& grass = brush<GroundBrush>("grass");
    // The last element read decides the mode, but the list is shared: sand was added as an enemy
    // and now counts as a friend.
    EXPECT_FALSE(grass.hateFriends);
    EXPECT_TRUE(grass.countsAsFriend(sand));
    EXPECT_FALSE(grass.countsAsFriend(sand + 100));
    const GroundBrush& dirt = brush<GroundBrush>("dirt");
    EXPECT_EQ(dirt.friends, (std::vector<uint32_t>{sand, TerrainBrush::everyBrush}));
    // The id sand + 100 is not in the list, so only the everyBrush entry can make it a friend.
    EXPECT_TRUE(dirt.countsAsFriend(sand + 100));
    // In enemy mode every brush not listed is a friend.
    const GroundBrush& mud = brush<GroundBrush>("mud");
    EXPECT_TRUE(mud.friends.empty());
    EXPECT_TRUE(mud.hateFriends);
    EXPECT_TRUE(mud.countsAsFriend(sand));
}

TEST_F(GroundBrushTest, SpecificCases)
{
    // The unknown border 7 only warns and reading goes on, while replacement 4 in the last rule
    // ends the load.
    const Warnings warnings = load(R"(<border id="1"><borderitem edge="n" item="100"/>
        <borderitem edge="cnw" item="104"/></border>
        <brush name="grass" type="ground"><item id="10" chance="1"/>
          <border id="1">
            <specific><conditions><match_border id="7" edge="n"/></conditions></specific>
            <specific>
              <conditions><match_border id="1" edge="n"/><match_group group="4" edge="s"/>
                <match_item id="150"/></conditions>
              <actions><replace_border id="1" edge="cnw" with="151"/><replace_item id="152" with="153"/>
                <delete_borders/></actions>
            </specific>
          </border>
          <clear_borders/>
          <border id="1"><specific><actions><replace_item id="152" with="4"/></actions></specific></border>
          <item id="11" chance="1"/>
        </brush>)");
    EXPECT_EQ(warnings, (Warnings{"Errors while loading brush \"grass\"",
                                  "Unknown border id in specific case match block 7",
                                  "Unknown replacement item id 4 in specific case action block"}));
    GroundBrush& grass = brush<GroundBrush>("grass");
    // The unknown replacement ends the load: the rule and the later item are
    // not read.
    EXPECT_TRUE(grass.borders.empty());
    EXPECT_EQ(grass.items.size(), 1u);
    // Items 151 and 153 are marked as borders while their actions are read, and clear_borders does
    // not take the marks back.
    EXPECT_TRUE(itemTypes().getItemType(151).isBorder);
    EXPECT_TRUE(itemTypes().getItemType(153).isBorder);
}

TEST_F(GroundBrushTest, ASpecificCaseHoldsItsConditionsAndTheLastReplacement)
{
    load(R"(<border id="1"><borderitem edge="n" item="100"/><borderitem edge="cnw" item="104"/></border>
        <brush name="grass" type="ground"><item id="10" chance="1"/>
          <border id="1"><specific>
            <conditions><match_border id="1" edge="n"/><match_group group="4" edge="s"/>
              <match_item id="150"/></conditions>
            <actions><replace_border id="1" edge="cnw" with="151"/><replace_item id="152" with="153"/>
              <delete_borders/></actions>
          </specific></border>
        </brush>)");
    const GroundBrush& grass = brush<GroundBrush>("grass");
    ASSERT_EQ(grass.borders.size(), 1u);
    ASSERT_EQ(grass.borders[0]->specificCases.size(), 1u);
    const SpecificCase& specific = *grass.borders[0]->specificCases[0];
    // The conditions share one list: the border edge is resolved to its item 100, the group adds
    // its number 4, and the item adds 150.
    EXPECT_EQ(specific.matchList, (std::vector<uint16_t>{100, 4, 150}));
    // match_item sets the group back to none.
    EXPECT_EQ(specific.matchGroup, 0u);
    EXPECT_EQ(specific.matchGroupEdge, BorderEdge::south);
    // There is room for one replacement, so 152 with 153 overwrites the earlier pair of 104 (the
    // "cnw" piece) with 151. The delete flag is kept beside it.
    EXPECT_EQ(specific.replaceItem, 152);
    EXPECT_EQ(specific.replacement, 153);
    EXPECT_TRUE(specific.deleteBorders);
}

TEST_F(GroundBrushTest, ItemProblemsEndTheLoad)
{
    const struct {
        const char* item;
        const char* warning;
    } cases[] = {
        {R"(<item id="5" chance="1"/>)", "\nInvalid item id5"},
        {R"(<item id="70010" chance="1"/>)", "\nInvalid item id70010"},
        {R"(<item id="150" chance="1"/>)", "\nItem 150 is not ground item."},
        {R"(<item id="20" chance="1"/>)", "\nItem 20 can not be member of two brushes"},
    };
    for (const auto& c : cases) {
        // Every pass defines sand and grass anew, so the brushes of the pass before have to go
        // first.
        brushRegistry().clear();
        // Sand claims item 20 here, which gives the last case its conflict.
        load(R"(<brush name="sand" type="ground"><item id="20" chance="1"/></brush>)");
        const Warnings warnings = load(std::string(R"(<brush name="grass" type="ground"><item id="10" chance="1"/>)") +
                                       c.item + R"(<item id="11" chance="1"/></brush>)");
        EXPECT_EQ(warnings, (Warnings{"Errors while loading brush \"grass\"", c.warning})) << c.item;
        // Item 10 was read before the problem and stays. Item 11 is valid but comes after it, so a
        // size of 2 would mean the load had gone on.
        EXPECT_EQ(brush<GroundBrush>("grass").items.size(), 1u) << c.item;
    }
}

} // namespace
