/*
 * Checks how the item type table answers for ids without a type, how its slots grow and what clear
 * leaves in place, and then which name belongs to each fluid subtype.
 */
#include "model/fluid_names.h"
#include "model/item_type_table.h"

#include <gtest/gtest.h>

TEST(ItemTypeTable, AnIdWithoutATypeAnswersTheOneSharedDefault)
{
    ItemTypeTable table;
    EXPECT_EQ(table.size(), 7u);
    const ItemType& beyond = table.getItemType(60000);
    // Id 3 has a slot but no type, and 60000 lies past the last slot. Both answer with the same
    // object, so callers always get a usable reference; findItemType is the call that reports the
    // gap, with null.
    EXPECT_EQ(&beyond, &table.getItemType(3));
    EXPECT_EQ(beyond.id, 0);
    EXPECT_TRUE(beyond.moveable);
    EXPECT_FALSE(beyond.unpassable);
    EXPECT_EQ(beyond.name, "");
    EXPECT_EQ(table.findItemType(3), nullptr);

    // grow returns the slot for the id, which is filled by assignment.
    table.grow(3) = std::make_unique<ItemType>();
    EXPECT_TRUE(table.typeExists(3));
    EXPECT_NE(&table.getItemType(3), &beyond);
    table.clear();
    EXPECT_FALSE(table.typeExists(3));
    EXPECT_EQ(&table.getItemType(3), &beyond);
}

TEST(ItemTypeTable, GrowsInStepsOfSixHundredAndClearKeepsTheSlots)
{
    ItemTypeTable table;
    table.grow(6);
    EXPECT_EQ(table.size(), 7u);
    table.grow(7);
    EXPECT_EQ(table.size(), 607u);
    // A new table has 7 slots, for ids 0 to 6. From 607, three steps of 600 are needed before id
    // 2000 fits: 1207, 1807, 2407.
    table.grow(2000) = std::make_unique<ItemType>();
    EXPECT_EQ(table.size(), 2407u);
    table.majorVersion = 3;
    table.maxItemId = 2000;
    table.clear();
    EXPECT_EQ(table.size(), 2407u);
    EXPECT_EQ(table.majorVersion, 3u);
    EXPECT_EQ(table.maxItemId, 2000);
    // The largest 16-bit id needs 65536 slots, so the size must not be kept in 16 bits.
    table.grow(65535);
    EXPECT_GT(table.size(), 65535u);
}

TEST(FluidNames, NamedAndUnnamedSubtypes)
{
    const std::pair<uint16_t, const char*> cases[] = {
        {0, "None"},      {1, "Water"},        {2, "Blood"},       {3, "Beer"},      {4, "Slime"},
        {5, "Lemonade"},  {6, "Milk"},         {7, "Manafluid"},   {8, "Unknown"},   {9, "Water"},
        {10, "Lifefluid"}, {11, "Oil"},        {12, "Slime"},      {13, "Urine"},    {14, "Coconut Milk"},
        {15, "Wine"},     {16, "Unknown"},     {17, "Unknown"},    {18, "Unknown"},  {19, "Mud"},
        {20, "Unknown"},  {21, "Fruit Juice"}, {22, "Unknown"},    {23, "Unknown"},  {24, "Unknown"},
        {25, "Unknown"},  {26, "Lava"},        {27, "Rum"},        {28, "Swamp"},    {29, "Unknown"},
        {65535, "Unknown"},
    };
    for (const auto& [subtype, name] : cases) {
        EXPECT_EQ(getFluidName(subtype), name) << subtype;
    }
}
