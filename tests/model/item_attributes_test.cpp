/*
 * Checks attribute values and the map of them that an item carries, in memory and in the bytes of
 * a node. Values are set on an item, written through a memory node writer and read into another
 * item, or damaged bytes are fed straight to the reader. Reading takes the attributes from the
 * current position of a node, so the type byte has to be read first. The expected bytes fix the
 * stored format, and a change to them would make existing maps unreadable.
 */
#include "model/item.h"
#include "model/node_file.h"

#include "support/node_bytes.h"
#include "support/scoped_item_types.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The data bytes (after the type byte) of a node that holds the map.
std::vector<uint8_t> serialised(const ItemAttributes& attributes)
{
    // Writes a node of type 1 around the map. The start marker and the type byte are cut off in
    // front and the end marker behind, so at least three bytes are needed.
    MemoryNodeFileWriteHandle writer;
    EXPECT_TRUE(writer.addNode(1));
    EXPECT_TRUE(attributes.writeAttributeMap(writer));
    EXPECT_TRUE(writer.endNode());
    std::vector<uint8_t> bytes = collectedBytes(writer);
    EXPECT_GE(bytes.size(), 3u);
    return std::vector<uint8_t>(bytes.begin() + 2, bytes.end() - 1);
}

// Writes the map into a node and reads it back into a fresh item.
std::unique_ptr<Item> readBack(const Item& source)
{
    MemoryNodeFileWriteHandle writer;
    writer.addNode(1);
    EXPECT_TRUE(source.writeAttributeMap(writer));
    writer.endNode();
    NodeBytesReader reader(collectedBytes(writer));
    FileNode* node = reader.root();
    uint8_t type = 0;
    // The type byte must be taken off first, or readAttributeMap would use it as half of the entry
    // count.
    EXPECT_TRUE(node && node->getU8(type));
    auto target = std::make_unique<Item>(100, 1);
    EXPECT_TRUE(node && target->readAttributeMap(*node));
    return target;
}

class ItemAttributesTest : public ::testing::Test {
protected:
    ScopedItemTypes types;
};

} // namespace

// A value holds one type at a time, and setting another replaces it. A getter of the wrong type
// gives null or an empty result, never a converted value.
TEST(AttributeValue, TypedAccessAndClear)
{
    AttributeValue value;
    EXPECT_EQ(value.getType(), AttributeValue::NONE);
    EXPECT_EQ(value.getString(), nullptr);

    value.setString("hello");
    EXPECT_EQ(value.getType(), AttributeValue::STRING);
    EXPECT_EQ(*value.getString(), "hello");
    EXPECT_FALSE(value.getInteger());

    value.setInteger(-7);
    EXPECT_EQ(value.getType(), AttributeValue::INTEGER);
    EXPECT_EQ(value.getInteger(), -7);
    EXPECT_EQ(value.getString(), nullptr);
    value.clear(); // only strings are cleared
    EXPECT_EQ(value.getInteger(), -7);

    value.setFloat(2.5f);
    EXPECT_EQ(value.getFloat(), 2.5f);
    EXPECT_FALSE(value.getBoolean());
    value.setBoolean(true);
    EXPECT_EQ(value.getBoolean(), true);

    value.setString("gone");
    AttributeValue copy;
    // The copy has its own string: clearing the source afterwards doesn't touch it.
    copy = value;
    value.clear();
    EXPECT_EQ(value.getType(), AttributeValue::NONE);
    EXPECT_EQ(*copy.getString(), "gone");
}

TEST_F(ItemAttributesTest, NamedAttributesOfAnItem)
{
    Item item(100, 1);
    EXPECT_EQ(item.getActionId(), 0);
    EXPECT_EQ(item.getText(), "");
    EXPECT_EQ(item.getAttributeMap(), nullptr); // getters never create the map
    EXPECT_FALSE(item.hasAttributeMap());

    item.createAttributeMap();
    EXPECT_NE(item.getAttributeMap(), nullptr);
    // A map that exists but has no entries doesn't count as having one.
    EXPECT_FALSE(item.hasAttributeMap());

    item.setActionId(0); // stored like any other value
    EXPECT_TRUE(item.hasAttributeMap());
    EXPECT_EQ(item.getIntegerAttribute("aid"), 0);

    // The string takes the place of the number under the same key. The action id then reads as 0,
    // while getIntegerAttribute gives an empty result, which tells it apart from a stored 0.
    item.setStringAttribute("aid", "not a number");
    EXPECT_EQ(item.getActionId(), 0);
    EXPECT_FALSE(item.getIntegerAttribute("aid"));

    // The map stores a wider integer than the unique id returns, so 0x12345 loses its leading 1
    // when read.
    item.setIntegerAttribute("uid", 0x12345); // the low 16 bits
    EXPECT_EQ(item.getUniqueId(), 0x2345);
    item.setText("Hi");
    item.setDescription("An old sign.");
    EXPECT_EQ(item.getText(), "Hi");
    EXPECT_EQ(item.getDescription(), "An old sign.");
    EXPECT_EQ(item.getStringAttribute("uid"), nullptr);
}

TEST_F(ItemAttributesTest, SerialisedFormOfAMap)
{
    Item item(100, 1);
    // The values are set in another order than they are expected in, because the entries are
    // written in key order: aid, text, uid.
    item.setUniqueId(5);
    item.setActionId(100);
    item.setText("Hi");
    // All numbers are little-endian. The count and each key length take two bytes, then the key is
    // followed by a type byte and the value. A string value has a four-byte length of its own, and
    // an integer takes four bytes: 100 is 0x64 0 0 0.
    const std::vector<uint8_t> expected{
        0x03, 0x00,                                                             // count
        0x03, 0x00, 'a', 'i', 'd', 0x02, 0x64, 0x00, 0x00, 0x00,                // aid = 100
        0x04, 0x00, 't', 'e', 'x', 't', 0x01, 0x02, 0x00, 0x00, 0x00, 'H', 'i', // text = "Hi"
        0x03, 0x00, 'u', 'i', 'd', 0x02, 0x05, 0x00, 0x00, 0x00,                // uid = 5
    };
    EXPECT_EQ(serialised(item), expected);

    Item empty(100, 1);
    // An item without a map still writes a count of zero.
    EXPECT_EQ(serialised(empty), (std::vector<uint8_t>{0x00, 0x00}));
}

TEST_F(ItemAttributesTest, MapRoundTripsEveryType)
{
    Item source(100, 1);
    // These three bytes have a meaning in node files, so they come back intact only if writer and
    // reader agree on the escaping. The length 7 is four letters and three such bytes.
    source.setStringAttribute("text", std::string("line\xFE\xFF\xFD", 7)); // bytes that need escaping
    source.setIntegerAttribute("aid", -123456);
    AttributeValue value;
    value.setFloat(-0.375f);
    source.setAttribute("scale", value);
    value.setBoolean(true);
    source.setAttribute("open", value);
    source.setAttribute("nothing", AttributeValue());

    MemoryNodeFileWriteHandle writer;
    writer.addNode(1);
    ASSERT_TRUE(source.writeAttributeMap(writer));
    writer.endNode();
    NodeBytesReader reader(collectedBytes(writer));
    FileNode* node = reader.root();
    ASSERT_NE(node, nullptr);
    uint8_t type = 0;
    ASSERT_TRUE(node->getU8(type));

    Item target(100, 1);
    // Reading merges into the map that is there: "open" is in the stream and gets its value and
    // type, while "kept" isn't and stays.
    target.setStringAttribute("open", "replaced");
    target.setStringAttribute("kept", "yes");
    ASSERT_TRUE(target.readAttributeMap(*node));
    // A byte left over would mean that the writer and the reader disagree on the size of some
    // value.
    EXPECT_EQ(node->bytesLeft(), 0u);
    const ItemAttributes::AttributeMap& map = *target.getAttributeMap();
    // Five entries from the stream, with the one of type NONE included, and "kept".
    ASSERT_EQ(map.size(), 6u);
    EXPECT_EQ(*map.at("text").getString(), std::string("line\xFE\xFF\xFD", 7));
    EXPECT_EQ(map.at("aid").getInteger(), -123456);
    EXPECT_EQ(map.at("scale").getFloat(), -0.375f);
    EXPECT_EQ(map.at("open").getBoolean(), true);
    EXPECT_EQ(map.at("nothing").getType(), AttributeValue::NONE);
    EXPECT_EQ(*map.at("kept").getString(), "yes");
}

// Key length and entry count are two-byte fields that hold at most 65535. Larger maps are cut when
// written, and the stream stays readable because the numbers match what follows.
TEST_F(ItemAttributesTest, KeysAndCountsAreCutToTheirFields)
{
    Item longKey(100, 1);
    longKey.setIntegerAttribute(std::string(70000, 'k'), 1);
    const std::unique_ptr<Item> cut = readBack(longKey);
    const auto& keys = *cut->getAttributeMap();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys.begin()->first, std::string(65535, 'k'));

    Item crowded(100, 1);
    // Runs from 0 to 65535, which makes 65536 entries, one more than the count can hold.
    for (int index = 0; index <= 0xFFFF; ++index) {
        char key[8];
        // The zeros in front make the key order equal to the number order, so the entry left out
        // is known to be 065535. Six digits and the closing zero fit into the eight bytes.
        std::snprintf(key, sizeof key, "%06d", index);
        crowded.setIntegerAttribute(key, index);
    }
    const std::unique_ptr<Item> capped = readBack(crowded);
    const auto& entries = *capped->getAttributeMap();
    EXPECT_EQ(entries.size(), 65535u);
    EXPECT_EQ(entries.count("065535"), 0u); // the last in key order is left out
    EXPECT_EQ(entries.count("065534"), 1u);
}

TEST(AttributeValueRead, ShortAndUnknownStreams)
{
    struct Case {
        std::vector<uint8_t> data;
        bool read;
        AttributeValue::Type type;
    };
    // The first byte is the type: 0 none, 1 string, 2 integer, 3 float, 4 boolean. A type that
    // isn't known reads as NONE and succeeds, while a known type with too few bytes fails.
    const Case cases[] = {
        {{9}, true, AttributeValue::NONE},                  // unknown type: nothing more read
        {{0}, true, AttributeValue::NONE},
        {{2, 1, 0}, false, AttributeValue::NONE},           // integer cut short
        {{3, 0, 0}, false, AttributeValue::NONE},           // float cut short
        {{4}, false, AttributeValue::NONE},                 // boolean without its byte
        {{1, 5, 0, 0, 0, 'a', 'b'}, false, AttributeValue::NONE},
        {{1, 0xF0, 0xFF, 0xFF, 0xFF, 'a'}, false, AttributeValue::NONE}, // length beyond the data
        {{}, false, AttributeValue::NONE},
        {{2, 1, 0, 0, 0}, true, AttributeValue::INTEGER},
        {{4, 7}, true, AttributeValue::BOOLEAN},
        {{1, 2, 0, 0, 0, 'o', 'k'}, true, AttributeValue::STRING},
    };
    for (const Case& c : cases) {
        NodeBytesReader reader(nodeBytes(1, c.data));
        FileNode* node = reader.root();
        ASSERT_NE(node, nullptr);
        uint8_t type = 0;
        ASSERT_TRUE(node->getU8(type));
        AttributeValue value;
        EXPECT_EQ(value.read(*node), c.read) << testing::PrintToString(c.data);
        // A failed read leaves the value at NONE and not half filled.
        EXPECT_EQ(value.getType(), c.type) << testing::PrintToString(c.data);
        // The rest of the node is used up in the failing cases too: the string of length 5 with
        // two letters behind it leaves nothing.
        EXPECT_EQ(node->bytesLeft(), 0u) << testing::PrintToString(c.data);
    }
}

// A damaged map fails the read but keeps the entries completed before the damage. An item whose
// node ends before a whole count gets no map, and that isn't an error.
TEST_F(ItemAttributesTest, DamagedMapsKeepWhatWasRead)
{
    struct Case {
        std::vector<uint8_t> data;
        bool read;
        size_t entries; // none (-1) when the map is not created
    };
    // The largest size_t can't be the size of a real map, so it marks the cases where none is
    // created.
    const size_t noMap = static_cast<size_t>(-1);
    // An entry is added only after its value was read, so the string of length 0x7FFFFFFF leaves
    // an empty map. In the last case the count says 65535: "a" with the unknown type 9 is stored
    // as NONE, and the read fails at the second entry.
    const Case cases[] = {
        {{}, true, noMap},
        {{2}, true, noMap},                                         // count cut after one byte
        {{0, 0}, true, 0},                                          // an empty map is created
        {{2, 0, 1, 0, 'a', 2, 1, 0, 0, 0, 5, 0, 'b'}, false, 1},    // second key cut short
        {{1, 0, 1, 0, 'a', 1, 0xFF, 0xFF, 0xFF, 0x7F}, false, 0},   // value length beyond the data
        {{0xFF, 0xFF, 1, 0, 'a', 9}, false, 1},                     // count above what follows
    };
    for (const Case& c : cases) {
        NodeBytesReader reader(nodeBytes(1, c.data));
        FileNode* node = reader.root();
        ASSERT_NE(node, nullptr);
        uint8_t type = 0;
        ASSERT_TRUE(node->getU8(type));
        // A new item for each case, so entries of the case before can't be counted.
        Item item(100, 1);
        EXPECT_EQ(item.readAttributeMap(*node), c.read) << testing::PrintToString(c.data);
        if (c.entries == noMap) {
            EXPECT_EQ(item.getAttributeMap(), nullptr);
        } else {
            ASSERT_NE(item.getAttributeMap(), nullptr);
            EXPECT_EQ(item.getAttributeMap()->size(), c.entries) << testing::PrintToString(c.data);
        }
    }
}
