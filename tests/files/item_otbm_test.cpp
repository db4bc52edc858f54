/*
 * Pins down how an item becomes a node and comes back, for OTBM versions 0 to 3. The tests compare
 * written bytes with literal ones or feed hand-made bytes, some of them damaged, to the reader. An
 * item node opens with 0xFE and the type 6, holds the id low byte first, then attributes and child
 * items, and closes with 0xFF. Reading follows that order: the type byte, createItemFromNode for
 * the id, readItemNode for the rest. What gets written depends on the item's registered type, the
 * map's version and the shared itemTypes().minorVersion.
 */
#include "files/otbm_nodes.h"
#include "files/item_otbm.h"
#include "model/container.h"
#include "model/depot.h"
#include "model/door.h"
#include "model/item.h"
#include "model/node_file.h"
#include "model/teleport.h"
#include "sample/version_only_map.h"

#include "support/node_bytes.h"
#include "support/scoped_item_types.h"

#include <gtest/gtest.h>

namespace {

// These ids fit one byte, so in the expected bytes an id is its number followed by 0, such as 111,
// 0 for a container.
enum : uint16_t {
    PLAIN = 100,
    STACKABLE = 101,
    FLUID = 102,
    CHARGED = 104,
    DEPOT = 110,
    CONTAINER = 111,
    TELEPORT = 112,
    DOOR = 113,
};

using Bytes = std::vector<uint8_t>;

Bytes written(const Item& item, uint32_t version)
{
    VersionOnlyMap map(version);
    MemoryNodeFileWriteHandle writer;
    EXPECT_TRUE(writeItemNode(item, map, writer));
    return collectedBytes(writer);
}

// Has three outcomes: no item at all, an item with read false when something behind its id was
// damaged, and an item with read true. The tests for damage rely on the second, in which the part
// that could be read is kept.
struct ReadResult {
    std::unique_ptr<Item> item;
    bool read = false;
};

// Reads an item node that is the root of the bytes.
ReadResult readItem(const Bytes& bytes, uint32_t version)
{
    VersionOnlyMap map(version);
    NodeBytesReader reader(bytes);
    ReadResult result;
    FileNode* node = reader.root();
    uint8_t type = 0;
    // The type byte has to be taken before the id, since both come from the same read position in
    // the node. A type other than 6 gives the empty result.
    if (!node || !node->getU8(type) || type != 6) {
        return result;
    }
    result.item = createItemFromNode(map, *node);
    if (result.item) {
        result.read = readItemNode(*result.item, map, *node);
    }
    return result;
}

Bytes concatenated(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class ItemOtbmTest : public ::testing::Test {
protected:
    ItemOtbmTest()
    {
        types.add(PLAIN);
        types.add(STACKABLE).stackable = true;
        types.add(FLUID).group = ItemGroup::Fluid;
        types.add(CHARGED).clientCharges = true;
        types.add(DEPOT, ItemKind::Depot);
        types.add(CONTAINER, ItemKind::Container);
        types.add(TELEPORT, ItemKind::Teleport);
        types.add(DOOR, ItemKind::Door);
    }

    ScopedItemTypes types;
};

} // namespace

TEST_F(ItemOtbmTest, SubtypeByteOrAttributeByVersion)
{
    Item stack(STACKABLE, 5);
    // Version 0 puts the count 5 bare behind the id. From version 1 on it follows the attribute id
    // 15, which lets a reader tell it from other data.
    EXPECT_EQ(written(stack, 0), (Bytes{0xFE, 6, 101, 0, 5, 0xFF}));
    for (uint32_t version : {1u, 2u, 3u}) {
        EXPECT_EQ(written(stack, version), (Bytes{0xFE, 6, 101, 0, 15, 5, 0xFF})) << version;
    }
    // A type without subtype writes 0 where the condition asks for a byte.
    EXPECT_EQ(written(Item(PLAIN, 1), 0), (Bytes{0xFE, 6, 100, 0, 0xFF}));
}

TEST_F(ItemOtbmTest, AttributesByVersion)
{
    Item bare(PLAIN, 1);
    for (uint32_t version = 0; version <= 3; ++version) {
        EXPECT_EQ(written(bare, version), (Bytes{0xFE, 6, 100, 0, 0xFF})) << version;
    }

    Item marked(PLAIN, 1);
    marked.setActionId(100);
    marked.setUniqueId(0x1234);
    marked.setText("Hi");
    marked.setDescription("D");
    // Numbers go low byte first, so the unique id 0x1234 is 5, 0x34, 0x12. Texts have a two-byte
    // length before their characters, which makes "Hi" 6, 2, 0, 'H', 'i'.
    const Bytes classic{0xFE, 6, 100, 0, 4, 100, 0, 5, 0x34, 0x12, 6, 2, 0, 'H', 'i', 7, 1, 0, 'D', 0xFF};
    for (uint32_t version : {0u, 1u, 2u}) {
        EXPECT_EQ(written(marked, version), classic) << version;
    }

    Item actionOnly(PLAIN, 1);
    actionOnly.setActionId(100);
    // Version 3 uses attribute 128, a map, instead: 1, 0 is the number of entries, 3, 0 the length
    // of the key "aid", 2 the type of the value, and 100, 0, 0, 0 the value in four bytes.
    const Bytes mapped{0xFE, 6, 100, 0, 128, 1, 0, 3, 0, 'a', 'i', 'd', 2, 100, 0, 0, 0, 0xFF};
    EXPECT_EQ(written(actionOnly, 3), mapped);
}

TEST_F(ItemOtbmTest, SubclassAttributes)
{
    // A teleport writes its destination even when none was set, as five zero bytes, while a door
    // or depot without an id writes no attribute. The coordinates 0x0102 and 0x0304 go out as 2, 1
    // and 4, 3, followed by z in one byte.
    Teleport nowhere(TELEPORT);
    EXPECT_EQ(written(nowhere, 2), (Bytes{0xFE, 6, 112, 0, 8, 0, 0, 0, 0, 0, 0xFF}));
    Teleport somewhere(TELEPORT);
    somewhere.setDestination(0x0102, 0x0304, 7);
    EXPECT_EQ(written(somewhere, 3), (Bytes{0xFE, 6, 112, 0, 8, 2, 1, 4, 3, 7, 0xFF}));

    Door door(DOOR);
    EXPECT_EQ(written(door, 1), (Bytes{0xFE, 6, 113, 0, 0xFF}));
    door.setDoorId(3);
    door.setActionId(9);
    // The action id, which a plain item can have too, comes before the door's own attribute: 4, 9,
    // 0, then 14, 3. The door id takes one byte, the depot id below takes two.
    EXPECT_EQ(written(door, 1), (Bytes{0xFE, 6, 113, 0, 4, 9, 0, 14, 3, 0xFF}));

    Depot depot(DEPOT);
    EXPECT_EQ(written(depot, 1), (Bytes{0xFE, 6, 110, 0, 0xFF}));
    depot.setDepotId(2);
    EXPECT_EQ(written(depot, 1), (Bytes{0xFE, 6, 110, 0, 10, 2, 0, 0xFF}));
}

// Charges have their own attribute for releases from id 10 on, in version 3
// too, which has no other place to keep them.
TEST_F(ItemOtbmTest, ChargesOnlyForNewerReleases)
{
    Item charged(CHARGED, 40);
    // The writer looks at this shared value, so it has to be set before the write it is meant for.
    // Below the limit the 40 charges are left out of the file.
    itemTypes().minorVersion = firstReleaseWithCharges - 2;
    EXPECT_EQ(written(charged, 2), (Bytes{0xFE, 6, 104, 0, 0xFF}));
    itemTypes().minorVersion = firstReleaseWithCharges;
    EXPECT_EQ(written(charged, 2), (Bytes{0xFE, 6, 104, 0, 22, 40, 0, 0xFF}));
    charged.setActionId(7);
    EXPECT_EQ(written(charged, 3),
              (Bytes{0xFE, 6, 104, 0, 22, 40, 0, 128, 1, 0, 3, 0, 'a', 'i', 'd', 2, 7, 0, 0, 0, 0xFF}));
}

// Every class with every field it has, written and read back in each version.
TEST_F(ItemOtbmTest, RoundTripPerVersion)
{
    itemTypes().minorVersion = firstReleaseWithCharges;
    for (uint32_t version = 0; version <= 3; ++version) {
        SCOPED_TRACE(version);
        auto bag = std::make_unique<Container>(CONTAINER);
        bag->setActionId(1000);
        auto stack = std::make_unique<Item>(STACKABLE, 37);
        stack->setText("ore");
        auto inner = std::make_unique<Container>(CONTAINER);
        inner->addItem(std::make_unique<Item>(FLUID, 7));
        auto depot = std::make_unique<Depot>(DEPOT);
        depot->setDepotId(5);
        auto door = std::make_unique<Door>(DOOR);
        door->setDoorId(12);
        door->setUniqueId(4000);
        auto teleport = std::make_unique<Teleport>(TELEPORT);
        // 65535 is two 0xFF bytes, the same value as the end marker, so it comes back whole only
        // if the writer escapes it and the reader undoes that.
        teleport->setDestination(65535, 1024, 15);
        teleport->setDescription("to the ship");
        bag->addItem(std::move(stack));
        bag->addItem(std::move(inner));
        bag->addItem(std::move(depot));
        bag->addItem(std::move(door));
        bag->addItem(std::move(teleport));
        // 300 does not fit one byte: cut to its low 8 bits it would come back as 44.
        bag->addItem(std::make_unique<Item>(CHARGED, 300));

        ReadResult back = readItem(written(*bag, version), version);
        ASSERT_TRUE(back.read);
        auto* container = dynamic_cast<Container*>(back.item.get());
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->getActionId(), 1000);
        const auto& contents = container->getContents();
        ASSERT_EQ(contents.size(), 6u);
        EXPECT_EQ(contents[0]->getId(), STACKABLE);
        EXPECT_EQ(contents[0]->getStoredSubtype(), 37);
        EXPECT_EQ(contents[0]->getText(), "ore");
        auto* readInner = dynamic_cast<Container*>(contents[1].get());
        ASSERT_NE(readInner, nullptr);
        ASSERT_EQ(readInner->getItemCount(), 1u);
        EXPECT_EQ(readInner->getContents()[0]->getStoredSubtype(), 7);
        EXPECT_EQ(dynamic_cast<Depot&>(*contents[2]).getDepotId(), 5);
        EXPECT_EQ(dynamic_cast<Door&>(*contents[3]).getDoorId(), 12);
        EXPECT_EQ(contents[3]->getUniqueId(), 4000);
        auto& readTeleport = dynamic_cast<Teleport&>(*contents[4]);
        EXPECT_EQ(readTeleport.getDestinationX(), 65535);
        EXPECT_EQ(readTeleport.getDestinationY(), 1024);
        EXPECT_EQ(readTeleport.getDestinationZ(), 15);
        EXPECT_EQ(readTeleport.getDescription(), "to the ship");
        EXPECT_EQ(contents[5]->getStoredSubtype(), 300);
    }
}

// The compact ground form carries the subtype byte in version 0 for the
// types that have one, both ways, so a tile's next byte is never taken for it.
TEST_F(ItemOtbmTest, CompactGroundForm)
{
    // writeItemId adds no node of its own, so the calls around it supply the 0xFE, 5 and 0xFF seen
    // in the expected bytes.
    const auto compact = [](const Item& ground, uint32_t version) {
        VersionOnlyMap map(version);
        MemoryNodeFileWriteHandle writer;
        writer.addNode(5);
        EXPECT_TRUE(writeItemId(ground, map, writer));
        writer.endNode();
        return collectedBytes(writer);
    };
    EXPECT_EQ(compact(Item(STACKABLE, 9), 0), (Bytes{0xFE, 5, 101, 0, 9, 0xFF}));
    EXPECT_EQ(compact(Item(STACKABLE, 9), 1), (Bytes{0xFE, 5, 101, 0, 0xFF}));
    EXPECT_EQ(compact(Item(PLAIN, 1), 0), (Bytes{0xFE, 5, 100, 0, 0xFF}));

    // The reader takes a subtype byte behind the id in version 0 only.
    for (uint32_t version : {0u, 1u}) {
        NodeBytesReader reader(nodeBytes(5, {101, 0, 9}));
        FileNode* node = reader.root();
        uint8_t type = 0;
        ASSERT_TRUE(node->getU8(type));
        VersionOnlyMap versioned(version);
        auto item = createItemFromNode(versioned, *node);
        ASSERT_NE(item, nullptr);
        // In version 0 the 9 is taken as the count and nothing is left. In version 1 it stays
        // unread for whoever parses the node next, so the subtype is 0 and one byte is left.
        EXPECT_EQ(item->getStoredSubtype(), version == 0 ? 9 : 0);
        EXPECT_EQ(node->bytesLeft(), version == 0 ? 0u : 1u);
    }
}

TEST_F(ItemOtbmTest, AttributesOnReading)
{
    struct Case {
        const char* what;
        uint16_t id;
        Bytes attributes;
        bool read;
    };
    // The 4, 7, 0 behind a skipped attribute checks the length of the skip: with a wrong length
    // the next byte read would not be the 4. A single byte after 128 is accepted although the
    // entry count takes two, while an action id cut the same way fails.
    const Case cases[] = {
        {"depot id keeps its low 8 bits", DEPOT, {10, 0x2C, 0x01}, true},
        {"plain item skips a depot id", PLAIN, {10, 0x2C, 0x01, 4, 7, 0}, true},
        {"plain item skips a door id", PLAIN, {14, 3, 4, 7, 0}, true},
        {"plain item skips a destination", PLAIN, {8, 1, 2, 3, 4, 5, 4, 7, 0}, true},
        {"attribute 12 sets the subtype", STACKABLE, {12, 44}, true},
        {"attribute 22 sets the subtype", STACKABLE, {22, 0x10, 0x01}, true},
        {"count cut after one byte ends cleanly", PLAIN, {4, 7, 0, 128, 1}, true},
        {"unknown attribute", PLAIN, {4, 7, 0, 9}, false},
        {"truncated action id", PLAIN, {4, 7}, false},
        {"text longer than the data", PLAIN, {6, 9, 0, 'a', 'b'}, false},
        {"truncated destination", TELEPORT, {8, 1, 0, 2}, false},
        {"truncated skipped destination", PLAIN, {8, 1, 0, 2}, false},
        {"truncated door id", DOOR, {14}, false},
        {"map value length beyond the data", PLAIN, {128, 1, 0, 1, 0, 'k', 1, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}, false},
    };
    for (const Case& c : cases) {
        Bytes data{static_cast<uint8_t>(c.id & 0xFF), static_cast<uint8_t>(c.id >> 8)};
        data.insert(data.end(), c.attributes.begin(), c.attributes.end());
        ReadResult result = readItem(nodeBytes(6, data), 1);
        ASSERT_NE(result.item, nullptr) << c.what;
        EXPECT_EQ(result.read, c.read) << c.what;
    }

    // The stored number is 0x012C, or 300, and its low 8 bits, 0x2C, are 44.
    ReadResult depot = readItem(nodeBytes(6, {110, 0, 10, 0x2C, 0x01}), 1);
    EXPECT_EQ(dynamic_cast<Depot&>(*depot.item).getDepotId(), 44);
    ReadResult skipped = readItem(nodeBytes(6, {100, 0, 10, 0x2C, 0x01, 4, 7, 0}), 1);
    EXPECT_EQ(skipped.item->getActionId(), 7);
    ReadResult charges = readItem(nodeBytes(6, {101, 0, 12, 44}), 1);
    EXPECT_EQ(charges.item->getStoredSubtype(), 44);
    ReadResult partial = readItem(nodeBytes(6, {100, 0, 4, 7, 0, 9}), 1);
    EXPECT_EQ(partial.item->getActionId(), 7); // kept with what was read
}

TEST_F(ItemOtbmTest, MissingIdGivesNoItem)
{
    for (const Bytes& data : {Bytes{}, Bytes{100}, Bytes{0, 0}}) {
        NodeBytesReader reader(nodeBytes(6, data));
        FileNode* node = reader.root();
        uint8_t type = 0;
        ASSERT_TRUE(node->getU8(type));
        VersionOnlyMap map(1);
        EXPECT_EQ(createItemFromNode(map, *node), nullptr) << testing::PrintToString(data);
    }
}

TEST_F(ItemOtbmTest, DamagedContainerChildrenCostOnlyWhatIsDamaged)
{
    const Bytes good = nodeBytes(6, {100, 0, 4, 1, 0});
    struct Case {
        const char* what;
        Bytes second;
        size_t kept; // the damaged child is kept when it makes an item
    };
    const Case cases[] = {
        {"unknown attribute in the second child", nodeBytes(6, {100, 0, 9}), 3},
        {"child of another node type", nodeBytes(5, {100, 0}), 2},
        {"child without an id", nodeBytes(6, {100}), 2},
        {"child with id 0", nodeBytes(6, {0, 0}), 2},
        {"child with an empty node", Bytes{0xFE, 0xFF}, 2},
    };
    for (const Case& c : cases) {
        Bytes bag = concatenated({Bytes{0xFE, 6, 111, 0}, good, c.second, good, Bytes{0xFF}});
        ReadResult result = readItem(bag, 1);
        ASSERT_NE(result.item, nullptr) << c.what;
        EXPECT_FALSE(result.read) << c.what;
        auto& container = dynamic_cast<Container&>(*result.item);
        ASSERT_EQ(container.getItemCount(), c.kept) << c.what;
        // The last child lies behind the damaged one, so its action id 1 shows that the reader
        // found the start of the next node again.
        EXPECT_EQ(container.getContents().front()->getActionId(), 1) << c.what;
        EXPECT_EQ(container.getContents().back()->getActionId(), 1) << c.what;
    }

    // A failure deep inside keeps the child that holds it and its siblings.
    Bytes nested = concatenated({Bytes{0xFE, 6, 111, 0}, good, Bytes{0xFE, 6, 111, 0}, good,
                                 nodeBytes(6, {100, 0, 9}), Bytes{0xFF}, good, Bytes{0xFF}});
    // The outer container keeps good, inner, good, which makes 3. The inner one keeps its good
    // child and the one with the unknown attribute 9, which makes 2. The failure is still passed
    // up to the outermost read.
    ReadResult result = readItem(nested, 1);
    EXPECT_FALSE(result.read);
    const auto& outer = dynamic_cast<Container&>(*result.item);
    ASSERT_EQ(outer.getItemCount(), 3u);
    EXPECT_EQ(dynamic_cast<const Container&>(*outer.getContents()[1]).getItemCount(), 2u);
}

TEST_F(ItemOtbmTest, AContainerWithAnUnknownAttributeKeepsItsChildren)
{
    const Bytes good = nodeBytes(6, {100, 0, 4, 1, 0});
    // An unknown attribute does not tell its length, so the reader cannot step over it to a next
    // one. The children have their own node markers and can still be found, and the action id 5
    // that came before it stays.
    for (uint8_t unknown : {uint8_t{9}, uint8_t{99}}) {
        Bytes bag = concatenated({Bytes{0xFE, 6, 111, 0, 4, 5, 0, unknown}, good, good, Bytes{0xFF}});
        ReadResult result = readItem(bag, 1);
        ASSERT_NE(result.item, nullptr);
        EXPECT_FALSE(result.read);
        EXPECT_EQ(result.item->getActionId(), 5);
        EXPECT_EQ(dynamic_cast<Container&>(*result.item).getItemCount(), 2u) << int(unknown);
    }
}

TEST_F(ItemOtbmTest, TruncatedContainer)
{
    // The file ends inside the second child.
    Bytes cut = concatenated({Bytes{0xFE, 6, 111, 0}, nodeBytes(6, {100, 0}), Bytes{0xFE, 6, 100}});
    // The second child has one byte of its two-byte id, and neither it nor the container is
    // closed. The container must come back all the same.
    ReadResult result = readItem(cut, 1);
    ASSERT_NE(result.item, nullptr);
    EXPECT_FALSE(result.read);
}

// Nesting is limited only by the size of the file: a chain far deeper than
// any stack could recurse is read, written and destroyed level by level.
TEST_F(ItemOtbmTest, DeeplyNestedContainersReadAndWrite)
{
    constexpr size_t depth = 100000;
    Bytes chain;
    // A level takes 4 opening bytes and 1 end marker, and the 7 bytes of the leaf fit in the extra
    // 8.
    chain.reserve(depth * 5 + 8);
    for (size_t level = 0; level < depth; ++level) {
        chain.insert(chain.end(), {0xFE, 6, 111, 0});
    }
    Bytes leaf = nodeBytes(6, {101, 0, 15, 3});
    chain.insert(chain.end(), leaf.begin(), leaf.end());
    chain.insert(chain.end(), depth, 0xFF);

    ReadResult result = readItem(chain, 1);
    ASSERT_TRUE(result.read);
    size_t levels = 0;
    const Item* walk = result.item.get();
    // Walks down in a loop, since recursion this deep could exhaust the stack. The leaf is no
    // Container, so the cast gives null there and leaves walk pointing at it.
    while (const auto* container = dynamic_cast<const Container*>(walk)) {
        ++levels;
        ASSERT_EQ(container->getItemCount(), 1u);
        walk = container->getContents()[0].get();
    }
    EXPECT_EQ(levels, depth);
    EXPECT_EQ(walk->getStoredSubtype(), 3);
    EXPECT_EQ(written(*result.item, 1), chain);

    // The same chain with a damaged leaf fails, and keeps every level.
    const size_t leafStart = depth * 4;
    // The leaf is 0xFE, 6, 101, 0, 15, 3, 0xFF, so offset 4 is its attribute id. The 9 put in
    // place of 15 is one the reader does not know.
    chain[leafStart + 4] = 9;
    ReadResult damaged = readItem(chain, 1);
    EXPECT_FALSE(damaged.read);
    ASSERT_NE(damaged.item, nullptr);
    size_t damagedLevels = 0;
    for (const Item* at = damaged.item.get(); const auto* container = dynamic_cast<const Container*>(at);
         at = container->getContents()[0].get()) {
        ++damagedLevels;
        ASSERT_EQ(container->getItemCount(), 1u);
    }
    EXPECT_EQ(damagedLevels, depth);
}

// A text too long for its u16 length is refused before its attribute id is
// written: the handle records the failure and the caller hears of it.
TEST_F(ItemOtbmTest, TooLongTextIsRefusedBeforeWriting)
{
    for (bool description : {false, true}) {
        Item sign(PLAIN, 1);
        sign.setActionId(5);
        const std::string longText(65536, 'x');
        description ? sign.setDescription(longText) : sign.setText(longText);
        VersionOnlyMap map(2);
        MemoryNodeFileWriteHandle writer;
        EXPECT_FALSE(writeItemNode(sign, map, writer));
        EXPECT_EQ(writer.getError(), FILE_STRING_TOO_LONG);
        // The output stops after the action id 4, 5, 0: there is no 6 or 7 for the text and no end
        // marker, so a refused write leaves an open node behind.
        EXPECT_EQ(collectedBytes(writer), (Bytes{0xFE, 6, 100, 0, 4, 5, 0})) << description;
    }

    // 65535 is the longest text a u16 length can describe. Both length bytes are 0xFF and take an
    // escape byte each, which turns 2 bytes into 4 and gives 65545 in total.
    Item fits(PLAIN, 1);
    fits.setText(std::string(65535, 'x'));
    VersionOnlyMap map(2);
    MemoryNodeFileWriteHandle writer;
    EXPECT_TRUE(writeItemNode(fits, map, writer));
    // Head, attribute id, the length FF FF escaped, the text, the end marker.
    EXPECT_EQ(collectedBytes(writer).size(), 4u + 1u + 4u + 65535u + 1u);

    // Version 3 keeps texts in the attribute map, whose strings are u32-long.
    Item mapped(PLAIN, 1);
    mapped.setText(std::string(70000, 'x'));
    VersionOnlyMap version3(3);
    MemoryNodeFileWriteHandle mapWriter;
    EXPECT_TRUE(writeItemNode(mapped, version3, mapWriter));
    // Reading back shows that the length survived: 70000 cut to 16 bits would leave 4464
    // characters.
    ReadResult back = readItem(collectedBytes(mapWriter), 3);
    ASSERT_TRUE(back.read);
    EXPECT_EQ(back.item->getText().size(), 70000u);
}
