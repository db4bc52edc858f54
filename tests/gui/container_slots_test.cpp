// The slots of a container's contents: the item each shows, the popup
// menu's entries, and additions at a slot and removals that go straight
// into the container.
#include "gui/core/container_slots.h"

#include "model/container.h"
#include "model/item.h"
#include "support/scoped_item_types.h"

#include <gtest/gtest.h>

namespace {

// Fills a small bag through addItemToContainer, empties it through removeItem, and reads the
// result back slot by slot as a list of ids. The fixture registers three item types and makes one
// bag, which the tests change step by step, so the expectations within a test depend on the order
// of its lines. The menu test needs no bag: it passes the two facts, filled slot and full
// container, as flags.
constexpr uint16_t BAG = 200;
constexpr uint16_t COIN = 201;
constexpr uint16_t STONE = 202;

class ContainerSlots : public ::testing::Test {
protected:
    ContainerSlots()
    {
        // Three slots, numbered 0 to 2, so the third addition fills the bag.
        types.add(BAG, ItemKind::Container).volume = 3;
        types.add(COIN).stackable = true;
        types.add(STONE);
        bagOwner = Item::create(BAG);
        // The cast gives null if the created item is no Container, which is why the tests assert
        // on bag before using it. bagOwner keeps the ownership.
        bag = dynamic_cast<Container*>(bagOwner.get());
    }

    // Walks the bag's volume, not its item count, and writes 0 for a slot without an item: one
    // stone gives {STONE, 0, 0}.
    std::vector<uint16_t> ids() const
    {
        std::vector<uint16_t> result;
        for (int slot = 0; slot < bag->getVolume(); ++slot) {
            const Item* item = containerSlotItem(*bag, slot);
            result.push_back(item ? item->getId() : 0);
        }
        return result;
    }

    // Declared before bagOwner, hence destroyed after it: the item types outlive the bag made from
    // them.
    ScopedItemTypes types;
    std::unique_ptr<Item> bagOwner;
    Container* bag = nullptr;
};

// Appends the flags to the caller's vector without clearing it, so a caller that reuses the vector
// clears it between calls.
std::vector<int> menuIds(bool hasItem, bool full, std::vector<bool>* enabled = nullptr)
{
    std::vector<int> result;
    for (const ContainerSlotMenuEntry& entry : containerSlotMenu(hasItem, full)) {
        result.push_back(entry.id);
        if (enabled) {
            enabled->push_back(entry.enabled);
        }
    }
    return result;
}

} // namespace

TEST_F(ContainerSlots, AnAdditionGoesBeforeTheSlotsItemOrAtTheEnd)
{
    ASSERT_NE(bag, nullptr);
    // Slot 2 of an empty bag: the stone lands in slot 0, as no gaps are left.
    EXPECT_TRUE(addItemToContainer(*bag, 2, STONE));
    EXPECT_EQ(ids(), (std::vector<uint16_t>{STONE, 0, 0}));
    EXPECT_TRUE(addItemToContainer(*bag, 0, COIN));
    EXPECT_EQ(ids(), (std::vector<uint16_t>{COIN, STONE, 0}));
    // The default subtype of the type: a count of 1.
    EXPECT_EQ(containerSlotItem(*bag, 0)->getCount(), 1);
    // Two of three slots are taken here, so the refusal comes from the id 0, not from a lack of
    // room.
    EXPECT_FALSE(addItemToContainer(*bag, 1, 0));
    EXPECT_TRUE(addItemToContainer(*bag, 1, STONE));
    EXPECT_EQ(ids(), (std::vector<uint16_t>{COIN, STONE, STONE}));
    EXPECT_TRUE(containerIsFull(*bag));
    EXPECT_FALSE(addItemToContainer(*bag, 3, COIN));
    EXPECT_EQ(containerSlotItem(*bag, 3), nullptr);
}

TEST_F(ContainerSlots, ARemovalTakesThatVeryItemAndTheRestMoveLeft)
{
    ASSERT_NE(bag, nullptr);
    for (const uint16_t id : {STONE, COIN, STONE}) {
        ASSERT_TRUE(addItemToContainer(*bag, 3, id));
    }
    // Both stones have the same id, so the pointer decides which goes. Taking the first one
    // instead would leave {COIN, STONE, 0}.
    Item* lastStone = containerSlotItem(*bag, 2);
    EXPECT_TRUE(bag->removeItem(lastStone));
    EXPECT_EQ(ids(), (std::vector<uint16_t>{STONE, COIN, 0}));
    EXPECT_TRUE(bag->removeItem(containerSlotItem(*bag, 0)));
    EXPECT_EQ(ids(), (std::vector<uint16_t>{COIN, 0, 0}));
    // An item the container does not hold.
    EXPECT_FALSE(bag->removeItem(bagOwner.get()));
}

TEST(ContainerSlotMenu, AFilledSlotOffersEditAddRemoveAndAFullContainerNoAddition)
{
    using namespace ContainerSlotId;
    std::vector<bool> enabled;
    EXPECT_EQ(menuIds(true, false, &enabled), (std::vector<int>{EDIT_ITEM, ADD_ITEM, REMOVE_ITEM}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true}));
    enabled.clear();
    EXPECT_EQ(menuIds(true, true, &enabled), (std::vector<int>{EDIT_ITEM, ADD_ITEM, REMOVE_ITEM}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(menuIds(false, false), std::vector<int>{ADD_ITEM});
    const std::vector<ContainerSlotMenuEntry> empty = containerSlotMenu(false, true);
    EXPECT_EQ(empty[0].label, "&Add Item");
    EXPECT_EQ(empty[0].help, "Add a newd item to the container");
    EXPECT_FALSE(empty[0].enabled);
}
