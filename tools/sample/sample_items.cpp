/*
 * Turns the sample catalogue into a matching pair of item files, a binary items.otb and an
 * items.xml. Both writers walk the catalogue, ask describe() for the groups, flags and texts of
 * each object, and add the same offset to its client id, which keeps the two files in step. The
 * major version decides which file carries a fact: major 1 puts names, texts and weights into the
 * binary file as well, and major 3 moves the door kind into the XML. The corpus writers reuse
 * these generators and add hand-made odd input.
 */
#include "sample/sample_items.h"

#include "sample/sample_dat.h"
#include "sample/sample_file.h"

#include <filesystem>
#include <utility>

namespace {

constexpr uint8_t groupGround = 1;
constexpr uint8_t groupContainer = 2;
constexpr uint8_t groupFluid = 12;
constexpr uint8_t groupDoor = 13;
constexpr uint32_t sampleBuildNumber = 1;

constexpr uint32_t blocking = OTB_FLAG_UNPASSABLE | OTB_FLAG_BLOCK_MISSILES | OTB_FLAG_BLOCK_PATHFINDER;
constexpr uint32_t carried = OTB_FLAG_MOVEABLE | OTB_FLAG_PICKUPABLE;

// What items.otb and items.xml say of one catalogue item.
struct SampleItemType {
    // A zero topOrder, weight, volume or maxTextLen and a null pointer mean "not set": the writers
    // then leave the attribute out.
    uint8_t group = 0;
    uint32_t flags = 0;
    uint8_t topOrder = 0;
    // The weight in hundredths, as items.xml writes it.
    int weight = 0;
    const char* description = nullptr;
    uint16_t volume = 0;
    uint16_t maxTextLen = 0;
    // The items.xml type of a major-3 file, where the group says less.
    const char* xmlType = nullptr;
};

bool endsWith(const std::string& text, const std::string& end)
{
    // The size test must come first: for a text shorter than the ending the unsigned subtraction
    // would wrap round and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Grounds, borders and walls are settled by their kind, while plain items are told apart by exact
// name. Renaming a catalogue item therefore changes its type without any error.
SampleItemType describe(const SampleDatObject& object)
{
    SampleItemType type;
    const std::string name = object.name;
    switch (object.kind) {
    case SampleObjectKind::Ground:
        type.group = groupGround;
        // Water keeps the unpassable and pathfinder flags but lets missiles across; every other
        // ground has no flags.
        type.flags = name == "water" ? blocking & ~OTB_FLAG_BLOCK_MISSILES : 0;
        return type;
    case SampleObjectKind::Border:
        type.flags = OTB_FLAG_ALWAYS_ON_TOP;
        type.topOrder = 1;
        return type;
    case SampleObjectKind::Wall:
        type.flags = blocking | OTB_FLAG_ALWAYS_ON_TOP | OTB_FLAG_HANGABLE;
        type.topOrder = 2;
        // A door is a wall piece whose name ends in "door"; it keeps the wall's flags and top
        // order. Both the group and the XML type are set here, and the writers choose between them
        // by major version.
        if (endsWith(name, "door")) {
            type.group = groupDoor;
            type.xmlType = "door";
        }
        return type;
    case SampleObjectKind::Item:
    case SampleObjectKind::Outfit:
        break;
    }
    if (name == "gold coin") {
        type.flags = carried | OTB_FLAG_STACKABLE;
        type.weight = 10;
    } else if (name == "vial") {
        type.group = groupFluid;
        type.flags = carried;
        type.weight = 180;
    } else if (name == "parcel") {
        type.group = groupContainer;
        type.flags = carried;
        type.weight = 1800;
        type.volume = 10;
    } else if (name == "book") {
        type.flags = carried | OTB_FLAG_READABLE;
        type.weight = 1300;
        type.maxTextLen = 512;
        type.description = "Its pages are empty.";
    } else if (name == "invisible marker") {
        // Named on its own because the last branch would make it blocking.
        type.flags = 0;
    } else if (name == "stone" || name == "torch") {
        type.flags = carried;
        type.weight = name == "stone" ? 1550 : 250;
    } else {
        // Any item name not listed above ends up here as a blocking object without weight, so a
        // new catalogue item that can be carried needs its own branch.
        type.flags = blocking;
        type.description = name == "big tree" ? "An old oak." : nullptr;
    }
    return type;
}

std::string escapeXml(const std::string& text)
{
    std::string out;
    // Each source character is looked at once, so the ampersands of the inserted entities are not
    // escaped again: "a<b" gives "a&lt;b".
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string property(const std::string& key, const std::string& value)
{
    return "\t\t<attribute key=\"" + key + "\" value=\"" + escapeXml(value) + "\" />\n";
}

} // namespace

uint16_t sampleServerId(const std::string& name)
{
    const uint16_t clientId = sampleItemId(name);
    // An unknown name stays 0 instead of becoming the offset itself; client id 100 becomes server
    // id 2000.
    return clientId == 0 ? 0 : static_cast<uint16_t>(clientId + sampleServerIdOffset);
}

uint32_t sampleItemsMajorVersion(int releaseId)
{
    // Release ids count up with the releases: 6 gives major 1, 7 to 9 give 2, and 10 upwards gives
    // 3.
    if (releaseId < 7) {
        return 1;
    }
    return releaseId < 10 ? 2 : 3;
}

ItemsOtbBuilder sampleItemsOtb(int releaseId, uint32_t majorVersion)
{
    const std::string versionText = "OTB " + std::to_string(majorVersion) + "." + std::to_string(releaseId) + "."
                                    + std::to_string(sampleBuildNumber) + "-sample";
    ItemsOtbBuilder file(majorVersion, static_cast<uint32_t>(releaseId), sampleBuildNumber, versionText);
    const std::vector<SampleDatObject>& items = sampleDatItems();
    for (size_t index = 0; index < items.size(); ++index) {
        const SampleDatObject& object = items[index];
        const SampleItemType type = describe(object);
        // The id is found by name, not by index, so two catalogue items with the same name would
        // share one id.
        const uint16_t clientId = static_cast<uint16_t>(sampleItemId(object.name));
        // Major 3 writes doors with group 0, and sampleItemsXml() supplies type "door" for the
        // same major version. The two conditions have to change together.
        const uint8_t group = majorVersion == 3 && type.group == groupDoor ? 0 : type.group;
        file.item(group, type.flags)
            .u16(OTB_ATTR_SERVERID, static_cast<uint16_t>(clientId + sampleServerIdOffset))
            .u16(OTB_ATTR_CLIENTID, clientId);
        if (object.kind == SampleObjectKind::Ground) {
            file.u16(OTB_ATTR_SPEED, 150);
        }
        if (object.light) {
            // The shift binds tighter than the or, so the low 16 bits hold 7 and the high 16 bits
            // hold 206.
            file.u32(OTB_ATTR_LIGHT2, 7 | 206u << 16);
        }
        if (type.topOrder != 0) {
            file.u8(OTB_ATTR_TOPORDER, type.topOrder);
        }
        // Only major 1 carries names and texts in the binary file; for the others they stand in
        // items.xml alone.
        if (majorVersion == 1) {
            file.text(OTB_ATTR_NAME, object.name);
            if (type.description) {
                file.text(OTB_ATTR_DESCR, type.description);
            }
            if (type.volume != 0) {
                file.u16(OTB_ATTR_MAXITEMS, type.volume);
            }
            if (type.weight != 0) {
                // The hundredths become whole units here, so 1550 is passed as 15.5, while
                // items.xml gets the plain 1550.
                file.weight(type.weight / 100.0);
            }
            if (type.maxTextLen != 0) {
                // The length goes into the last two bytes, low byte first: 512 is written as 0, 2.
                file.attribute(OTB_ATTR_WRITEABLE3, {0, 0, static_cast<uint8_t>(type.maxTextLen),
                                                     static_cast<uint8_t>(type.maxTextLen >> 8)});
            }
        }
    }
    return file;
}

std::string sampleItemsXml(uint32_t majorVersion)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<items>\n";
    for (const SampleDatObject& object : sampleDatItems()) {
        const SampleItemType type = describe(object);
        const uint16_t serverId = static_cast<uint16_t>(sampleItemId(object.name) + sampleServerIdOffset);
        std::string properties;
        if (majorVersion == 3 && type.xmlType) {
            properties += property("type", type.xmlType);
        }
        if (type.description) {
            properties += property("description", type.description);
        }
        if (type.weight != 0) {
            properties += property("weight", std::to_string(type.weight));
        }
        if (type.volume != 0) {
            properties += property("containerSize", std::to_string(type.volume));
        }
        if (type.maxTextLen != 0) {
            properties += property("writeable", "1");
            properties += property("maxTextLen", std::to_string(type.maxTextLen));
        }
        text += "\t<item id=\"" + std::to_string(serverId) + "\" name=\"" + escapeXml(object.name) + "\"";
        // An item without properties closes itself; otherwise the collected lines become its
        // children.
        text += properties.empty() ? " />\n" : ">\n" + properties + "\t</item>\n";
    }
    return text + "</items>\n";
}

bool writeSampleItems(const std::string& folder, int releaseId, uint32_t majorVersion)
{
    // The 0 must be replaced before the range check, which would refuse it.
    if (majorVersion == 0) {
        majorVersion = sampleItemsMajorVersion(releaseId);
    }
    if (majorVersion < 1 || majorVersion > 3) {
        return false;
    }
    const std::filesystem::path base(folder);
    return sampleItemsOtb(releaseId, majorVersion).write((base / "items.otb").string())
           && writeSampleText(base / "items.xml", sampleItemsXml(majorVersion));
}

bool writeItemsOtbCorpus(const std::string& folder)
{
    const std::filesystem::path base(folder);
    bool written = true;
    for (uint32_t major = 1; major <= 3; ++major) {
        // The write comes before && so that each file is tried even after a failure.
        written = sampleItemsOtb(20, major).write((base / ("sample-major-" + std::to_string(major))).string())
                  && written;
    }
    // Oddities a reader has to get through: server id 6 used twice, a top order given once as one
    // byte and once as two, a name of one byte passed with 0xFFFF, and an item without a server
    // id.
    ItemsOtbBuilder odd(1, 16, 2, "OTB 1.16.2");
    odd.item(14, 0).u16(OTB_ATTR_SERVERID, 5);
    odd.item(13, blocking).u16(OTB_ATTR_SERVERID, 6).u8(OTB_ATTR_TOPORDER, 1).u16(OTB_ATTR_TOPORDER, 2);
    odd.item(6, OTB_FLAG_CLIENT_CHARGES).u16(OTB_ATTR_SERVERID, 6).attribute(OTB_ATTR_NAME, 0xFFFF, {'a'});
    odd.bareItem(1).raw({1, 2});
    odd.item(0, 0).raw({OTB_ATTR_WRITEABLE3, 4, 0, 1});
    written = odd.write((base / "odd-nodes").string()) && written;
    ItemsOtbBuilder fatal(2, 8, 1, "");
    // The server id takes four bytes here, where the sample files write two.
    fatal.item(0, 0).attribute(OTB_ATTR_SERVERID, {1, 0, 0, 0});
    written = fatal.write((base / "fatal-server-id").string()) && written;
    std::vector<uint8_t> cut = sampleItemsOtb(20, 1).bytes();
    cut.resize(cut.size() / 2);
    written = writeSampleFile(base / "cut-in-half", cut) && written;
    return written;
}

bool writeItemsXmlCorpus(const std::string& folder)
{
    const std::filesystem::path base(folder);
    bool written = true;
    for (uint32_t major = 1; major <= 3; ++major) {
        written = writeSampleText(base / ("sample-major-" + std::to_string(major)), sampleItemsXml(major)) && written;
    }
    // Well-formed XML with values out of range, such as 2147483648, one more than a signed 32-bit
    // number holds, and 70000, too big for 16 bits; then a wrong root element and a text that
    // breaks off inside an attribute.
    const std::pair<const char*, const char*> odd[] = {
        {"ranges", "<items><item fromid=\"-5\" toid=\"999999\" name=\"all\" editorsuffix=\" x\">"
                   "<a key=\"writeable\"/><a key=\"weight\" value=\"-99999999999\"/></item>"
                   "<item id=\"20050\"/><item fromid=\"7\"/></items>"},
        {"properties", "<items><item id=\"2\"><b key=\"type\" value=\"magicfield\"/><b key=\"decayTo\" value=\"\"/>"
                       "<b key=\"charges\" value=\"2147483648\"/><b key=\"rotateTo\" value=\"70000\"/></item></items>"},
        {"wrong-root", "<things><item id=\"1\"/></things>"},
        {"cut", "<items><item id=\"1\" name=\"a"},
    };
    for (const auto& [name, text] : odd) {
        written = writeSampleText(base / name, text) && written;
    }
    return written;
}
