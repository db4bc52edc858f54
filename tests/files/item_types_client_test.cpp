// Item types against a loaded client: the sample client's items files in
// every major version, and the real items.otb and items.xml against what a
// small reader of this test finds in the files itself.
#include "model/loaded_release.h"
#include "files/sprite_store.h"
#include "model/item_type_table.h"
#include "model/settings.h"
#include "sample/sample_client.h"
#include "sample/sample_dat.h"
#include "sample/sample_items.h"
#include "shell/core/workbench.h"
#include "support/file_contents.h"
#include "support/real_data.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <libxml/xmlreader.h>

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

// --- A node-file scan of its own -------------------------------------------

struct ScannedItem {
    // The node's first byte, present even in nodes too short to carry flags.
    uint8_t group = 0;
    // Empty when the node's data has fewer than five bytes, so that missing flags can be told from
    // flags of 0.
    std::optional<uint32_t> flags;
    uint16_t serverId = 0;
    // Stays empty unless attribute 17 occurs with a length of two bytes; the comparisons then
    // expect client id 0.
    std::optional<uint16_t> clientId;
};

// Items are kept in file order. The test below keeps pointers into this vector, so it must neither
// grow nor go away while they are in use.
struct ScannedOtb {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    std::vector<ScannedItem> items;
};

// A cursor over the whole file, good for one scan. Reads go through at(), so a truncated file ends
// in std::out_of_range and a misplaced marker in std::runtime_error; neither yields a half-filled
// result.
class NodeScan {
public:
    explicit NodeScan(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    ScannedOtb scan()
    {
        // The first four bytes are passed over unchecked; the root node has to start right after
        // them.
        pos_ = 4;
        expect(0xFE);
        const std::vector<uint8_t> root = data();
        ScannedOtb otb;
        // The root is laid out like an item: one byte, four bytes of flags, one attribute byte and
        // two length bytes, which puts the attribute's payload at 8. The three version numbers are
        // its first twelve bytes.
        otb.major = u32(root, 8);
        otb.minor = u32(root, 12);
        otb.build = u32(root, 16);
        while (peek() == 0xFE) {
            ++pos_;
            // data() stops at the next unescaped marker, either a nested node or this item's end.
            // Nested nodes have to be skipped before the closing 0xFF can be expected.
            otb.items.push_back(item(data()));
            skipChildren();
            expect(0xFF);
        }
        expect(0xFF);
        return otb;
    }

private:
    static uint32_t u32(const std::vector<uint8_t>& data, size_t at)
    {
        // Little-endian: 01 00 02 00 gives 0x00020001. Only the top byte needs the cast, because a
        // uint8_t promotes to int and a value of 0x80 or more shifted by 24 would reach the sign
        // bit.
        return data.at(at) | data.at(at + 1) << 8 | data.at(at + 2) << 16 | static_cast<uint32_t>(data.at(at + 3)) << 24;
    }
    static uint16_t u16(const std::vector<uint8_t>& data, size_t at)
    {
        return static_cast<uint16_t>(data.at(at) | data.at(at + 1) << 8);
    }

    static ScannedItem item(const std::vector<uint8_t>& data)
    {
        ScannedItem item;
        item.group = data.at(0);
        // Too short for flags: only the group is known, and both ids keep their defaults.
        if (data.size() < 5) {
            return item;
        }
        item.flags = u32(data, 1);
        // Each attribute is one type byte, a two-byte length and the payload. Two attributes of
        // two bytes each make 15 bytes of data: at goes 5, 8, 10, 13, 15, and the loop ends
        // because no further header fits.
        for (size_t at = 5; at + 3 <= data.size();) {
            const uint8_t attribute = data[at];
            const uint16_t length = u16(data, at + 1);
            at += 3;
            if (attribute == 16 && length == 2) {
                item.serverId = u16(data, at);
            } else if (attribute == 17 && length == 2) {
                item.clientId = u16(data, at);
            }
            // Applies to attributes of every type, so unknown ones are stepped over by their
            // stated length.
            at += length;
        }
        return item;
    }

    uint8_t peek() const { return bytes_.at(pos_); }
    void expect(uint8_t marker)
    {
        // The position is advanced only after a match, so the message names the offset of the
        // offending byte.
        if (peek() != marker) {
            throw std::runtime_error("marker expected at " + std::to_string(pos_));
        }
        ++pos_;
    }
    std::vector<uint8_t> data()
    {
        std::vector<uint8_t> out;
        while (peek() != 0xFE && peek() != 0xFF) {
            // The byte after 0xFD is taken literally, whatever it is: FD FE adds a single FE to
            // the data. Without this step an escaped marker value would end the node early.
            if (peek() == 0xFD) {
                ++pos_;
            }
            out.push_back(peek());
            ++pos_;
        }
        return out;
    }
    void skipChildren()
    {
        // Each level consumes its children's end markers but not its own, so on return the
        // position is at the 0xFF that the caller expects.
        while (peek() == 0xFE) {
            ++pos_;
            data();
            skipChildren();
            expect(0xFF);
        }
    }

    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

// --- An XML scan of its own --------------------------------------------------

// What items.xml gives the ids that have a type: the names of its "item"
// entries directly inside the root (their name attribute, then their own
// "name" properties in order), and the ids it makes magic fields. The file
// is read as XML by libxml2's streaming reader (not the tree the editor
// builds), so a byte-order mark, the file's declared encoding, entities and
// the white space that XML turns into blanks in attribute values are taken
// as XML takes them.
struct XmlFacts {
    // Remains false when the file cannot be opened or holds no element, which lets the test notice
    // a scan that read nothing.
    bool rootIsItems = false;
    std::map<int, std::string> names;
    std::set<int> magicFields;
};

struct TextReaderFree {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

// Returns nothing for a missing attribute and an empty string for an empty one; the callers treat
// the two differently. libxml2 hands out an allocated copy, which is freed here once its text has
// been taken.
std::optional<std::string> attributeOf(xmlTextReader* reader, const char* name)
{
    xmlChar* value = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
    if (!value) {
        return std::nullopt;
    }
    std::string text = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return text;
}

XmlFacts factsFromXml(const std::filesystem::path& file, const std::map<int, const ScannedItem*>& types)
{
    XmlFacts facts;
    const std::unique_ptr<xmlTextReader, TextReaderFree> reader(
        xmlReaderForFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!reader) {
        return facts;
    }
    // The ids of the depth 1 entry being read. The streaming reader reports the properties after
    // their entry, so this list links the two.
    std::vector<int> ids;
    while (xmlTextReaderRead(reader.get()) == 1) {
        if (xmlTextReaderNodeType(reader.get()) != XML_READER_TYPE_ELEMENT) {
            continue;
        }
        const int depth = xmlTextReaderDepth(reader.get());
        const std::string name = reinterpret_cast<const char*>(xmlTextReaderConstName(reader.get()));
        if (depth == 0) {
            facts.rootIsItems = name == "items";
        } else if (depth == 1) {
            // Cleared before the name is looked at; otherwise the properties of some other element
            // would be added to the ids of the item before it.
            ids.clear();
            if (name != "item") {
                continue;
            }
            // A missing attribute reads as 0. An entry with fromid 100 and no toid therefore runs
            // from 100 to 0 and covers no id.
            const auto number = [&](const char* key) { return std::atoi(attributeOf(reader.get(), key).value_or("0").c_str()); };
            int first = number("fromid");
            int last = number("toid");
            // A single id wins over a range when an entry has both.
            if (attributeOf(reader.get(), "id")) {
                first = last = number("id");
            }
            const std::optional<std::string> itemName = attributeOf(reader.get(), "name");
            for (int id = first; id <= last; ++id) {
                // Ids without a type are left out, and so are 20001 to 20099 even when they have
                // one; 20000 and 20100 still count.
                if (types.count(id) && (id < 20001 || id > 20099)) {
                    ids.push_back(id);
                    // An entry without a name attribute leaves a name from an earlier entry
                    // standing, while one with it replaces that name.
                    if (itemName) {
                        facts.names[id] = *itemName;
                    }
                }
            }
        } else if (depth == 2) {
            const std::optional<std::string> key = attributeOf(reader.get(), "key");
            const std::optional<std::string> value = attributeOf(reader.get(), "value");
            if (!key || !value) {
                continue;
            }
            for (int id : ids) {
                // Properties come after their entry in the document, so they replace its name
                // attribute, and the last of several wins. Deeper elements are ignored because
                // only depth 2 gets here.
                if (*key == "name") {
                    facts.names[id] = *value;
                } else if (*key == "type" && *value == "magicfield") {
                    facts.magicFields.insert(id);
                }
            }
        }
    }
    return facts;
}

// A generated client whose Tibia.dat has an object for every client id up to
// the highest, loaded into the sprite store.
void loadGeneratedClient(const TempDir& client, uint16_t highestClientId)
{
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(writeSampleClient(client.path().string(), 20, highestClientId));
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(workbench().spriteStore().loadDat(error, warnings, client.file("Tibia.dat"))) << error;
}

} // namespace

// Item types with a client loaded: settings, release and sprite store are
// reset around each test.
class ClientItemTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings().reset();
        setLoadedClientReleaseId(0);
    }
    void TearDown() override
    {
        settings().reset();
        setLoadedClientReleaseId(0);
        // The store belongs to the workbench and outlives the fixture, so its objects would still
        // be there for the next test.
        workbench().spriteStore().clear();
    }
};

TEST_F(ClientItemTypes, RealFilesLoadAsTheirOwnBytesSay)
{
    const std::optional<RealData> data = findRealData();
    if (!data) {
        GTEST_SKIP() << noRealDataReason();
    }
    const ScannedOtb scanned = NodeScan(readFileBytes(data->itemsOtb)).scan();
    // Keyed by server id and therefore sorted, which gives the highest id at the end. The pointers
    // lead into scanned.items, which stays unchanged for the whole test.
    std::map<int, const ScannedItem*> expected;
    uint16_t highestClientId = 0;
    for (const ScannedItem& item : scanned.items) {
        // Items of group 14 are not expected in the table. The count of types further down would
        // fail if the table had kept one.
        if (item.group != 14) {
            expected[item.serverId] = &item;
            // The generated client has to reach this id, or the sprite checks would look for
            // objects that its Tibia.dat does not have.
            highestClientId = std::max(highestClientId, item.clientId.value_or(0));
        }
    }
    ASSERT_FALSE(expected.empty());

    TempDir client;
    ASSERT_NO_FATAL_FAILURE(loadGeneratedClient(client, highestClientId));

    ItemTypeTable table;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(table.loadFromOtb(data->itemsOtb.string(), error, warnings)) << error;
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_TRUE(table.loadFromXml(data->itemsXml.string(), error)) << error;

    // Real files put pools (which always hold a fluid) in group 11 and the
    // vessels that may stand empty in group 12, whatever their names.
    for (const auto& [id, item] : expected) {
        const ItemType& type = table.getItemType(static_cast<uint16_t>(id));
        if (item->group == 11) {
            EXPECT_TRUE(type.isSplash()) << id;
        } else if (item->group == 12) {
            EXPECT_TRUE(type.isFluidContainer()) << id;
            EXPECT_FALSE(type.isSplash()) << id;
        }
    }

    EXPECT_EQ(table.majorVersion, scanned.major);
    EXPECT_EQ(table.minorVersion, scanned.minor);
    EXPECT_EQ(table.buildNumber, scanned.build);
    size_t typeCount = 0;
    // The index is wider than an id: a uint16_t would wrap to 0 and never reach a table size of
    // 65536.
    for (size_t id = 0; id < table.size(); ++id) {
        typeCount += table.typeExists(static_cast<uint16_t>(id));
    }
    EXPECT_EQ(typeCount, expected.size());
    EXPECT_EQ(table.maxItemId, expected.rbegin()->first);

    using Field = bool ItemType::*;
    // Bit numbers of the flags paired with the members they must set, so that one loop can check
    // them all. Flags of 0x2080 have bits 7 and 13 and ask for stackable and alwaysOnTop, with the
    // other ten false.
    const std::pair<int, Field> bits[] = {
        {0, &ItemType::unpassable},   {1, &ItemType::blockMissiles}, {2, &ItemType::blockPathfinder},
        {5, &ItemType::pickupable},   {6, &ItemType::moveable},      {7, &ItemType::stackable},
        {13, &ItemType::alwaysOnTop}, {15, &ItemType::rotatable},    {16, &ItemType::isHangable},
        {17, &ItemType::isVertical},  {18, &ItemType::isHorizontal}, {20, &ItemType::allowDistRead},
    };
    const XmlFacts xml = factsFromXml(data->itemsXml, expected);
    // A scan that read no file would prove nothing.
    ASSERT_TRUE(xml.rootIsItems);
    for (const auto& [id, item] : expected) {
        ASSERT_TRUE(table.typeExists(static_cast<uint16_t>(id))) << id;
        const ItemType& type = table.getItemType(static_cast<uint16_t>(id));
        EXPECT_EQ(type.id, id);
        EXPECT_EQ(type.clientId, item->clientId.value_or(0)) << id;
        EXPECT_EQ(type.sprite, workbench().spriteStore().getGameSprite(type.clientId)) << id;
        // The comparison above also holds when both sides are null; from client id 100 on there
        // must be a real sprite.
        if (item->clientId.value_or(0) >= 100) {
            ASSERT_NE(type.sprite, nullptr) << id;
            EXPECT_EQ(type.minimapColour, type.sprite->getMinimapColour()) << id;
        }
        // The XML has the last word here: a magic field is expected in group 8 whatever group the
        // item file gave it.
        EXPECT_EQ(static_cast<int>(type.group), xml.magicFields.count(id) ? 8 : item->group) << id;
        const uint32_t flags = item->flags.value_or(0);
        for (const auto& [bit, field] : bits) {
            EXPECT_EQ(type.*field, (flags >> bit & 1) != 0) << id << " bit " << bit;
        }
        // Major version 3 states this in flag bit 22; for the other versions it follows from group
        // 6.
        EXPECT_EQ(type.clientCharges, scanned.major == 3 ? (flags >> 22 & 1) != 0 : item->group == 6) << id;
        auto name = xml.names.find(id);
        EXPECT_EQ(type.name, name == xml.names.end() ? std::string() : name->second) << id;
    }
}

class SampleItemTypes : public ClientItemTypes {
protected:
    // Writes and loads the sample client of a release with its items files.
    void load(int releaseId, uint32_t majorVersion)
    {
        // One test may load several clients in a row, so the objects of the previous one are
        // dropped first. The table is not cleared here; tests that load repeatedly do that
        // themselves.
        workbench().spriteStore().clear();
        ASSERT_TRUE(writeSampleClient(folder.path().string(), releaseId));
        ASSERT_TRUE(writeSampleItems(folder.path().string(), releaseId, majorVersion));
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(workbench().spriteStore().loadDat(error, warnings, folder.file("Tibia.dat"))) << error;
        ASSERT_TRUE(table.loadFromOtb(folder.file("items.otb"), error, warnings)) << error;
        ASSERT_TRUE(table.loadFromXml(folder.file("items.xml"), error)) << error;
        // Both loadDat and loadFromOtb were given this list, so a warning from either one fails
        // the test.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }

    const ItemType& type(const char* name) const { return table.getItemType(sampleServerId(name)); }

    TempDir folder;
    ItemTypeTable table;
};

TEST_F(SampleItemTypes, EveryMajorVersionDescribesTheCatalogue)
{
    for (uint32_t major = 1; major <= 3; ++major) {
        table.clear();
        ASSERT_NO_FATAL_FAILURE(load(20, major));
        const std::string where = "major " + std::to_string(major);
        EXPECT_EQ(table.majorVersion, major);
        EXPECT_EQ(table.minorVersion, 20u);
        for (const SampleDatObject& object : sampleDatItems()) {
            const uint16_t serverId = sampleServerId(object.name);
            ASSERT_TRUE(table.typeExists(serverId)) << object.name;
            const ItemType& item = table.getItemType(serverId);
            EXPECT_EQ(item.clientId, sampleItemId(object.name)) << object.name;
            EXPECT_EQ(item.sprite, workbench().spriteStore().getGameSprite(item.clientId)) << object.name;
            // Needed beside the equality above, which two null pointers would satisfy.
            EXPECT_NE(item.sprite, nullptr) << object.name;
            EXPECT_EQ(item.name, object.name) << where;
            EXPECT_EQ(item.isGroundTile(), object.kind == SampleObjectKind::Ground) << object.name;
        }
        // Relies on the last object of the catalogue having the highest server id.
        EXPECT_EQ(table.maxItemId, sampleServerId(sampleDatItems().back().name));
        EXPECT_TRUE(type("stone wall horizontal door").isDoor()) << where;
        EXPECT_TRUE(type("stone wall horizontal").unpassable) << where;
        EXPECT_TRUE(type("parcel").isContainer()) << where;
        EXPECT_EQ(type("parcel").volume, 10) << where;
        EXPECT_TRUE(type("vial").isFluidContainer()) << where;
        EXPECT_TRUE(type("gold coin").stackable) << where;
        EXPECT_TRUE(type("grass border north").alwaysOnTop) << where;
        EXPECT_EQ(type("grass border north").topOrder, 1) << where;
        EXPECT_FLOAT_EQ(type("stone").weight, 15.5f) << where;
        EXPECT_TRUE(type("book").canReadText) << where;
        EXPECT_TRUE(type("book").canWriteText) << where;
        EXPECT_EQ(type("book").maxTextLen, 512) << where;
        EXPECT_EQ(type("book").description, "Its pages are empty.") << where;
    }
}

TEST_F(SampleItemTypes, EachReleaseTakesItsOwnMajorVersion)
{
    // Has to be set in the test itself, since SetUp has just reset the settings.
    settings().setInteger(SettingId::CHECK_SIGNATURES, 1);
    for (int release : {3, 8, 10, 20}) {
        setLoadedClientReleaseId(release);
        table.clear();
        // Major version 0 leaves the choice to the sample writer, which is expected to take the
        // one belonging to the release.
        ASSERT_NO_FATAL_FAILURE(load(release, 0)) << release;
        EXPECT_EQ(table.majorVersion, sampleItemsMajorVersion(release));
    }
    // Major versions 1 to 3 are written by the test above; 4 must be refused.
    EXPECT_FALSE(writeSampleItems(folder.path().string(), 20, 4));
}
