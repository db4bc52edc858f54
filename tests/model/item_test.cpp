/*
 * Checks how items are created, copied, queried, weighed, rotated and read from XML. The fixture
 * registers a handful of item types under fixed ids; the tests build items from those ids and read
 * the results back through the item. An item's answers come from its id, the type registered for
 * that id and its own stored fields, so several tests add or fill types before they build the
 * item. Cloning gets the closest look: depth, class, field values and very deep nesting.
 */
#include "model/container.h"
#include "model/depot.h"
#include "model/door.h"
#include "model/item.h"
#include "model/teleport.h"

#include "support/scoped_item_types.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

namespace {

// UNKNOWN is never registered, so it stands for an id without a type. The enum is unscoped so that
// its values convert to uint16_t arguments without a cast.
enum : uint16_t {
    PLAIN = 100,
    STACKABLE = 101,
    FLUID = 102,
    SPLASH = 103,
    CHARGED = 104,
    DEPOT = 110,
    CONTAINER = 111,
    TELEPORT = 112,
    DOOR = 113,
    CHARGED_CONTAINER = 114,
    UNKNOWN = 999,
};

// GoogleTest constructs a new fixture object for every test, so the registrations in the
// constructor run again before each test body.
class ItemTest : public ::testing::Test {
protected:
    ItemTest()
    {
        types.add(PLAIN);
        types.add(STACKABLE).stackable = true;
        types.add(FLUID).group = ItemGroup::Fluid;
        types.add(SPLASH).group = ItemGroup::Splash;
        // An item of this type stores 50 when it is created without a particular subtype.
        types.add(CHARGED).charges = 50;
        types.add(DEPOT, ItemKind::Depot);
        types.add(CONTAINER, ItemKind::Container);
        types.add(TELEPORT, ItemKind::Teleport);
        types.add(DOOR, ItemKind::Door);
        // A container whose type also has charges. It ends up with a stored subtype of 0 where the
        // ordinary container gets 1, so the subtype test needs both.
        types.add(CHARGED_CONTAINER, ItemKind::Container).charges = 3;
    }

    ScopedItemTypes types;
};

// The cast also accepts classes derived from T, so it can't prove that an item is a plain Item;
// the tests compare typeid for that. A null item gives false, because a dynamic_cast of a null
// pointer is null.
template <typename T>
bool isA(const std::unique_ptr<Item>& item)
{
    return dynamic_cast<const T*>(item.get()) != nullptr;
}

} // namespace

TEST_F(ItemTest, FactoryPicksTheClassByItemKind)
{
    // Id 0 yields no item at all, whatever subtype is asked for. An unregistered id such as
    // UNKNOWN differs: it still yields an item, as the loop below checks.
    EXPECT_EQ(Item::create(0, 5), nullptr);
    EXPECT_TRUE(isA<Depot>(Item::create(DEPOT)));
    EXPECT_TRUE(isA<Container>(Item::create(CONTAINER)));
    EXPECT_TRUE(isA<Teleport>(Item::create(TELEPORT)));
    EXPECT_TRUE(isA<Door>(Item::create(DOOR)));
    for (uint16_t plain : {PLAIN, STACKABLE, UNKNOWN}) {
        auto item = Item::create(plain);
        ASSERT_NE(item, nullptr);
        // Dereferencing inside typeid gives the class of the object itself, so a subclass would
        // fail here. The null check above has to come first, since typeid of a dereferenced null
        // pointer throws.
        EXPECT_EQ(typeid(*item), typeid(Item)) << plain;
    }
}

TEST_F(ItemTest, SubtypeByTypeAndRequest)
{
    // One request to the factory: the subtype passed in and the one the new item must hold.
    struct Case {
        uint16_t id;
        uint16_t asked;
        uint16_t stored;
    };
    // DEFAULT_SUBTYPE means that no subtype was asked for, and the type then decides: 1 for a
    // stack, 0 for a fluid, 1 for a splash and 50 for the charged type. A container ignores the 5
    // it is given.
    const Case cases[] = {
        {UNKNOWN, 7, 1},          // no type: always 1
        {PLAIN, 7, 1},            // no subtype: 1
        {STACKABLE, 7, 7},        // kept
        {STACKABLE, Item::DEFAULT_SUBTYPE, 1},
        {FLUID, Item::DEFAULT_SUBTYPE, 0},
        {SPLASH, Item::DEFAULT_SUBTYPE, 1},
        {CHARGED, Item::DEFAULT_SUBTYPE, 50},
        {CONTAINER, 5, 1},        // the subclasses take no subtype
        {CHARGED_CONTAINER, 5, 0},
    };
    for (const Case& c : cases) {
        auto item = Item::create(c.id, c.asked);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getStoredSubtype(), c.stored) << c.id << " asked " << c.asked;
    }
    // The stored and the reported subtype differ for a type without one: this item stores 1,
    // reports subtype 0 and counts as 1. For a stack of 7 all three agree.
    auto plain = Item::create(PLAIN, 7);
    EXPECT_EQ(plain->getSubtype(), 0);
    EXPECT_EQ(plain->getCount(), 1);
    auto stack = Item::create(STACKABLE, 7);
    EXPECT_EQ(stack->getSubtype(), 7);
    EXPECT_EQ(stack->getCount(), 7);
}

TEST_F(ItemTest, CloneIsADeepCopy)
{
    auto outer = std::make_unique<Container>(CONTAINER);
    auto inner = std::make_unique<Container>(CONTAINER);
    auto leaf = Item::create(STACKABLE, 9);
    // The text and the count of 9 sit two levels down, so a copy that stopped at the first level
    // or dropped the attributes of a nested item would fail the checks at the end.
    leaf->setText("inside");
    inner->addItem(std::move(leaf));
    outer->addItem(std::move(inner));
    outer->setActionId(77);
    outer->select();

    std::unique_ptr<Item> copy = outer->clone();
    // This address is only compared later and never followed, because the reset below destroys the
    // leaf. The clone is made before that, so both leaves exist at the same time and can't share
    // an address.
    const Item* sourceLeaf = dynamic_cast<Container&>(*outer->getContents()[0]).getContents()[0].get();
    // The source goes before the copy is examined, so a child still owned by the source could not
    // pass as part of the copy.
    outer.reset();

    auto* copyOuter = dynamic_cast<Container*>(copy.get());
    ASSERT_NE(copyOuter, nullptr);
    // The selection is part of the copied state, along with the action id.
    EXPECT_TRUE(copyOuter->isSelected());
    EXPECT_EQ(copyOuter->getActionId(), 77);
    ASSERT_EQ(copyOuter->getItemCount(), 1u);
    auto* copyInner = dynamic_cast<Container*>(copyOuter->getContents()[0].get());
    ASSERT_NE(copyInner, nullptr);
    ASSERT_EQ(copyInner->getItemCount(), 1u);
    const Item& copyLeaf = *copyInner->getContents()[0];
    EXPECT_NE(&copyLeaf, sourceLeaf);
    EXPECT_EQ(copyLeaf.getId(), STACKABLE);
    EXPECT_EQ(copyLeaf.getStoredSubtype(), 9);
    EXPECT_EQ(copyLeaf.getText(), "inside");
}

TEST_F(ItemTest, CloneKeepsTheFieldsOfItsClass)
{
    Depot depot(DEPOT);
    depot.setDepotId(4);
    Door door(DOOR);
    door.setDoorId(9);
    Teleport teleport(TELEPORT);
    teleport.setDestination(100, 200, 7);

    EXPECT_EQ(dynamic_cast<Depot&>(*depot.clone()).getDepotId(), 4);
    EXPECT_EQ(dynamic_cast<Door&>(*door.clone()).getDoorId(), 9);
    // The copy is held in a variable because the reference below is used in several statements. In
    // the one-line checks above, the temporary lives until the end of its expression, which is
    // long enough.
    const std::unique_ptr<Item> copy = teleport.clone();
    auto& destination = dynamic_cast<Teleport&>(*copy);
    EXPECT_EQ(destination.getDestinationX(), 100);
    EXPECT_EQ(destination.getDestinationY(), 200);
    EXPECT_EQ(destination.getDestinationZ(), 7);

    Item plain(PLAIN, 1);
    // Cloning an item without attributes must not create an empty attribute map for the copy.
    EXPECT_FALSE(plain.clone()->hasAttributeMap());
    EXPECT_EQ(plain.clone()->getAttributeMap(), nullptr);

    // The largest count is copied as it is, not taken for the type's default.
    Item fullCharges(CHARGED, 1);
    // The value is set afterwards because the factory reads it as a request for the default, 50
    // for this type and 1 for the stack below. A clone that passed its subtype through that rule
    // would lose the real value.
    fullCharges.setSubtype(Item::DEFAULT_SUBTYPE);
    EXPECT_EQ(fullCharges.clone()->getStoredSubtype(), Item::DEFAULT_SUBTYPE);
    Item fullStack(STACKABLE, 1);
    fullStack.setSubtype(Item::DEFAULT_SUBTYPE);
    EXPECT_EQ(fullStack.clone()->getStoredSubtype(), Item::DEFAULT_SUBTYPE);
}

// An item whose id was changed to one of another kind is cloned into the
// class of its new type; a field the new class lacks is left behind, and one
// it has starts at its default.
TEST_F(ItemTest, CloneIntoAnotherClassCopiesOnlyFieldsItHas)
{
    Depot depot(DEPOT);
    depot.setDepotId(200);
    depot.setUniqueId(3000);
    // Only the id changes; the object is still a Depot in C++. The clone is chosen by the id, so
    // it is a Door. The depot id of 200 must not turn up as the door id, while the unique id,
    // which both classes have, is carried over.
    depot.setId(DOOR);
    std::unique_ptr<Item> asDoor = depot.clone();
    ASSERT_TRUE(isA<Door>(asDoor));
    EXPECT_EQ(dynamic_cast<Door&>(*asDoor).getDoorId(), 0);
    EXPECT_EQ(asDoor->getUniqueId(), 3000);

    Teleport teleport(TELEPORT);
    teleport.setDestination(1000, 1000, 7);
    // The new type has no special kind, so the clone is a plain Item and has no destination to
    // fill.
    teleport.setId(PLAIN);
    std::unique_ptr<Item> asPlain = teleport.clone();
    EXPECT_EQ(typeid(*asPlain), typeid(Item));

    Container container(CONTAINER);
    container.addItem(Item::create(PLAIN));
    // The new class has a depot id that the source never had, so it starts at 0.
    container.setId(DEPOT);
    std::unique_ptr<Item> asDepot = container.clone();
    ASSERT_TRUE(isA<Depot>(asDepot));
    EXPECT_EQ(dynamic_cast<Depot&>(*asDepot).getDepotId(), 0);

    Door door(DOOR);
    door.setDoorId(5);
    door.setId(CONTAINER);
    std::unique_ptr<Item> asContainer = door.clone();
    ASSERT_TRUE(isA<Container>(asContainer));
    EXPECT_EQ(dynamic_cast<Container&>(*asContainer).getItemCount(), 0u);
}

// Containers nested far deeper than any stack could recurse are copied and
// destroyed without recursion.
TEST_F(ItemTest, DeeplyNestedContainersCloneAndDestroy)
{
    // Counts the containers with the outermost included. The loop starts at level 1 and adds
    // 199999 more, and the leaf that follows is not a container.
    constexpr int depth = 200000;
    auto outer = std::make_unique<Container>(CONTAINER);
    Container* innermost = outer.get();
    for (int level = 1; level < depth; ++level) {
        auto next = std::make_unique<Container>(CONTAINER);
        // The pointer is taken before the move, which leaves next empty. The object keeps its
        // address once its parent owns it, so raw can serve as the next innermost container.
        Container* raw = next.get();
        innermost->addItem(std::move(next));
        innermost = raw;
    }
    innermost->addItem(Item::create(STACKABLE, 3));

    std::unique_ptr<Item> copy = outer->clone();
    // Destroys the source chain here; the copy's chain is destroyed when the test ends, so both go
    // through the same deep teardown.
    outer.reset();
    int levels = 0;
    const Item* walk = copy.get();
    // The walk is a loop for the same reason that cloning must be one. It ends at the stacked
    // leaf, where the cast gives null, and walk then points at that leaf for the last check.
    while (const auto* container = dynamic_cast<const Container*>(walk)) {
        ++levels;
        ASSERT_EQ(container->getItemCount(), 1u);
        walk = container->getContents()[0].get();
    }
    EXPECT_EQ(levels, depth);
    EXPECT_EQ(walk->getStoredSubtype(), 3);
}

TEST_F(ItemTest, TypeQueriesReadTheItemType)
{
    // The reference stays in use after the item is built, so the test can change the type under a
    // living item.
    ItemType& type = types.add(PLAIN);
    type.clientId = 4321;
    type.name = "stone";
    type.volume = 8;
    type.maxTextLen = 255;
    type.canReadText = true;
    type.allowDistRead = true;
    type.unpassable = true;
    type.pickupable = true;
    type.alwaysOnTop = true;
    type.topOrder = 2;
    type.group = ItemGroup::Ground;
    type.isMetaItem = true;
    type.isBorder = true;
    type.isOptionalBorder = true;
    type.borderAlignment = 5;
    type.borderGroup = 12;
    type.groundEquivalent = 4526;
    type.isGroundEquivalent = true;
    type.isBrushDoor = true;
    type.isOpenDoor = true;
    type.isTable = true;
    type.isCarpet = true;

    Item item(PLAIN, 1);
    EXPECT_EQ(item.getClientId(), 4321);
    EXPECT_EQ(item.getName(), "stone");
    EXPECT_EQ(item.getVolume(), 8);
    EXPECT_EQ(item.getMaxTextLength(), 255);
    // Only reading was switched on, so the item is readable but not writeable, and being readable
    // is enough for it to hold text.
    EXPECT_TRUE(item.isReadable());
    EXPECT_FALSE(item.isWriteable());
    EXPECT_TRUE(item.canHoldText());
    EXPECT_TRUE(item.isDistanceReadable());
    EXPECT_TRUE(item.isBlocking());
    EXPECT_TRUE(item.isPickupable());
    EXPECT_FALSE(item.isStackable());
    EXPECT_TRUE(item.isAlwaysOnTop());
    EXPECT_EQ(item.getTopOrder(), 2);
    EXPECT_TRUE(item.isGround());
    EXPECT_FALSE(item.isFluidContainer());
    EXPECT_FALSE(item.isSplash());
    EXPECT_TRUE(item.isMetaItem());
    EXPECT_TRUE(item.isBorder());
    EXPECT_TRUE(item.isOptionalBorder());
    EXPECT_EQ(item.getBorderAlignment(), 5);
    EXPECT_EQ(item.getBorderGroup(), 12);
    EXPECT_EQ(item.getGroundEquivalent(), 4526);
    EXPECT_TRUE(item.isGroundEquivalent());
    EXPECT_FALSE(item.isWall());
    // The wall alignment comes from borderAlignment, but only for a wall. It reads 0 here and 5
    // once the flag is set below, on the same item, which shows that the item asks its type each
    // time and keeps no copy.
    EXPECT_EQ(item.getWallAlignment(), 0);
    type.isWall = true;
    EXPECT_TRUE(item.isWall());
    EXPECT_EQ(item.getWallAlignment(), 5);
    EXPECT_TRUE(item.isBrushDoor());
    EXPECT_TRUE(item.isOpenDoor());
    EXPECT_TRUE(item.isTable());
    EXPECT_TRUE(item.isCarpet());
    EXPECT_EQ(item.getMinimapColour(), 0); // no sprite

    // An item without a type answers with neutral values, so callers can query it without checking
    // for the type first.
    Item unknown(UNKNOWN, 1);
    EXPECT_EQ(unknown.getName(), "");
    EXPECT_FALSE(unknown.isBlocking());
    EXPECT_FALSE(unknown.isGround());
    EXPECT_EQ(unknown.getTopOrder(), 0);
}

TEST_F(ItemTest, ChargesAndSubtypeQueries)
{
    ItemType& client = types.add(200);
    client.clientCharges = true;
    ItemType& extra = types.add(201);
    extra.extraCharges = true;
    // With both flags set, client charges win: the row for 202 expects hasExtraCharges to be
    // false.
    ItemType& both = types.add(202);
    both.clientCharges = true;
    both.extraCharges = true;

    struct Case {
        uint16_t id;
        bool clientCharges, extraCharges, charges, subtype;
    };
    // The CHARGED row is the least obvious: a charge number in the type gives the item a subtype,
    // but hasCharges answers only to the two flags.
    const Case cases[] = {
        {200, true, false, true, true},
        {201, false, true, true, true},
        {202, true, false, true, true},
        {PLAIN, false, false, false, false},
        {STACKABLE, false, false, false, true},
        {FLUID, false, false, false, true},
        {SPLASH, false, false, false, true},
        {CHARGED, false, false, false, true},
    };
    for (const Case& c : cases) {
        Item item(c.id, 3);
        EXPECT_EQ(item.hasClientCharges(), c.clientCharges) << c.id;
        EXPECT_EQ(item.hasExtraCharges(), c.extraCharges) << c.id;
        EXPECT_EQ(item.hasCharges(), c.charges) << c.id;
        EXPECT_EQ(item.hasSubtype(), c.subtype) << c.id;
    }
    // Extra charges count as the item's count, so 3 stays 3. A fluid's subtype is not an amount,
    // so its count is 1.
    EXPECT_EQ(Item(201, 3).getCount(), 3);
    EXPECT_EQ(Item(FLUID, 3).getCount(), 1);
}

TEST_F(ItemTest, RotateFollowsTheRotateToIdOnlyWhenRotatable)
{
    ItemType& turning = types.add(300);
    turning.rotatable = true;
    turning.rotateTo = 301;
    // The flag alone is not enough: without a target id the item is not rotatable, and rotate
    // leaves the id at 301 instead of setting it to 0.
    types.add(301).rotatable = true; // rotatable flag without a target

    Item item(300, 1);
    EXPECT_TRUE(item.isRotatable());
    item.rotate();
    EXPECT_EQ(item.getId(), 301);
    EXPECT_FALSE(item.isRotatable());
    item.rotate();
    EXPECT_EQ(item.getId(), 301);
}

TEST_F(ItemTest, PropertyCodes)
{
    ItemType& wall = types.add(400);
    wall.unpassable = true;
    wall.blockMissiles = true;
    wall.blockPathfinder = true;
    wall.moveable = false;
    wall.isVertical = true;
    ItemType& chest = types.add(401);
    chest.unpassable = true;
    chest.isHorizontal = true;

    Item fixed(400, 1);
    Item movable(401, 1);
    // The two lists together cover codes 0 to 9 and a negative one, so a type flag wired to the
    // wrong code shows up in one of them.
    for (int code : {0, 2, 3, 5, 8}) {
        EXPECT_TRUE(fixed.hasProperty(code)) << code;
    }
    for (int code : {1, 4, 6, 7, 9, -1}) {
        EXPECT_FALSE(fixed.hasProperty(code)) << code;
    }
    EXPECT_TRUE(movable.hasProperty(6));
    EXPECT_TRUE(movable.hasProperty(7));
    EXPECT_FALSE(movable.hasProperty(8));
    // A unique id pins the item down: codes 7 and 8 swap their answers although the type has not
    // changed.
    movable.setUniqueId(1000);
    EXPECT_FALSE(movable.hasProperty(7));
    EXPECT_TRUE(movable.hasProperty(8));
}

TEST_F(ItemTest, Weights)
{
    ItemType& ore = types.add(STACKABLE);
    ore.stackable = true;
    // The weights used here are exact in a float, so comparing them as doubles brings in no
    // rounding error.
    ore.weight = 1.5f;
    types.add(CONTAINER, ItemKind::Container).weight = 10.0f;
    types.add(PLAIN).weight = 2.0f;
    types.add(500).weight = 100.0f;

    Item stack(STACKABLE, 0);
    EXPECT_DOUBLE_EQ(stack.getWeight(), 0.0);
    // An empty stack weighs nothing, while the min-one variant counts it as a single piece, 1 x
    // 1.5. With a subtype of 4 the weight is 4 x 1.5 = 6.
    EXPECT_DOUBLE_EQ(stack.getWeightMinOne(), 1.5);
    stack.setSubtype(4);
    EXPECT_DOUBLE_EQ(stack.getWeight(), 6.0);
    EXPECT_DOUBLE_EQ(Item(PLAIN, 1).getWeight(), 2.0);

    Container bag(CONTAINER);
    bag.addItem(Item::create(500));
    // The bag holds an item of weight 100 and still weighs 10, so getWeight leaves the contents
    // out.
    EXPECT_DOUBLE_EQ(bag.getWeight(), 10.0);
}

TEST_F(ItemTest, CreateFromXml)
{
    struct Case {
        const char* xml;
        uint16_t id;
        uint16_t subtype;
    };
    // A subtype attribute wins over count, so 12 and 3 together give 3. With neither, the item
    // gets its type's default, which is 1 for both types here.
    const Case cases[] = {
        {"<item id=\"101\" count=\"12\"/>", STACKABLE, 12},
        {"<item id=\"101\" count=\"12\" subtype=\"3\"/>", STACKABLE, 3},
        {"<item id=\"101\"/>", STACKABLE, 1},
        {"<item id=\"103\"/>", SPLASH, 1},
    };
    for (const Case& c : cases) {
        xmlDocPtr document = xmlReadMemory(c.xml, static_cast<int>(strlen(c.xml)), nullptr, nullptr, 0);
        ASSERT_NE(document, nullptr);
        auto item = Item::createFromXml(xmlDocGetRootElement(document));
        // The document is freed before the item is examined, so the item can't depend on the XML
        // nodes it was read from.
        xmlFreeDoc(document);
        ASSERT_NE(item, nullptr) << c.xml;
        EXPECT_EQ(item->getId(), c.id) << c.xml;
        EXPECT_EQ(item->getStoredSubtype(), c.subtype) << c.xml;
    }
    xmlDocPtr document = xmlReadMemory("<item count=\"3\"/>", 18, nullptr, nullptr, 0);
    EXPECT_EQ(Item::createFromXml(xmlDocGetRootElement(document)), nullptr);
    xmlFreeDoc(document);
}
