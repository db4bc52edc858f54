// The link from item ids to their brushes, which the editing layer keeps
// apart from the item types.
#include "editing/item_brushes.h"

#include "editing/carpet_brush.h"
#include "editing/ground_brush.h"
#include "editing/table_brush.h"
#include "editing/wall_brush.h"
#include "model/base_map.h"
#include "model/item.h"
#include "model/tile.h"
#include "support/scoped_item_types.h"
#include "support/stack_ids.h"

#include <gtest/gtest.h>

namespace {

class ItemBrushesTest : public testing::Test {
protected:
    // The links are put back here because the brushes they point to are locals of the test bodies
    // and are gone by now. The body runs before the members are destroyed, so the saved copy is
    // still there to assign from.
    ~ItemBrushesTest() override { itemBrushes() = savedLinks; }

    // Sets both halves of the link: without isWall on the type, the wall brush would be in the
    // table but no item would answer it.
    ItemType& wallType(uint16_t id, WallBrush& brush)
    {
        ItemType& type = types.add(id);
        type.isWall = true;
        itemBrushes().rolesOf(id).wall = &brush;
        return type;
    }

    ScopedItemTypes types;
    const ItemBrushTable savedLinks = itemBrushes();
};

TEST_F(ItemBrushesTest, AnItemAnswersTheBrushOfARoleOnlyWhileItsTypePlaysIt)
{
    GroundBrush ground;
    WallBrush wall;
    TableBrush table;
    CarpetBrush carpet;
    ItemType& type = types.add(7);
    ItemBrushRoles& roles = itemBrushes().rolesOf(7);
    roles.ground = &ground;
    roles.wall = &wall;
    roles.table = &table;
    roles.carpet = &carpet;
    const Item item(7, 0);
    // All four links are in place, but the fresh type has no group or role flag yet, so each
    // lookup answers null.
    EXPECT_EQ(groundBrushOf(item), nullptr);
    EXPECT_EQ(wallBrushOf(item), nullptr);
    EXPECT_EQ(tableBrushOf(item), nullptr);
    EXPECT_EQ(carpetBrushOf(item), nullptr);
    type.group = ItemGroup::Ground;
    type.isWall = type.isTable = type.isCarpet = true;
    EXPECT_EQ(groundBrushOf(item), &ground);
    EXPECT_EQ(wallBrushOf(item), &wall);
    EXPECT_EQ(tableBrushOf(item), &table);
    EXPECT_EQ(carpetBrushOf(item), &carpet);
    // An id no brush claimed has none, and asking makes no entry.
    types.add(9000);
    EXPECT_EQ(rawBrushOf(Item(9000, 0)), nullptr);
    EXPECT_EQ(itemBrushes().find(9000), nullptr);
}

TEST_F(ItemBrushesTest, WallsAreRemovedByTheirBrush)
{
    WallBrush stone;
    WallBrush wood;
    wallType(20, stone);
    wallType(21, wood);
    // 22 is a wall that no brush claims and 30 is no wall, so both have to outlast each removal
    // below.
    types.add(22).isWall = true;
    types.add(30);
    BaseMap map;
    Tile& tile = *map.getOrCreateTile(1, 1, 7);
    for (const uint16_t id : {uint16_t(30), uint16_t(20), uint16_t(21), uint16_t(22), uint16_t(20)}) {
        tile.items.push_back(Item::create(id));
    }
    // No wall belongs to no brush.
    removeWallsOf(tile, nullptr);
    EXPECT_EQ(stackIds(tile), (std::vector<uint16_t>{30, 20, 21, 22, 20}));
    removeWallsOf(tile, &stone);
    EXPECT_EQ(stackIds(tile), (std::vector<uint16_t>{30, 21, 22}));
    Tile& other = *map.getOrCreateTile(2, 1, 7);
    other.items.push_back(Item::create(21));
    // The brush to remove comes from the wall on the second tile: 21 there belongs to wood, so 21
    // goes from the first tile.
    removeWallsOfTile(tile, other);
    EXPECT_EQ(stackIds(tile), (std::vector<uint16_t>{30, 22}));
}

} // namespace
