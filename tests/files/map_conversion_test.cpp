// Converting a map between client releases: which rules apply, how grounds
// and stacked items are replaced, and what is refused.
#include "files/map_conversion.h"
#include "files/conversion_table.h"
#include "model/container.h"
#include "model/map.h"
#include "model/tile.h"

#include "support/scoped_item_types.h"
#include "support/stack_ids.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Release ids.
constexpr uint32_t release740 = 1, release760 = 3, release800 = 7, release810 = 8, release840 = 12, release850 = 15,
                   release854Bad = 16, release854 = 17, release860 = 20;

// Registers its own item types and starts with an empty map, so a test depends only on the ids it
// names itself.
class MapConversionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Grounds of both sides of the 8.00 rules.
        for (uint16_t id : {103, 110, 295}) {
            // Without the ground group these ids would count as ordinary items and not fill a
            // tile's ground place.
            types.add(id).group = ItemGroup::Ground;
        }
    }

    Tile& tileWith(uint16_t ground, std::initializer_list<uint16_t> stack)
    {
        Tile& tile = *map.getOrCreateTile(100, 100, 7);
        tile.addItem(Item::create(ground));
        for (uint16_t id : stack) {
            // Pushed straight onto the stack, so that an id of a ground type, such as 110, can lie
            // among the items too.
            tile.items.push_back(Item::create(id));
        }
        return tile;
    }

    bool convert(MapVersion target, bool showProgress = false)
    {
        std::string error;
        // For tests that only care whether the conversion was accepted; the error text is dropped.
        return convert(target, error, showProgress);
    }
    bool convert(MapVersion target, std::string& error, bool showProgress = false)
    {
        return convertMapVersion(map, target, showProgress, error);
    }

    ScopedItemTypes types;
    Map map;
};

} // namespace

TEST(ConversionTables, HoldTheirRules)
{
    EXPECT_TRUE(makeEmptyConversionTable().empty());

    const ConversionTable from800 = makeConversionTable800To810();
    std::map<size_t, int> byLength;
    for (const auto& [oldId, newIds] : from800) {
        // Counts rules by how many new items they give. The three groups, 82, 541 and 111, add up
        // to the 734 rules.
        ++byLength[newIds.size()];
    }
    EXPECT_EQ(from800.size(), 734u);
    EXPECT_EQ(byLength, (std::map<size_t, int>{{1, 82}, {2, 541}, {3, 111}}));
    EXPECT_EQ(from800.begin()->first, 102);
    EXPECT_EQ(from800.rbegin()->first, 4759);
    EXPECT_EQ(from800.at(295), (std::vector<uint16_t>{103, 4597, 4542}));
    EXPECT_EQ(from800.at(763), (std::vector<uint16_t>{724, 4549, 4549}));
    EXPECT_EQ(from800.at(4439), std::vector<uint16_t>{919});

    const ConversionTable from854Bad = makeConversionTable854BadTo854();
    EXPECT_EQ(from854Bad.size(), 847u);
    // Some results are themselves old ids: 8112 gives 8368, which has a rule to 2696, and 1497
    // gives 10546, which has one to 10547. The table keeps them as separate single steps.
    const std::pair<uint16_t, uint16_t> samples[] = {{8368, 2696}, {1497, 10546}, {8112, 8368}, {102, 4526},
                                                     {10546, 10547}, {10983, 10984}, {10984, 10986},
                                                     {11101, 11104}, {11102, 11106}, {11388, 11394}};
    for (const auto& [oldId, newId] : samples) {
        EXPECT_EQ(from854Bad.at(oldId), std::vector<uint16_t>{newId}) << oldId;
    }
    EXPECT_EQ(from854Bad.count(11389), 0u);
}

TEST_F(MapConversionTest, TheReleasesChooseTheRules)
{
    struct Case {
        uint32_t from, to, otbm;
        bool accepted;
        uint16_t ground, item; // after the conversion
    };
    // Ground 110 has a rule from 8.00 on, item 8112 one from "8.54 (bad)".
    const Case cases[] = {
        {release840, release840, 3, true, 110, 8112},    // only the version is stored
        {release800, release840, 3, false, 110, 8112},   // OTBM 3 needs 8.50
        {release800, release850, 3, true, 103, 8112},
        {release760, release740, 1, true, 110, 8112},
        {release740, release860, 2, true, 103, 8112},
        {release854Bad, release860, 2, true, 110, 8368},
        {release854Bad, release854, 2, true, 110, 8368},
        {release854Bad, release850, 2, true, 110, 8112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        map.clear();
        Tile& tile = tileWith(110, {8112});
        // Cleared after the tile and version are set, so that a change seen below can come only
        // from the conversion.
        map.setVersion({2, c.from});
        map.clearChanged();
        std::string error;
        EXPECT_EQ(convert({c.otbm, c.to}, error), c.accepted);
        // A refused conversion must leave the version, the change mark and both items as they
        // were.
        const MapVersion expected = c.accepted ? MapVersion{c.otbm, c.to} : MapVersion{2, c.from};
        EXPECT_EQ(map.getVersion(), expected);
        EXPECT_EQ(map.hasChanged(), c.accepted);
        EXPECT_EQ(error, c.accepted ? ""
                                    : "The map was not converted: OTBM version 3 needs client release 8.50 or later.");
        // The reference was taken before the conversion, so this also relies on the tile being
        // changed in place.
        EXPECT_EQ(tile.ground->getId(), c.ground);
        EXPECT_EQ(tile.items.back()->getId(), c.item);
    }
    // Nothing to change: the map stays unchanged.
    map.clearChanged();
    // Converting to the version the map already has succeeds without doing anything.
    ASSERT_TRUE(convert(map.getVersion()));
    EXPECT_FALSE(map.hasChanged());
}

TEST_F(MapConversionTest, GroundsAndStackedItemsGiveWayToTheirNewItems)
{
    map.setVersion({1, release800});
    Tile& converted = tileWith(295, {5000, 110, 5001});
    converted.ground->setActionId(7);
    converted.ground->setUniqueId(9);
    converted.items[1]->setActionId(44);
    Tile& kept = *map.getOrCreateTile(101, 100, 7);
    // Put in place directly, because 5002 is not registered as a ground. It has no rule either and
    // has to come through with its text.
    kept.ground = Item::create(5002);
    kept.ground->setText("sign");
    kept.items.push_back(Item::create(102));
    ASSERT_TRUE(convert({2, release810}));

    // The later new items of a ground end below the earlier ones; the new
    // ground keeps the old one's ids.
    EXPECT_EQ(converted.ground->getId(), 103);
    EXPECT_EQ(converted.ground->getActionId(), 7);
    EXPECT_EQ(converted.ground->getUniqueId(), 9);
    // A stacked 110 is replaced in place, its first new item staying in the
    // stack with the old item's action id.
    EXPECT_EQ(stackIds(converted), (std::vector<uint16_t>{4542, 4597, 5000, 103, 4542, 5001}));
    EXPECT_EQ(converted.items[3]->getActionId(), 44);
    // The second new item of the stacked 110 gets nothing from the old one, not even an empty
    // attribute map.
    EXPECT_FALSE(converted.items[4]->hasAttributeMap());

    EXPECT_EQ(kept.ground->getId(), 5002);
    EXPECT_EQ(kept.ground->getText(), "sign");
    EXPECT_EQ(stackIds(kept), std::vector<uint16_t>{4526});
}

TEST_F(MapConversionTest, OneRuleAppliesToAPiece)
{
    map.setVersion({2, release854Bad});
    Tile& tile = tileWith(110, {8112, 1497});
    tile.items[0]->setUniqueId(3000);
    ASSERT_TRUE(convert({2, release854}));
    // 8112 becomes 8368, not 2696; a lone replacement keeps both ids.
    EXPECT_EQ(stackIds(tile), (std::vector<uint16_t>{8368, 10546}));
    EXPECT_EQ(tile.items[0]->getUniqueId(), 3000);
    // No id was ever set on the old 1497, yet its single replacement is expected to have an
    // attribute map as well.
    EXPECT_TRUE(tile.items[1]->hasAttributeMap());
}

TEST_F(MapConversionTest, AnEmptyMapOpensAndClosesTheLoadBar)
{
    // Has to be in place before the conversion starts, since it records the load bar calls.
    ScopedScriptedFrontEnd frontEnd;
    map.setVersion({1, release800});
    ASSERT_TRUE(convert({2, release860}, true));
    EXPECT_EQ(frontEnd->loadBarsOpened, 1);
    EXPECT_EQ(frontEnd->loadBarsClosed, 1);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(frontEnd->loadBarTexts.front().rfind("Converting map ...", 0), 0u);
    // With no tile to convert, no progress value is reported between opening and closing.
    EXPECT_TRUE(frontEnd->loadBarValues.empty());
}

TEST_F(MapConversionTest, ContainerContentsAreConvertedAtAnyDepth)
{
    constexpr uint16_t bag = 5100, oldChest = 4757, newChest = 5101;
    types.add(bag, ItemKind::Container).group = ItemGroup::Container;
    types.add(newChest, ItemKind::Container).group = ItemGroup::Container;
    // The old id is registered as a container so that the piece built from it below can hold
    // something.
    types.add(oldChest, ItemKind::Container).group = ItemGroup::Container;
    map.setVersion({1, release800});
    Tile& tile = tileWith(103, {});
    auto outer = std::make_unique<Container>(bag);
    auto inner = std::make_unique<Container>(bag);
    // Two levels deep: the 110 lies in a bag inside another bag, with the 4439 beside the inner
    // bag.
    inner->addItem(Item::create(110));
    outer->addItem(std::move(inner));
    outer->addItem(Item::create(4439));
    tile.items.push_back(std::move(outer));
    // 4757 becomes 4405, which is no container: what it held follows it.
    auto replaced = std::make_unique<Container>(oldChest);
    replaced->addItem(Item::create(102));
    tile.items.push_back(std::move(replaced));
    ASSERT_TRUE(convert({2, release810}));

    // The chest's 102 now lies on the tile right after the 4405, and has itself been converted to
    // 4526.
    ASSERT_EQ(stackIds(tile), (std::vector<uint16_t>{bag, 4405, 4526}));
    const auto& outerContents = static_cast<Container*>(tile.items[0])->getContents();
    ASSERT_EQ(outerContents.size(), 2u);
    EXPECT_EQ(outerContents[1]->getId(), 919);
    const auto& innerContents = static_cast<Container*>(outerContents[0].get())->getContents();
    // A rule with two new items makes the contents grow: the single 110 leaves 103 and 4542, in
    // that order, in the same bag.
    ASSERT_EQ(innerContents.size(), 2u);
    EXPECT_EQ(innerContents[0]->getId(), 103);
    EXPECT_EQ(innerContents[1]->getId(), 4542);
}

TEST_F(MapConversionTest, IdsStayOnRulesOfSeveralItems)
{
    map.setVersion({1, release800});
    // Ground 4422 becomes 918, no ground: the 918 carries the ids.
    types.add(4422).group = ItemGroup::Ground;
    Tile& tile = tileWith(4422, {110});
    tile.ground->setUniqueId(4000);
    tile.items[0]->setActionId(200);
    tile.items[0]->setUniqueId(4001);
    ASSERT_TRUE(convert({2, release810}));
    // No new item of the rule is a ground, so the tile is left without one and the 918 goes to the
    // bottom of the stack.
    EXPECT_EQ(tile.ground, nullptr);
    ASSERT_EQ(stackIds(tile), (std::vector<uint16_t>{918, 103, 4542}));
    EXPECT_EQ(tile.items[0]->getUniqueId(), 4000);
    // Of several new items, the first keeps the ids, and only the first.
    EXPECT_EQ(tile.items[1]->getActionId(), 200);
    EXPECT_EQ(tile.items[1]->getUniqueId(), 4001);
    EXPECT_FALSE(tile.items[2]->hasAttributeMap());
}
