/*
 * Checks how material elements become registered brushes and border sets, and how the registry,
 * the item types and the returned warnings show the result. The tests feed XML text to load,
 * compare the warnings in order where they matter, then read back brushes, borders or item types.
 * State builds up across the load calls of one test, and the tests on extending, keeping and
 * reloading a brush depend on that.
 */
#include "brush_fixture.h"

#include "editing/border_set.h"
#include "editing/ground_brush.h"
#include "editing/item_brushes.h"
#include "model/item_type.h"
#include "model/item_type_table.h"

namespace {

using BrushRegistryTest = BrushTest;
using Warnings = std::vector<std::string>;

TEST_F(BrushRegistryTest, RefusedBrushElementsMakeNothing)
{
    const struct {
        const char* element;
        const char* warning;
    } cases[] = {
        {R"(<brush type="ground"><item id="10"/></brush>)", "Brush node without name."},
        {R"(<brush name="all" type="ground"/>)", "Using reserved brushname \"all\"."},
        {R"(<brush name="none" type="ground"/>)", "Using reserved brushname \"none\"."},
        {R"(<brush name="grass"/>)", "Couldn't read brush type"},
        {R"(<brush name="grass" type="lava"/>)", "Unknown brush type lava"},
    };
    for (const auto& c : cases) {
        // The cases share one registry that isn't cleared between them, so the check for emptiness
        // covers the earlier cases too.
        EXPECT_EQ(load(c.element), Warnings{c.warning}) << c.element;
        EXPECT_TRUE(brushRegistry().brushes().empty()) << c.element;
    }
}

TEST_F(BrushRegistryTest, ChildlessElementsRegisterOrKeepABrush)
{
    EXPECT_TRUE(load(R"(<brush name="grass" type="ground"/>)").empty());
    GroundBrush& grass = brush<GroundBrush>("grass");
    EXPECT_FALSE(grass.hasItems());
    // A childless element of a known name changes nothing, whatever its type.
    EXPECT_TRUE(load(R"(<brush name="grass" type="wall" z-order="7"/>)").empty());
    // The same address shows that the second element met the existing brush and didn't replace it;
    // neither its wall type nor its z-order of 7 took effect.
    EXPECT_EQ(&brush<GroundBrush>("grass"), &grass);
    EXPECT_EQ(grass.getZOrder(), 0);
    EXPECT_EQ(brushRegistry().brushes().size(), 1u);
}

TEST_F(BrushRegistryTest, ASecondElementExtendsTheFirstBrush)
{
    // The unknown type lava gives no trouble here because the name is already registered. Both
    // items end up in the one brush with chances 1 + 2 = 3, and the z-order stays 5 as the second
    // element gives none.
    load(R"(<brush name="grass" type="ground" z-order="5"><item id="10" chance="1"/></brush>
            <brush name="grass" type="lava"><item id="11" chance="2"/></brush>)");
    const GroundBrush& grass = brush<GroundBrush>("grass");
    EXPECT_EQ(grass.items.size(), 2u);
    EXPECT_EQ(grass.totalChance, 3);
    EXPECT_EQ(grass.getZOrder(), 5);
    EXPECT_EQ(brushRegistry().brushes().size(), 1u);
}

TEST_F(BrushRegistryTest, BrushWarningsComeUnderAHeading)
{
    const Warnings warnings = load(R"(<brush name="grass" type="ground">
        <optional/><friend name="moss"/><border id="42"/></brush>)");
    // The heading comes first, then the problems in the order of the children: an optional border
    // without an id, an unregistered friend, and a border id that has no set.
    EXPECT_EQ(warnings, (Warnings{"Errors while loading brush \"grass\"", "\nMissing tag id for border node",
                                  "Brush 'moss' is not defined.", "\nCould not find border id 42"}));
    // Registered all the same.
    EXPECT_NE(brushRegistry().getBrush("grass"), nullptr);
}

TEST_F(BrushRegistryTest, IdsGrowAcrossReloads)
{
    load(R"(<brush name="grass" type="ground"/><brush name="sand" type="ground"/>)");
    const uint32_t grass = brushRegistry().getBrush("grass")->getId();
    const uint32_t sand = brushRegistry().getBrush("sand")->getId();
    EXPECT_EQ(sand, grass + 1);
    brushRegistry().clear();
    EXPECT_EQ(brushRegistry().getBrush("grass"), nullptr);
    load(R"(<brush name="grass" type="ground"/>)");
    // Clearing doesn't restart the count: the reloaded grass gets an id above that of sand, so ids
    // given out before the clear aren't used again here.
    EXPECT_GT(brushRegistry().getBrush("grass")->getId(), sand);
}

TEST_F(BrushRegistryTest, ClearingCutsTheItemTypeLinks)
{
    load(R"(<brush name="grass" type="ground"><item id="10" chance="1"/></brush>)");
    const Item grassItem(10, 0);
    EXPECT_EQ(groundBrushOf(grassItem), &brush<GroundBrush>("grass"));
    brushRegistry().clear();
    EXPECT_EQ(groundBrushOf(grassItem), nullptr);
    // So the item can be claimed again by the next load.
    EXPECT_TRUE(load(R"(<brush name="grass" type="ground"><item id="10" chance="1"/></brush>)").empty());
}

TEST_F(BrushRegistryTest, BorderSets)
{
    // Edge n is listed twice in border 1, and the later item 103 takes the slot from 100. The
    // element called anything fills slot 11 just as a borderitem would, and the borderitem without
    // an item is passed over without a warning.
    const Warnings warnings = load(R"(
        <border id="1" group="3">
          <borderitem edge="n" item="100"/><borderitem edge="dsw" item="101"/>
          <anything edge="dse" item="102"/><borderitem edge="n" item="103"/>
          <borderitem edge="north" item="104"/><borderitem item="105"/><borderitem edge="e"/>
          <borderitem edge="e" item="5"/><borderitem edge="e" item="70000"/>
        </border>
        <border id="1"><borderitem edge="s" item="106"/></border>
        <border><borderitem edge="s" item="106"/></border>
        <border id="2" type="optional" group="4"><borderitem edge="w" item="100"/></border>
        <border id="3"/>)");
    EXPECT_EQ(warnings, (Warnings{"Invalid item ID 5 for border 1", "Invalid item ID 70000 for border 1",
                                  "Border ID 1 already exists", "Couldn't read border id node"}));
    const BorderSet* first = brushRegistry().getBorder(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->items[BorderEdge::north], 103u);
    EXPECT_EQ(first->items[12], 101u);
    EXPECT_EQ(first->items[11], 102u);
    // The second border 1 was refused as a whole, so its south item 106 didn't reach the first
    // set.
    EXPECT_EQ(first->items[BorderEdge::south], 0u);
    EXPECT_EQ(first->group, 3);
    EXPECT_FALSE(first->ground);

    // The first set that lists an item gives its alignment and group; an
    // optional set makes it optional for good.
    const ItemType& shared = itemTypes().getItemType(100);
    EXPECT_TRUE(shared.isBorder);
    EXPECT_TRUE(shared.alwaysOnTop);
    EXPECT_TRUE(shared.isOptionalBorder);
    // Item 100 lost the north slot to 103 but keeps what its first listing gave it: north and
    // group 3, not the west and group 4 of border 2.
    EXPECT_EQ(shared.borderAlignment, static_cast<int>(BorderEdge::north));
    EXPECT_EQ(shared.borderGroup, 3u);
    // Items without a recognised edge are marked but fill no slot.
    EXPECT_TRUE(itemTypes().getItemType(104).isBorder);
    EXPECT_EQ(itemTypes().getItemType(104).borderAlignment, 0);
    // Item 105 has no edge attribute at all, which skips the element, whereas the unrecognised
    // edge name of 104 still marks the item.
    EXPECT_FALSE(itemTypes().getItemType(105).isBorder);
    // A set without usable children is stored empty; item 70000 is not
    // taken for 70000 - 65536 = 4464.
    EXPECT_NE(brushRegistry().getBorder(3), nullptr);
    EXPECT_FALSE(itemTypes().getItemType(4464).isBorder);
}

} // namespace
