// Tiles: stacking, merging, deep copies, the status flags, selection and the
// small queries and removals the brushes use.
#include "model/base_map.h"
#include "model/container.h"
#include "model/map.h"
#include "model/tile.h"

#include "support/scoped_item_types.h"
#include "support/stack_ids.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds tiles from a small private set of item types, runs one operation on them and compares the
// resulting ids, pointers and flags. The fixture registers the types, takes a cell from a map and
// creates a tile that it owns itself. Contents arrive through addItem, which picks each item's
// place from its type, or are pushed straight onto the stack when a test needs an exact order.
// Where a test changes items or creatures directly, it calls update before relying on the status
// flags. The closing ItemStack tests use the bare container without the fixture.
enum TestItem : uint16_t {
    grass = 100,
    stone = 101,      // blocking ground
    tableGround = 102,
    // The ids deliberately disagree with the orders: sorting by id would put 210 before 211, while
    // sorting by top order puts 211 first.
    topOrder1 = 211,
    topOrder2 = 210,
    topOrder2Again = 212,
    topOrder3 = 213,
    plain = 300,
    plainToo = 301,
    groundBorder = 302, // a border that stands for stone
    border = 303,
    meta = 304,
    table = 305,
    carpet = 306,
    optionalBorder = 307,
    wall = 308,
    blocking = 309,
    chest = 400,
};

class TileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Being in the ground group is what sends an item to the tile's ground slot instead of its
        // stack.
        for (uint16_t id : {grass, stone, tableGround}) {
            types.add(id).group = ItemGroup::Ground;
        }
        // The lookup result is dereferenced unchecked, so these lines have to follow the loop that
        // registers the ids.
        itemTypes().findItemType(stone)->unpassable = true;
        itemTypes().findItemType(tableGround)->isTable = true;
        // The first pair spells out its type so that the loop can deduce the list's element type;
        // the remaining braces convert to it. Two types share order 2, to test ties.
        for (auto [id, order] : {std::pair{topOrder1, 1}, {topOrder2, 2}, {topOrder2Again, 2}, {topOrder3, 3}}) {
            ItemType& type = types.add(id);
            type.alwaysOnTop = true;
            type.topOrder = order;
        }
        types.add(plain);
        types.add(plainToo);
        ItemType& standsForStone = types.add(groundBorder);
        standsForStone.isBorder = true;
        standsForStone.groundEquivalent = stone;
        types.add(border).isBorder = true;
        types.add(meta).isMetaItem = true;
        types.add(table).isTable = true;
        types.add(carpet).isCarpet = true;
        types.add(optionalBorder).isOptionalBorder = true;
        types.add(wall).isWall = true;
        types.add(blocking).unpassable = true;
        // The container kind makes items of this id real Container objects, which the casts in the
        // tests below depend on.
        types.add(chest, ItemKind::Container).group = ItemGroup::Container;
        cell = map.getOrCreateTileCell(100, 200, 7);
        tile = Tile::create(cell);
    }

    // Selects the item before any tile holds it, so that addItem sees the selection and can raise
    // the tile's flag. Selecting an item already on a tile leaves that flag alone.
    static std::unique_ptr<Item> make(uint16_t id, bool selected = false)
    {
        std::unique_ptr<Item> item = Item::create(id);
        if (selected) {
            item->select();
        }
        return item;
    }

    // Declared first and therefore destroyed last: the tile and the map go while the type
    // registrations still stand.
    ScopedItemTypes types;
    Map map;
    // Not owned here. The tile refers to it, and is destroyed before the map that handed it out.
    TileCell* cell = nullptr;
    std::unique_ptr<Tile> tile;
};

} // namespace

TEST_F(TileTest, AGroundReplacesTheGroundWithoutTouchingTheFlags)
{
    tile->addItem(make(grass));
    // The new ground comes in selected, yet the tile must not report a selection: for a ground,
    // addItem leaves the flags to a later update.
    tile->addItem(make(stone, true));
    ASSERT_NE(tile->ground, nullptr);
    EXPECT_EQ(tile->ground->getId(), stone);
    EXPECT_TRUE(tile->items.empty());
    EXPECT_FALSE(tile->isSelected());
    // A null item is ignored, so the size stays at 1, which is the ground alone.
    tile->addItem(nullptr);
    EXPECT_EQ(tile->size(), 1);
}

TEST_F(TileTest, AlwaysOnTopItemsKeepTheirSortedRunAtTheBottom)
{
    tile->addItem(make(plain));
    // With plain already there, the stack grows as 210; 211, 210; 211, 210, 212; then 213 after
    // them, with plain last throughout. An equal order goes above the earlier item, so 212 lands
    // after 210.
    for (uint16_t id : {topOrder2, topOrder1, topOrder2Again, topOrder3}) {
        tile->addItem(make(id));
    }
    tile->addItem(make(plainToo, true));
    EXPECT_EQ(stackIds(*tile),
              (std::vector<uint16_t>{topOrder1, topOrder2, topOrder2Again, topOrder3, plain, plainToo}));
    // A selected item raises the selection flag, and nothing else.
    EXPECT_EQ(tile->getStatusFlags(), TileStatusFlag::selected);
}

TEST_F(TileTest, AGroundEquivalentBorderReplacesTheGroundAndGoesToTheBottom)
{
    tile->addItem(make(grass));
    tile->addItem(make(topOrder1));
    tile->addItem(make(plain));
    // One call does two things: a new stone replaces the grass, and the border itself is put at
    // index 0, even below the always-on-top item.
    tile->addItem(make(groundBorder));
    ASSERT_NE(tile->ground, nullptr);
    EXPECT_EQ(tile->ground->getId(), stone);
    EXPECT_EQ(stackIds(*tile), (std::vector<uint16_t>{groundBorder, topOrder1, plain}));
}

TEST_F(TileTest, MergingCarriesEveryMapFlag)
{
    struct Case {
        uint16_t otherFlags;
        // An other house of 0 leaves the target's own id, so 3 stays 3; a nonzero one wins, so 3
        // merged with 8 becomes 8.
        uint32_t ownHouse, otherHouse;
        uint16_t expectedFlags;
        uint32_t expectedHouse;
    };
    // No combat, no logout and PvP zones are kept like the protection zone.
    for (const Case& c : {Case{0x1C, 0, 0, 0x1C, 0}, Case{0x01, 3, 0, 0x01, 3}, Case{0x11, 3, 8, 0x11, 8}}) {
        Tile target(cell);
        Tile other(cell);
        target.houseId = c.ownHouse;
        other.houseId = c.otherHouse;
        other.mapFlags = c.otherFlags;
        target.merge(other);
        EXPECT_EQ(target.mapFlags, c.expectedFlags);
        EXPECT_EQ(target.houseId, c.expectedHouse);
    }
}

TEST_F(TileTest, MergingMovesTheContentsOver)
{
    tile->addItem(make(grass));
    tile->addItem(make(plain));
    tile->creature = std::make_unique<Creature>("Rat");
    Tile other(cell);
    other.addItem(make(stone));
    other.addItem(make(plainToo));
    other.addItem(make(topOrder1));
    other.creature = std::make_unique<Creature>("Dragon");
    other.spawn = std::make_unique<Spawn>(4);
    // Merged items are placed by the same rules as added ones: plainToo goes on top, while
    // topOrder1 drops below the plain item that was already there. The other tile's ground and
    // creature replace this tile's.
    tile->merge(other);

    EXPECT_EQ(tile->ground->getId(), stone);
    EXPECT_EQ(stackIds(*tile), (std::vector<uint16_t>{topOrder1, plain, plainToo}));
    EXPECT_EQ(tile->creature->name, "Dragon");
    EXPECT_EQ(tile->spawn->radius, 4);
    // Ownership has moved, so the source is left without ground or items rather than with copies.
    EXPECT_EQ(other.size(), 0);
    EXPECT_EQ(other.ground, nullptr);

    // Source and target are the same tile here, and its contents must survive being both.
    tile->merge(*tile);
    EXPECT_EQ(stackIds(*tile), (std::vector<uint16_t>{topOrder1, plain, plainToo}));
}

TEST_F(TileTest, ADeepCopySharesNothing)
{
    tile->addItem(make(grass));
    tile->ground->setActionId(1200);
    tile->ground->setText("Welcome");
    auto outer = make(chest);
    auto inner = make(chest);
    // The cast is unchecked and holds because chest was registered with the container kind. Two
    // levels of nesting show that the copy descends all the way.
    static_cast<Container&>(*inner).addItem(make(plain));
    static_cast<Container&>(*outer).addItem(std::move(inner));
    tile->addItem(std::move(outer));
    tile->addItem(make(topOrder3, true));
    tile->spawn = std::make_unique<Spawn>(3);
    tile->spawn->select();
    tile->creature = std::make_unique<Creature>("Demon");
    tile->creature->spawnTime = 90;
    tile->houseId = 77;
    tile->mapFlags = TileMapFlag::noLogout;
    // Brings the flags in line with the contents, so that the comparison of status flags below has
    // real values to compare.
    tile->update();

    std::unique_ptr<Tile> copy = tile->deepCopy();
    const Tile& source = *tile;
    EXPECT_EQ(copy->cell, cell);
    EXPECT_EQ(copy->houseId, 77u);
    EXPECT_EQ(copy->mapFlags, source.mapFlags);
    EXPECT_EQ(copy->getStatusFlags(), source.getStatusFlags());
    ASSERT_NE(copy->ground, nullptr);
    EXPECT_NE(copy->ground.get(), source.ground.get());
    EXPECT_EQ(copy->ground->getActionId(), 1200);
    EXPECT_EQ(copy->ground->getText(), "Welcome");
    EXPECT_EQ(stackIds(*copy), stackIds(source));
    for (size_t index = 0; index < source.items.size(); ++index) {
        // The stack yields raw pointers, so this compares identity: equal ids above, but different
        // objects.
        EXPECT_NE(copy->items[index], source.items[index]);
        EXPECT_EQ(copy->items[index]->isSelected(), source.items[index]->isSelected());
    }
    ASSERT_TRUE(copy->spawn && copy->creature);
    EXPECT_EQ(copy->spawn->radius, 3);
    EXPECT_TRUE(copy->spawn->isSelected());
    EXPECT_EQ(copy->creature->name, "Demon");
    EXPECT_EQ(copy->creature->spawnTime, 90);

    // Destroys the source before the nested contents are read, so anything the copy still shared
    // with it would be gone. The source reference must not be used from here on.
    tile.reset();
    // The outer chest is at index 1 although it was added first, because the always-on-top item
    // sorted below it to index 0.
    const auto* outerCopy = dynamic_cast<const Container*>(copy->items[1]);
    ASSERT_NE(outerCopy, nullptr);
    ASSERT_EQ(outerCopy->getItemCount(), 1u);
    const auto* innerCopy = dynamic_cast<const Container*>(outerCopy->getContents()[0].get());
    ASSERT_NE(innerCopy, nullptr);
    ASSERT_EQ(innerCopy->getItemCount(), 1u);
    EXPECT_EQ(innerCopy->getContents()[0]->getId(), plain);
}

TEST_F(TileTest, StatusFlagsFollowTheContents)
{
    // A tile without a ground counts as blocking; adding grass below clears that.
    tile->update();
    EXPECT_EQ(tile->getStatusFlags(), TileStatusFlag::blocking);

    tile->addItem(make(grass));
    tile->update();
    EXPECT_EQ(tile->getStatusFlags(), 0);

    // Table, carpet and optional border never come from the ground.
    tile->addItem(make(tableGround));
    tile->update();
    EXPECT_EQ(tile->getStatusFlags(), 0);

    tile->addItem(make(table));
    tile->addItem(make(carpet));
    tile->addItem(make(optionalBorder));
    tile->update();
    EXPECT_EQ(tile->getStatusFlags(), TileStatusFlag::table | TileStatusFlag::carpet | TileStatusFlag::optionalBorder);

    // The last item is the optional border, so the unique flag here has to come from the stack;
    // the second tile below gets it from the ground.
    tile->items.back()->setUniqueId(5000);
    tile->addItem(make(blocking));
    tile->update();
    EXPECT_TRUE(tile->hasUniqueItem());
    EXPECT_TRUE(tile->isBlocking());

    Tile ground(cell);
    ground.addItem(make(stone));
    ground.ground->setUniqueId(9);
    // Nothing else on this tile is selected, so the selected flag in the result comes from the
    // creature alone.
    ground.creature = std::make_unique<Creature>("Rat");
    ground.creature->select();
    ground.update();
    EXPECT_EQ(ground.getStatusFlags(), TileStatusFlag::blocking | TileStatusFlag::unique | TileStatusFlag::selected);
}

TEST_F(TileTest, SelectingNeedsSomethingToSelect)
{
    // On an empty tile select has no effect, so no selection flag can be left on a tile with
    // nothing in it.
    tile->select();
    EXPECT_FALSE(tile->isSelected());
    // The cell's bookkeeping counts as something.
    map.waypoints().addWaypoint(std::make_unique<Waypoint>(Waypoint{"mark", Position()}));
    Waypoint& mark = *map.waypoints().getWaypoint("mark");
    // The waypoint starts elsewhere and is moved here, which the cell records. The tile itself is
    // still empty.
    map.waypoints().moveWaypoint(mark, tile->getPosition());
    tile->select();
    EXPECT_TRUE(tile->isSelected());
    tile->deselect();
    EXPECT_FALSE(tile->isSelected());
    // Takes the waypoint away again, so that the selection below rests on the tile's own contents.
    map.waypoints().moveWaypoint(mark, Position());

    tile->addItem(make(grass));
    tile->addItem(make(plain));
    tile->creature = std::make_unique<Creature>("Rat");
    tile->select();
    EXPECT_TRUE(tile->ground->isSelected());
    EXPECT_TRUE(tile->items[0]->isSelected());
    EXPECT_TRUE(tile->creature->isSelected());
    tile->deselect();
    EXPECT_FALSE(tile->items[0]->isSelected());
    EXPECT_FALSE(tile->creature->isSelected());
}

TEST_F(TileTest, SelectingTheGroundTakesTheBorderRunBelowTheFirstOtherItem)
{
    tile->addItem(make(grass));
    // Pushed directly, because this test depends on the exact order, including a border above the
    // plain item.
    tile->items.push_back(make(border));
    tile->items.push_back(make(border));
    tile->items.push_back(make(plain));
    tile->items.push_back(make(border));
    tile->selectGround();
    EXPECT_TRUE(tile->isSelected());
    EXPECT_TRUE(tile->ground->isSelected());
    // The run is the two borders at indices 0 and 1. The plain item at 2 ends it, so the border at
    // 3 stays unselected.
    const std::vector<bool> expected = {true, true, false, false};
    for (size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(tile->items[index]->isSelected(), expected[index]) << index;
    }
    tile->deselectGround();
    EXPECT_FALSE(tile->ground->isSelected());
    EXPECT_FALSE(tile->items[1]->isSelected());
    // The flags are left for the caller's update.
    EXPECT_TRUE(tile->isSelected());
}

TEST_F(TileTest, PoppingSelectedItemsNeedsTheSelectionFlag)
{
    tile->addItem(make(grass));
    tile->addItem(make(plain));
    // Selected behind the tile's back: its flag is still down, so both calls below return nothing
    // and the item stays.
    tile->items[0]->select();
    EXPECT_TRUE(tile->popSelectedItems().empty());
    EXPECT_TRUE(tile->getSelectedItems().empty());
    EXPECT_EQ(tile->items.size(), 1u);

    tile->ground->select();
    tile->addItem(make(plainToo));
    tile->addItem(make(meta, true));
    tile->creature = std::make_unique<Creature>("Rat");
    tile->creature->select();
    tile->update();
    // Three, not four: ground, plain and meta count, the selected creature is not an item, and
    // plainToo is unselected.
    EXPECT_EQ(tile->getSelectedItems().size(), 3u);
    std::vector<std::unique_ptr<Item>> popped = tile->popSelectedItems();
    ASSERT_EQ(popped.size(), 3u);
    // The ground comes first, then the stack from bottom to top. The caller now owns these items.
    EXPECT_EQ(popped[0]->getId(), grass);
    EXPECT_EQ(popped[1]->getId(), plain);
    EXPECT_EQ(popped[2]->getId(), meta);
    EXPECT_EQ(tile->ground, nullptr);
    EXPECT_EQ(stackIds(*tile), std::vector<uint16_t>{plainToo});
    // The creature stays selected, and so does its tile.
    EXPECT_TRUE(tile->isSelected());

    tile->creature->deselect();
    tile->addItem(make(plain, true));
    tile->update();
    ASSERT_EQ(tile->popSelectedItems().size(), 1u);
    // With no selected content left, popping lowers the flag itself; no update runs in between.
    EXPECT_FALSE(tile->isSelected());

    tile->spawn = std::make_unique<Spawn>(2);
    // A selected spawn holds the flag up after the pop just as the creature did.
    tile->spawn->select();
    tile->addItem(make(plain, true));
    tile->update();
    ASSERT_EQ(tile->popSelectedItems().size(), 1u);
    EXPECT_TRUE(tile->isSelected());
}

TEST_F(TileTest, TopItemsPassOverMetaItems)
{
    EXPECT_EQ(tile->getTopItem(), nullptr);
    tile->addItem(make(grass));
    tile->addItem(make(plain));
    tile->addItem(make(meta));
    // With a meta item on top the answer is the ground, not the plain item directly beneath the
    // meta item.
    EXPECT_EQ(tile->getTopItem(), tile->ground.get());

    tile->select();
    // Everything is selected here, the meta item included. This search skips it and carries on
    // down to plain, then to the ground once plain is deselected.
    EXPECT_EQ(tile->getTopSelectedItem(), tile->items[0]);
    tile->items[0]->deselect();
    EXPECT_EQ(tile->getTopSelectedItem(), tile->ground.get());
}

TEST_F(TileTest, RemovingBordersStopsAtTheFirstOtherItem)
{
    for (uint16_t id : {border, border, plain, border}) {
        tile->items.push_back(make(id));
    }
    // Removes the two borders at the bottom; the one above plain is out of reach.
    tile->removeBorders();
    EXPECT_EQ(stackIds(*tile), (std::vector<uint16_t>{plain, border}));
}

TEST_F(TileTest, BrushQueriesFindTheLowestItem)
{
    for (uint16_t id : {plain, wall, table, carpet, wall, table}) {
        tile->items.push_back(make(id));
    }
    EXPECT_EQ(tile->getWall(), tile->items[1]);
    EXPECT_EQ(tile->getTable(), tile->items[2]);
    EXPECT_EQ(tile->getCarpet(), tile->items[3]);
    // Unlike the query, which gives the lower wall, this takes both, at indices 1 and 4, and the
    // rest close up in order.
    tile->removeAllWalls();
    EXPECT_EQ(stackIds(*tile), (std::vector<uint16_t>{plain, table, carpet, table}));
    EXPECT_EQ(tile->getWall(), nullptr);
}

TEST_F(TileTest, TransformingAnItemKeepsItsPlace)
{
    tile->addItem(make(grass));
    tile->addItem(make(plain));
    tile->addItem(make(plainToo));
    tile->items[0]->setActionId(300);
    tile->items[0]->select();

    // A chest needs a Container object, so the item is replaced in its slot, not edited. Action id
    // and selection carry over. Continue with the returned pointer, not the one passed in.
    Item* changed = tile->transformItem(tile->items[0], chest);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(tile->items[0], changed);
    EXPECT_EQ(changed->getId(), chest);
    EXPECT_NE(dynamic_cast<Container*>(changed), nullptr);
    EXPECT_EQ(changed->getActionId(), 300);
    EXPECT_TRUE(changed->isSelected());
    EXPECT_EQ(stackIds(*tile), (std::vector<uint16_t>{chest, plainToo}));

    Item* newGround = tile->transformItem(tile->ground.get(), stone);
    EXPECT_EQ(tile->ground.get(), newGround);
    EXPECT_EQ(newGround->getId(), stone);

    std::unique_ptr<Item> stranger = make(plain);
    // An item that is not on this tile yields null and is left as it was.
    EXPECT_EQ(tile->transformItem(stranger.get(), chest), nullptr);
    EXPECT_EQ(stranger->getId(), plain);
    EXPECT_EQ(tile->transformItem(nullptr, chest), nullptr);
}

TEST_F(TileTest, MinimapColourOfTheHighestColouredItemElseTheGround)
{
    // Writes to the shared type table, which is why the loop at the end sets the colours back to
    // 0.
    const auto colour = [](uint16_t id, uint8_t minimapColour) {
        itemTypes().findItemType(id)->minimapColour = minimapColour;
    };
    colour(grass, 24);
    colour(plain, 186);
    colour(plainToo, 0);
    EXPECT_EQ(tile->getMinimapColour(), 0);
    tile->addItem(make(grass));
    tile->addItem(make(plainToo));
    // A colour of 0 means the item is passed over, so the answer falls through plainToo to the
    // ground's 24.
    EXPECT_EQ(tile->getMinimapColour(), 24);
    // Placed below plainToo, which is again passed over, so the search reaches 186 before the
    // ground.
    tile->items.insert(0, make(plain));
    EXPECT_EQ(tile->getMinimapColour(), 186);
    for (uint16_t id : {grass, plain, plainToo}) {
        colour(id, 0);
    }
}

TEST_F(TileTest, PropertiesOfTheGroundOrAnyItem)
{
    tile->addItem(make(grass));
    tile->addItem(make(plain));
    EXPECT_FALSE(tile->hasProperty(0));
    tile->addItem(make(blocking));
    // The types for which property 0 holds here are those marked unpassable: blocking in the
    // stack, stone as a ground.
    EXPECT_TRUE(tile->hasProperty(0));
    Tile stoneTile(cell);
    stoneTile.addItem(make(stone));
    EXPECT_TRUE(stoneTile.hasProperty(0));
}

TEST(ItemStack, GrowsPastItsInlineItemAndKeepsOrder)
{
    ItemStack stack;
    for (uint16_t id = 1; id <= 9; ++id) {
        // Odd ids go to the end and even ones to the front: 1; 2 1; 2 1 3; 4 2 1 3; and so on.
        // Both ends are thus exercised while the storage grows.
        stack.insert(id % 2 ? stack.size() : 0, std::make_unique<Item>(id, 1));
    }
    std::vector<uint16_t> ids;
    for (const Item* item : stack) {
        ids.push_back(item->getId());
    }
    EXPECT_EQ(ids, (std::vector<uint16_t>{8, 6, 4, 2, 1, 3, 5, 7, 9}));
    // Hands ownership to the caller and closes the gap. Index 4 is the middle of nine, so 1 comes
    // out.
    std::unique_ptr<Item> taken = stack.take(4);
    EXPECT_EQ(taken->getId(), 1);
    EXPECT_EQ(stack.size(), 8u);
    // An absent item is reported as the size, one past the last valid index, here 8.
    EXPECT_EQ(stack.indexOf(taken.get()), stack.size());
    EXPECT_EQ(stack.indexOf(stack[7]), 7u);
    stack.clear();
    EXPECT_TRUE(stack.empty());
    // Emptied, it takes items again, the first in the same place as before.
    stack.push_back(std::make_unique<Item>(20, 1));
    stack.insert(0, std::make_unique<Item>(21, 1));
    EXPECT_EQ(stack.front()->getId(), 21);
    EXPECT_EQ(stack.back()->getId(), 20);
    // Returns the item that was displaced, so the caller decides its fate.
    EXPECT_EQ(stack.replace(1, std::make_unique<Item>(22, 1))->getId(), 20);
    EXPECT_EQ(stack.take(0)->getId(), 21);
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.front()->getId(), 22);
}

TEST(ItemStack, ASingleItemComesAndGoes)
{
    ItemStack stack;
    EXPECT_EQ(stack.begin(), stack.end());
    stack.insert(0, std::make_unique<Item>(5, 1));
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.back()->getId(), 5);
    // Replaces and then takes the sole item, so the stack passes from one item to none without
    // ever holding two.
    EXPECT_EQ(stack.replace(0, std::make_unique<Item>(6, 1))->getId(), 5);
    EXPECT_EQ(stack.take(0)->getId(), 6);
    EXPECT_TRUE(stack.empty());
    stack.push_back(std::make_unique<Item>(7, 1));
    EXPECT_EQ(stack.indexOf(stack.front()), 0u);
}
