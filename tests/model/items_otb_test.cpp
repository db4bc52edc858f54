/*
 * Builds small items.otb files in memory, writes them to a temporary folder and loads them into an
 * item type table, then compares the stored types, the error and the warnings with what is
 * expected. Most tests describe a file with the builder and pass it to load; those that need
 * broken bytes edit the builder's output and call loadBytes. A failed load leaves an error text,
 * while lesser faults add warnings and the load goes on. The settings and the loaded client
 * release are shared by the whole program, so the fixture resets them around each test.
 */
#include "model/loaded_release.h"
#include "model/item_type_table.h"
#include "model/settings.h"
#include "sample/items_otb_builder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class ItemsOtb : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings().reset();
        // With the signature check off, a file of any major version can load without a matching
        // client release. The test for signatures turns it back on.
        settings().setInteger(SettingId::CHECK_SIGNATURES, 0);
        setLoadedClientReleaseId(0);
    }
    void TearDown() override
    {
        // Settings and release outlive the fixture, so they are put back for whichever test runs
        // next.
        settings().reset();
        setLoadedClientReleaseId(0);
    }

    bool load(const ItemsOtbBuilder& file)
    {
        return loadBytes(file.bytes());
    }

    // Every call overwrites the same file and starts with empty messages, so the messages belong
    // to the latest load. The table is not cleared here; a test that reuses ids and cares about
    // leftovers has to do that itself.
    bool loadBytes(const std::vector<uint8_t>& bytes)
    {
        const std::string name = folder.file("items.otb");
        // The stream is a temporary that ends with this statement, which flushes and closes the
        // file before the loader opens it.
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        error.clear();
        warnings.clear();
        return table.loadFromOtb(name, error, warnings);
    }

    ItemTypeTable table;
    TempDir folder;
    std::string error;
    std::vector<std::string> warnings;
};

TEST_F(ItemsOtb, MajorOneReadsEveryAttribute)
{
    ItemsOtbBuilder file(1, 3, 77, "OTB 1.0.0-7.40");
    // The name holds a zero byte after "grass" and must end there. The last four bytes of the
    // writeable attribute are two 16-bit halves, and only the second is the text length: 0x00,
    // 0x02 is 512 with the low byte first. Attribute 99 is unknown and must pass without a
    // warning.
    file.item(1, OTB_FLAG_UNPASSABLE | OTB_FLAG_ALWAYS_ON_TOP)
        .u16(OTB_ATTR_SERVERID, 100)
        .u16(OTB_ATTR_CLIENTID, 102)
        .text(OTB_ATTR_NAME, std::string("grass\0junk", 10))
        .text(OTB_ATTR_DESCR, "Green.")
        .u16(OTB_ATTR_SPEED, 150)
        .u16(OTB_ATTR_MAXITEMS, 8)
        .weight(15.25)
        .u16(OTB_ATTR_ROTATETO, 101)
        .u32(OTB_ATTR_LIGHT2, 0x12345678)
        .u8(OTB_ATTR_TOPORDER, 2)
        .attribute(OTB_ATTR_WRITEABLE3, {0xAA, 0xBB, 0x00, 0x02})
        .u16(99, 1234);
    // The highest server id decides maxItemId, so this second item moves it to 3000. Group 2 makes
    // the item a container.
    file.item(2, 0).u16(OTB_ATTR_SERVERID, 3000);
    ASSERT_TRUE(load(file)) << error;
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(table.majorVersion, 1u);
    EXPECT_EQ(table.minorVersion, 3u);
    EXPECT_EQ(table.buildNumber, 77u);
    EXPECT_EQ(table.maxItemId, 3000);

    const ItemType& grass = table.getItemType(100);
    EXPECT_EQ(grass.id, 100);
    EXPECT_EQ(grass.clientId, 102);
    EXPECT_EQ(grass.group, ItemGroup::Ground);
    EXPECT_EQ(grass.name, "grass");
    EXPECT_EQ(grass.description, "Green.");
    EXPECT_EQ(grass.volume, 8);
    EXPECT_FLOAT_EQ(grass.weight, 15.25f);
    EXPECT_EQ(grass.rotateTo, 101);
    EXPECT_EQ(grass.topOrder, 2);
    EXPECT_EQ(grass.maxTextLen, 512);
    EXPECT_TRUE(grass.unpassable);
    EXPECT_TRUE(grass.alwaysOnTop);
    // A type is moveable by default, so this shows that reading the flags also switches off what
    // they leave out.
    EXPECT_FALSE(grass.moveable);
    EXPECT_EQ(table.getItemType(3000).kind, ItemKind::Container);
}

TEST_F(ItemsOtb, LaterMajorsSkipTheAttributesOfTheFirst)
{
    for (uint32_t major : {2u, 3u}) {
        // Frees id 100 again, so the second pass doesn't meet the type stored by the first.
        table.clear();
        ItemsOtbBuilder file(major, 20, 1, "");
        // Several of these attributes have lengths that would bring a warning under major 1. Here
        // they are skipped unread, so there is none. The client id comes last on purpose: it is
        // found only if each skip moves on by exactly the stored length.
        file.item(0, 0)
            .u16(OTB_ATTR_SERVERID, 100)
            .text(OTB_ATTR_NAME, "a name far too long to be one of major one? no: skipped anyway")
            .attribute(OTB_ATTR_MAXITEMS, {1, 2, 3})
            .u16(OTB_ATTR_ROTATETO, 7)
            .attribute(OTB_ATTR_WRITEABLE3, {1})
            .u16(OTB_ATTR_CLIENTID, 105);
        ASSERT_TRUE(load(file)) << error;
        EXPECT_TRUE(warnings.empty()) << major;
        const ItemType& type = table.getItemType(100);
        EXPECT_EQ(type.name, "") << major;
        EXPECT_EQ(type.volume, 0) << major;
        EXPECT_EQ(type.rotateTo, 0) << major;
        EXPECT_EQ(type.clientId, 105) << major;
    }
}

TEST_F(ItemsOtb, GroupRulesOfEachMajor)
{
    // The arrays are indexed by major version minus one. An empty initialiser for clientCharges
    // means false for all three.
    struct Case {
        uint8_t group;
        ItemKind kind[3];
        bool clientCharges[3];
        bool warns[3];
    };
    const ItemKind none = ItemKind::None;
    // Reading one row: group 6 turns on client charges under majors 1 and 2, while under major 3
    // it does nothing and brings a warning. Group 2 is a container under every major.
    const Case cases[] = {
        {0, {none, none, none}, {false, false, false}, {false, false, false}},
        {1, {none, none, none}, {false, false, false}, {false, false, false}},
        {2, {ItemKind::Container, ItemKind::Container, ItemKind::Container}, {}, {false, false, false}},
        {3, {none, none, none}, {}, {false, true, true}},
        {5, {none, none, none}, {}, {false, true, true}},
        {6, {none, none, none}, {true, true, false}, {false, false, true}},
        {7, {ItemKind::Teleport, ItemKind::Teleport, none}, {}, {false, false, true}},
        {8, {ItemKind::MagicField, ItemKind::MagicField, none}, {}, {false, false, true}},
        {9, {none, none, none}, {}, {false, true, true}},
        {10, {none, none, none}, {}, {false, true, true}},
        {11, {none, none, none}, {}, {false, false, false}},
        {12, {none, none, none}, {}, {false, false, false}},
        {13, {ItemKind::Door, ItemKind::Door, none}, {}, {false, false, true}},
        {15, {none, none, none}, {}, {true, true, true}},
        {200, {none, none, none}, {}, {true, true, true}},
    };
    for (const Case& c : cases) {
        for (uint32_t major = 1; major <= 3; ++major) {
            ItemsOtbBuilder file(major, 1, 1, "");
            file.item(c.group, 0).u16(OTB_ATTR_SERVERID, 50);
            ASSERT_TRUE(load(file)) << error;
            const ItemType& type = table.getItemType(50);
            const std::string where = "group " + std::to_string(c.group) + " major " + std::to_string(major);
            // The group number is stored even when it is reported as unknown; the warning doesn't
            // fail the load or drop the item.
            EXPECT_EQ(static_cast<int>(type.group), c.group) << where;
            EXPECT_EQ(type.kind, c.kind[major - 1]) << where;
            EXPECT_EQ(type.clientCharges, c.clientCharges[major - 1]) << where;
            EXPECT_EQ(warnings, c.warns[major - 1] ? std::vector<std::string>{"Unknown item group declaration"}
                                                   : std::vector<std::string>{})
                << where;
            // Every case uses id 50, so it must be free before the next load, or a duplicate
            // warning could join the expected ones.
            table.clear();
        }
    }
}

TEST_F(ItemsOtb, FlagBits)
{
    using Field = bool ItemType::*;
    // Pairs each flag bit with the member it controls, so that one loop can test them all.
    const std::pair<int, Field> bits[] = {
        {0, &ItemType::unpassable},   {1, &ItemType::blockMissiles}, {2, &ItemType::blockPathfinder},
        {5, &ItemType::pickupable},   {6, &ItemType::moveable},      {7, &ItemType::stackable},
        {13, &ItemType::alwaysOnTop}, {14, &ItemType::canReadText},  {15, &ItemType::rotatable},
        {16, &ItemType::isHangable},  {17, &ItemType::isVertical},   {18, &ItemType::isHorizontal},
        {20, &ItemType::allowDistRead},
    };
    for (uint32_t major : {1u, 3u}) {
        for (const auto& [bit, field] : bits) {
            ItemsOtbBuilder file(major, 1, 1, "");
            // Item 1 has just the tested bit and item 2 has every bit but that one. Together they
            // show that the field follows its own bit and no other. The ids are reused without
            // clearing the table, since a later node replaces the type stored before it.
            file.item(0, 1u << bit).u16(OTB_ATTR_SERVERID, 1);
            file.item(0, ~(1u << bit)).u16(OTB_ATTR_SERVERID, 2);
            ASSERT_TRUE(load(file)) << error;
            EXPECT_TRUE(table.getItemType(1).*field) << "bit " << bit;
            EXPECT_FALSE(table.getItemType(2).*field) << "bit " << bit;
            // Catches a bit that also switches on the field of another one.
            for (const auto& [otherBit, other] : bits) {
                if (otherBit != bit) {
                    EXPECT_FALSE(table.getItemType(1).*other) << "bit " << bit << " sets bit " << otherBit;
                }
            }
        }
        ItemsOtbBuilder file(major, 1, 1, "");
        // This flag has a meaning only under major 3. Under major 1 the same bit must leave
        // clientCharges off, because there the item group decides it.
        file.item(0, OTB_FLAG_CLIENT_CHARGES).u16(OTB_ATTR_SERVERID, 1);
        ASSERT_TRUE(load(file)) << error;
        EXPECT_EQ(table.getItemType(1).clientCharges, major == 3);
    }
}

// One damaged or odd attribute block and what loading it must give. The bytes are placed after a
// valid server id, and error stays empty for a case that loads.
struct AttributeCase {
    const char* name;
    uint32_t major;
    std::vector<uint8_t> attributes;
    bool loads;
    std::string error;
    std::vector<std::string> warnings;
    // Whether the client id attribute that follows is still read.
    bool clientIdRead;
};

// Takes ints so that numbers and character literals can stand in one list. Each value is cut to
// its low eight bits.
std::vector<uint8_t> bytesOf(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

TEST_F(ItemsOtb, AttributeLengthsAndMissingData)
{
    // Every case ends with a client id 0x0123 unless the node ends early.
    const std::vector<uint8_t> clientId = bytesOf({17, 2, 0, 0x23, 0x01});
    const auto with = [&](std::initializer_list<int> attribute) {
        std::vector<uint8_t> bytes = bytesOf(attribute);
        bytes.insert(bytes.end(), clientId.begin(), clientId.end());
        return bytes;
    };
    // There are three outcomes. A wrong length for the server id, client id or speed fails the
    // whole load. A wrong length elsewhere gives a warning and skips the data, so the client id
    // behind it is still read. Data that runs out gives a numbered warning and ends the attributes
    // of that node only. The data bytes 17 and 2 in the skipped blocks look like the start of a
    // client id, so a reader that didn't skip them would go astray.
    const AttributeCase cases[] = {
        {"server id of length 4", 1, with({16, 4, 0, 1, 0, 0, 0}), false,
         "items.otb: Unexpected data length of server id block (Should be 2 bytes)", {}, false},
        {"client id of length 1", 3, bytesOf({17, 1, 0, 5}), false,
         "items.otb: Unexpected data length of client id block (Should be 2 bytes)", {}, false},
        {"speed of length 3", 2, with({20, 3, 0, 1, 2, 3}), false,
         "items.otb: Unexpected data length of speed block (Should be 2 bytes)", {}, false},
        {"top order of length 2", 3, with({43, 2, 0, 17, 2}), true, "",
         {"items.otb: Unexpected data length of item toporder block (Should be 1 byte)"}, true},
        {"light of length 2", 2, with({42, 2, 0, 17, 2}), true, "",
         {"items.otb: Unexpected data length of item light (2) block (Should be 4 bytes)"}, true},
        {"name of length 128", 1, [&] {
             // The header declares 128 bytes, and the resize adds them behind its three bytes.
             // Filling them with 17 again imitates client id attributes.
             std::vector<uint8_t> bytes = bytesOf({18, 128, 0});
             bytes.resize(3 + 128, 17);
             bytes.insert(bytes.end(), clientId.begin(), clientId.end());
             return bytes;
         }(),
         true, "", {"items.otb: Unexpected data length of item name block (Should be 128 bytes)"}, true},
        {"description of length 200", 1, [&] {
             // The length 200 still fits in the low byte, so the high byte stays 0.
             std::vector<uint8_t> bytes = bytesOf({19, 200, 0});
             bytes.resize(3 + 200, 17);
             bytes.insert(bytes.end(), clientId.begin(), clientId.end());
             return bytes;
         }(),
         true, "", {"items.otb: Unexpected data length of item descr block (Should be 128 bytes)"}, true},
        {"volume of length 4", 1, with({22, 4, 0, 17, 2, 0, 9}), true, "",
         {"items.otb: Unexpected data length of item volume block (Should be 2 bytes)"}, true},
        {"weight of length 4", 1, with({23, 4, 0, 17, 2, 0, 9}), true, "",
         {"items.otb: Unexpected data length of item weight block (Should be 8 bytes)"}, true},
        {"rotate-to of length 1", 1, with({30, 1, 0, 17}), true, "",
         {"items.otb: Unexpected data length of item rotateTo block (Should be 2 bytes)"}, true},
        {"writeable of length 2", 1, with({44, 2, 0, 17, 2}), true, "",
         {"items.otb: Unexpected data length of item writeable block (Should be 4 bytes)"}, true},
        {"unknown attribute longer than the node", 1, bytesOf({99, 50, 0, 1, 2}), true, "", {}, false},
        {"length cut off", 1, bytesOf({17, 2}), true, "", {"Invalid item type property"}, false},
        {"server id data cut off", 1, bytesOf({16, 2, 0, 1}), true, "", {"Invalid item type property (2)"}, false},
        {"client id data cut off", 3, bytesOf({17, 2, 0, 1}), true, "", {"Invalid item type property (2)"}, false},
        {"name data cut off", 1, bytesOf({18, 10, 0, 'a', 'b'}), true, "", {"Invalid item type property (6)"}, false},
        {"description data cut off", 1, bytesOf({19, 10, 0, 'a'}), true, "", {"Invalid item type property (7)"}, false},
        {"speed data cut off", 3, bytesOf({20, 2, 0, 1}), true, "", {"Invalid item type property (3)"}, false},
        {"volume data cut off", 1, bytesOf({22, 2, 0}), true, "", {"Invalid item type property (8)"}, false},
        {"weight data cut off", 1, bytesOf({23, 8, 0, 1, 2, 3}), true, "", {"Invalid item type property (7)"}, false},
        {"rotate-to data cut off", 1, bytesOf({30, 2, 0, 1}), true, "", {"Invalid item type property (8)"}, false},
        {"light data cut off", 2, bytesOf({42, 4, 0, 1, 2, 3}), true, "", {"Invalid item type property (4)"}, false},
        {"top order data cut off", 3, bytesOf({43, 1, 0}), true, "", {"Invalid item type property (5)"}, false},
        {"writeable cut off in its first half", 1, bytesOf({44, 4, 0, 1}), true, "",
         {"Invalid item type property (9)"}, false},
        {"writeable cut off in its second half", 1, bytesOf({44, 4, 0, 1, 2, 3}), true, "",
         {"Invalid item type property (10)"}, false},
    };
    for (const AttributeCase& c : cases) {
        ItemsOtbBuilder file(c.major, 1, 1, "");
        file.item(0, 0).u16(OTB_ATTR_SERVERID, 40).raw(c.attributes);
        // A sound item after the damaged one shows whether loading went on.
        file.item(0, 0).u16(OTB_ATTR_SERVERID, 41);
        table.clear();
        EXPECT_EQ(load(file), c.loads) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(warnings, c.warnings) << c.name;
        if (c.loads) {
            // The type is stored even when its attributes end early; it then keeps the client id
            // default of 0.
            EXPECT_EQ(table.getItemType(40).clientId, c.clientIdRead ? 0x0123 : 0) << c.name;
            EXPECT_TRUE(table.typeExists(41)) << c.name;
        } else {
            // The load stops inside the first item, before that is stored, so neither id may
            // exist.
            EXPECT_FALSE(table.typeExists(40)) << c.name;
            EXPECT_FALSE(table.typeExists(41)) << c.name;
        }
    }
}

TEST_F(ItemsOtb, TopOrderCutOffIsZero)
{
    ItemsOtbBuilder file(3, 1, 1, "");
    // The attribute declares one byte and the node ends before it, so the order must fall back to
    // 0.
    file.item(0, 0).u16(OTB_ATTR_SERVERID, 40).raw({43, 1, 0});
    ASSERT_TRUE(load(file));
    EXPECT_EQ(table.getItemType(40).topOrder, 0);
}

TEST_F(ItemsOtb, NodesThatStoreNothingOrTheirIdTwice)
{
    ItemsOtbBuilder file(3, 1, 1, "");
    // Both nodes claim id 10. The later one wins, so the client id is 2, and the clash costs one
    // warning.
    file.item(0, 0).u16(OTB_ATTR_SERVERID, 10).u16(OTB_ATTR_CLIENTID, 1);
    file.item(0, 0).u16(OTB_ATTR_SERVERID, 10).u16(OTB_ATTR_CLIENTID, 2);
    // An item of group 14 is dropped without a warning. Its id does not count for maxItemId
    // either, which stays at 10.
    file.item(14, 0).u16(OTB_ATTR_SERVERID, 11);
    // Too short for its flags: no flags, no attributes, so no server id.
    file.bareItem(1).raw({0, 0, 0});
    ASSERT_TRUE(load(file)) << error;
    EXPECT_EQ(warnings, std::vector<std::string>{"items.otb: Duplicate items"});
    EXPECT_EQ(table.getItemType(10).clientId, 2);
    EXPECT_FALSE(table.typeExists(11));
    // A node without a server id lands at id 0.
    ASSERT_TRUE(table.typeExists(0));
    EXPECT_EQ(table.getItemType(0).group, ItemGroup::Ground);
    // No flags could be read, so the default stays. A node with flags of 0 would have ended up not
    // moveable.
    EXPECT_TRUE(table.getItemType(0).moveable);
    EXPECT_EQ(table.maxItemId, 10);
}

TEST_F(ItemsOtb, AnEmptyNodeIsWarnedAboutAndPassedOver)
{
    ItemsOtbBuilder file(3, 1, 1, "");
    file.item(0, 0).u16(OTB_ATTR_SERVERID, 10);
    std::vector<uint8_t> bytes = file.bytes();
    // Before the root's end marker: a node without data (its start marker is
    // directly followed by a child), then a plain node.
    const std::vector<uint8_t> nodes = {0xFE, 0xFE, 0x01, 0xFF, 0xFF, 0xFE, 0x00, 0, 0, 0, 0, 16, 2, 0, 11, 0, 0xFF};
    bytes.insert(bytes.end() - 1, nodes.begin(), nodes.end());
    ASSERT_TRUE(loadBytes(bytes)) << error;
    EXPECT_EQ(warnings, std::vector<std::string>{"Invalid item type encountered..."});
    EXPECT_TRUE(table.typeExists(10));
    // Finding id 11 proves that the reader passed over the empty node together with its child and
    // picked up at the next sibling.
    EXPECT_TRUE(table.typeExists(11));
}

TEST_F(ItemsOtb, VersionBlock)
{
    // This version only brings a warning that quotes the text in the file; the load itself
    // succeeds.
    ItemsOtbBuilder incorrect(3, 16, 5, "OTB 3.16.5");
    ASSERT_TRUE(load(incorrect));
    EXPECT_EQ(warnings, std::vector<std::string>{"items.otb: Incorrect OTB version (OTB 3.16.5)"});

    // A file of major 4 loads and its version is recorded, but its items are not stored.
    ItemsOtbBuilder later(4, 30, 1, "");
    later.item(0, 0).u16(OTB_ATTR_SERVERID, 10);
    ASSERT_TRUE(load(later));
    EXPECT_FALSE(table.typeExists(10));
    EXPECT_EQ(table.majorVersion, 4u);

    // The version attribute must have id 1 and a length of 140, and all 140 bytes must be there:
    // three 32-bit numbers and 128 bytes of text. The last row has 12 + 127 bytes after the header
    // and so falls one short.
    const std::pair<std::vector<uint8_t>, std::string> roots[] = {
        {{}, "Expected ROOT_ATTR_VERSION as first node of items.otb!"},
        {{2, 140, 0}, "Expected ROOT_ATTR_VERSION as first node of items.otb!"},
        {{1}, "items.otb: Size of version header is invalid, updated .otb version?"},
        {{1, 139, 0, 1, 0, 0, 0}, "items.otb: Size of version header is invalid, updated .otb version?"},
        {{1, 140, 0, 3, 0, 0, 0, 1, 0}, "items.otb: Size of version header is invalid, updated .otb version?"},
        {[] {
             std::vector<uint8_t> data = {1, 140, 0};
             data.resize(3 + 12 + 127, 0);
             return data;
         }(),
         "items.otb: Size of version header is invalid, updated .otb version?"},
    };
    for (const auto& [data, message] : roots) {
        EXPECT_FALSE(load(ItemsOtbBuilder(3, 1, 1, "").rootData(data))) << message;
        EXPECT_EQ(error, message);
    }
    // A file that breaks off inside the version block says so.
    std::vector<uint8_t> cut = ItemsOtbBuilder(3, 1, 1, "").bytes();
    // Keeps 33 bytes: four leading bytes, the start marker, five more bytes of the root, the
    // three-byte attribute header and 20 of the 140 bytes of version data. Here the file itself
    // ends, not just the node, hence the different error.
    cut.resize(4 + 1 + 5 + 3 + 20);
    EXPECT_FALSE(loadBytes(cut));
    EXPECT_EQ(error, "File end encountered unexpectedly");
}

TEST_F(ItemsOtb, FilesThatCannotBeOpened)
{
    EXPECT_FALSE(table.loadFromOtb(folder.file("missing.otb"), error, warnings));
    EXPECT_EQ(error, "Couldn't open file \"" + folder.file("missing.otb") + "\":Could not open file");
    // The first four bytes are not all zero, so the file is refused on opening and the message
    // names the path.
    EXPECT_FALSE(loadBytes({1, 0, 0, 0, 0xFE, 0, 0xFF}));
    EXPECT_EQ(error, "Couldn't open file \"" + folder.file("items.otb") + "\":Node file syntax error");
    // The leading bytes are accepted here, but 0x01 stands where the root's start marker belongs.
    // The fault shows only after opening, so the message comes without the path.
    EXPECT_FALSE(loadBytes({0, 0, 0, 0, 0x01}));
    EXPECT_EQ(error, "Node file syntax error");
}

TEST_F(ItemsOtb, SignaturesTieTheMajorVersionToTheRelease)
{
    struct Case {
        int release;
        uint32_t major;
        bool loads;
    };
    // Releases 10, 3 and 8 each show a major that is refused; for instance, 10 takes major 3 but
    // not 2. Release 0, which the fixture sets as its neutral value, lets major 2 through.
    const Case cases[] = {
        {10, 2, false}, {10, 3, true}, {3, 1, true},  {3, 2, false}, {7, 2, true},
        {8, 3, false},  {9, 2, true},  {20, 1, true}, {0, 2, true},
    };
    settings().setInteger(SettingId::CHECK_SIGNATURES, 1);
    for (const Case& c : cases) {
        setLoadedClientReleaseId(c.release);
        ItemsOtbBuilder file(c.major, 1, 1, "");
        file.item(0, 0).u16(OTB_ATTR_SERVERID, 10);
        EXPECT_EQ(load(file), c.loads) << c.release << " " << c.major;
        if (!c.loads) {
            EXPECT_EQ(error, "Unsupported items.otb version (version " + std::to_string(c.major) + ")");
        }
    }
    // The same pair of release 10 and major 2 that the first case refuses must load once the check
    // is off.
    settings().setInteger(SettingId::CHECK_SIGNATURES, 0);
    setLoadedClientReleaseId(10);
    ItemsOtbBuilder file(2, 1, 1, "");
    EXPECT_TRUE(load(file)) << error;
}

// The caller's checks and sprite lookup hold, whatever the settings, the
// loaded release and the installed lookup say.
TEST_F(ItemsOtb, TheCallersChecksAndSpriteLookupHold)
{
    ItemsOtbBuilder file(2, 1, 1, "");
    file.item(1, 0).u16(OTB_ATTR_SERVERID, 10).u16(OTB_ATTR_CLIENTID, 33);
    const std::vector<uint8_t> bytes = file.bytes();
    const std::string name = folder.file("items.otb");
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    // The global state would let this file in: the check is off, and release 7 goes with major 2.
    // The refusal below can therefore come only from the values in reading.
    setLoadedClientReleaseId(7);

    ItemTypeTable::OtbReading reading;
    reading.checkSignatures = true;
    reading.clientReleaseId = 10;
    EXPECT_FALSE(table.loadFromOtb(name, reading, error, warnings));
    EXPECT_EQ(error, "Unsupported items.otb version (version 2)");

    reading.clientReleaseId = 7;
    // The lookup derives the colour from the client id, so 33 must come out as 34. That proves
    // both that this function was called and that it was given the right id.
    reading.spriteLookup = [](uint16_t clientId) {
        return ItemTypeTable::SpriteLink{nullptr, static_cast<uint8_t>(clientId + 1)};
    };
    ASSERT_TRUE(table.loadFromOtb(name, reading, error, warnings)) << error;
    EXPECT_EQ(table.getItemType(10).minimapColour, 34);
}

TEST_F(ItemsOtb, DamagedFilesNeverCrash)
{
    // The items hold 0xFE and 0xFF inside ids and text lengths, the same values that mark the
    // start and end of a node, so that damage can strike data that has to be told apart from
    // markers. The last item declares 0xFFFF bytes for its name and supplies two.
    ItemsOtbBuilder file(1, 3, 1, "OTB");
    file.item(1, OTB_FLAG_UNPASSABLE).u16(OTB_ATTR_SERVERID, 100).u16(OTB_ATTR_CLIENTID, 0xFEFF).text(OTB_ATTR_NAME, "grass");
    file.item(2, 0).u16(OTB_ATTR_SERVERID, 0xFDFD).weight(2.5).attribute(OTB_ATTR_WRITEABLE3, {0xFF, 0xFE, 0xFD, 0x01});
    file.item(0, 0).u16(OTB_ATTR_SERVERID, 102).attribute(OTB_ATTR_NAME, 0xFFFF, {1, 2});
    const std::vector<uint8_t> whole = file.bytes();
    ASSERT_TRUE(loadBytes(whole)) << error;
    // Tries every shorter length, down to an empty file. Whatever the cut, the result and the
    // message must agree: success comes with no error, and failure always gives a reason.
    for (size_t size = 0; size < whole.size(); ++size) {
        table.clear();
        const bool loaded = loadBytes(std::vector<uint8_t>(whole.begin(), whole.begin() + size));
        EXPECT_EQ(loaded, error.empty()) << "cut at " << size;
    }
    // A file that ends inside a node does not pass for a whole one.
    EXPECT_FALSE(loadBytes(std::vector<uint8_t>(whole.begin(), whole.end() - 4)));
    EXPECT_EQ(error, "File end encountered unexpectedly");
    // Starts behind the four leading bytes, which would otherwise just make the file fail on
    // opening. The values include both node markers, so nodes get split, closed early or left
    // open.
    for (size_t at = 4; at < whole.size(); ++at) {
        for (uint8_t value : {0x00, 0x10, 0x7F, 0xFD, 0xFE, 0xFF}) {
            std::vector<uint8_t> damaged = whole;
            damaged[at] = value;
            table.clear();
            // The result is ignored because some changes still leave a loadable file. What counts
            // is that every load returns.
            loadBytes(damaged);
        }
    }
}

} // namespace
