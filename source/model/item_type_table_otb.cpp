// Reading items.otb into the item-type table: a node file whose root holds
// the version block and whose children are one node per server item id.
#include "model/item_type_table.h"
#include "model/items_otb_format.h"
#include "model/node_file_read_handle.h"
#include "model/settings.h"
#include "model/loaded_release.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

// A file of this minor version draws a warning with its version text, and the load goes on.
constexpr uint32_t minorVersionWithWrongHeader = 16;

// What an attribute's reader tells the node reader.
struct AttributeOutcome {
    // StopNode ends the attributes of one node: the type is still stored with what was read so
    // far, and the next node follows.
    enum Kind { Read, StopNode } kind = Read;
    // The warning of a StopNode.
    const char* warning = nullptr;
};

constexpr AttributeOutcome read() { return {}; }
constexpr AttributeOutcome stopNode(const char* warning) { return {AttributeOutcome::StopNode, warning}; }

// What a reader works on. The node stands at the first data byte, and length has already passed
// the rule's check.
struct NodeContext {
    ItemTypeTable& table;
    ItemTypeTable::SpriteLookup spriteLookup;
    ItemType& type;
    FileNode& node;
    uint16_t length;
};

using AttributeReader = AttributeOutcome (*)(NodeContext&);

// The bytes up to the first zero byte.
std::string textUpToZero(const char* bytes, size_t length)
{
    // Text without a zero byte keeps its full length, as strnlen stops at the given length.
    return std::string(bytes, strnlen(bytes, length));
}

// The id read here picks the slot in store(). A node without this attribute leaves the id at 0, so
// its type goes to slot 0.
AttributeOutcome readServerId(NodeContext& context)
{
    if (!context.node.getU16(context.type.id)) {
        return stopNode("Invalid item type property (2)");
    }
    if (context.type.id > context.table.maxItemId) {
        context.table.maxItemId = context.type.id;
    }
    return read();
}

AttributeOutcome readClientId(NodeContext& context)
{
    if (!context.node.getU16(context.type.clientId)) {
        return stopNode("Invalid item type property (2)");
    }
    // Without a lookup the default link applies: no sprite and minimap colour 0.
    const ItemTypeTable::SpriteLink link =
        context.spriteLookup ? context.spriteLookup(context.type.clientId) : ItemTypeTable::SpriteLink{};
    context.type.sprite = link.sprite;
    context.type.minimapColour = link.minimapColour;
    return read();
}

AttributeOutcome readText(NodeContext& context, std::string& text, const char* warning)
{
    // 128 bytes are enough because the rules for name and description accept lengths up to 127.
    // Raising their limit needs a larger buffer here.
    std::array<char, 128> bytes{};
    if (!context.node.getRaw(bytes.data(), context.length)) {
        return stopNode(warning);
    }
    text = textUpToZero(bytes.data(), context.length);
    return read();
}

AttributeOutcome readName(NodeContext& context)
{
    return readText(context, context.type.name, "Invalid item type property (6)");
}

AttributeOutcome readDescription(NodeContext& context)
{
    return readText(context, context.type.description, "Invalid item type property (7)");
}

AttributeOutcome readSpeed(NodeContext& context)
{
    // The speed is not kept, but its bytes must be passed over to reach the next attribute.
    return context.node.skip(2) ? read() : stopNode("Invalid item type property (3)");
}

AttributeOutcome readVolume(NodeContext& context)
{
    return context.node.getU16(context.type.volume) ? read() : stopNode("Invalid item type property (8)");
}

AttributeOutcome readWeight(NodeContext& context)
{
    uint64_t bits = 0;
    std::array<uint8_t, 8> bytes{};
    if (!context.node.getRaw(bytes.data(), bytes.size())) {
        return stopNode("Invalid item type property (7)");
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The first byte is the lowest, whatever the byte order of the machine: six zero bytes,
        // then F0 and 3F, give 0x3FF0000000000000, which is a weight of 1.0.
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    context.type.weight = static_cast<float>(std::bit_cast<double>(bits));
    return read();
}

AttributeOutcome readRotateTo(NodeContext& context)
{
    return context.node.getU16(context.type.rotateTo) ? read() : stopNode("Invalid item type property (8)");
}

AttributeOutcome readLight(NodeContext& context)
{
    return context.node.skip(4) ? read() : stopNode("Invalid item type property (4)");
}

AttributeOutcome readTopOrder(NodeContext& context)
{
    // The file holds one byte while topOrder is an int, so the value goes through a local.
    uint8_t order = 0;
    const bool complete = context.node.getU8(order);
    context.type.topOrder = order;
    return complete ? read() : stopNode("Invalid item type property (5)");
}

AttributeOutcome readWriteable(NodeContext& context)
{
    // Of the four data bytes the first two are passed over and the last two give the longest text.
    if (!context.node.skip(2)) {
        return stopNode("Invalid item type property (9)");
    }
    return context.node.getU16(context.type.maxTextLen) ? read() : stopNode("Invalid item type property (10)");
}

// How one attribute is read: the length it must have, what a wrong length
// means, and the reader of its data.
struct AttributeRule {
    uint8_t attribute;
    // Read by major version 1 only; the later versions skip it.
    bool firstMajorOnly;
    // The required length, or with lengthIsLimit the length it must stay below.
    uint16_t length;
    // Tells the two meanings of length apart: a limit of 128 accepts 0 to 127, while an exact
    // length of 2 accepts 2 alone.
    bool lengthIsLimit;
    // A wrong length ends the whole load rather than warning.
    bool wrongLengthIsFatal;
    // Becomes the error text when the wrong length is fatal, else a warning.
    const char* wrongLengthText;
    AttributeReader reader;
};

// One row per attribute that is read; readAttributes passes over those without a row. A reader
// must consume exactly the bytes its row allows, or the next attribute would be read from the
// wrong place.
const AttributeRule attributeRules[] = {
    {OTB_ATTR_SERVERID, false, 2, false, true,
     "items.otb: Unexpected data length of server id block (Should be 2 bytes)", readServerId},
    {OTB_ATTR_CLIENTID, false, 2, false, true,
     "items.otb: Unexpected data length of client id block (Should be 2 bytes)", readClientId},
    {OTB_ATTR_NAME, true, 128, true, false,
     "items.otb: Unexpected data length of item name block (Should be 128 bytes)", readName},
    {OTB_ATTR_DESCR, true, 128, true, false,
     "items.otb: Unexpected data length of item descr block (Should be 128 bytes)", readDescription},
    {OTB_ATTR_SPEED, false, 2, false, true,
     "items.otb: Unexpected data length of speed block (Should be 2 bytes)", readSpeed},
    {OTB_ATTR_MAXITEMS, true, 2, false, false,
     "items.otb: Unexpected data length of item volume block (Should be 2 bytes)", readVolume},
    {OTB_ATTR_WEIGHT, true, 8, false, false,
     "items.otb: Unexpected data length of item weight block (Should be 8 bytes)", readWeight},
    {OTB_ATTR_ROTATETO, true, 2, false, false,
     "items.otb: Unexpected data length of item rotateTo block (Should be 2 bytes)", readRotateTo},
    {OTB_ATTR_LIGHT2, false, 4, false, false,
     "items.otb: Unexpected data length of item light (2) block (Should be 4 bytes)", readLight},
    {OTB_ATTR_TOPORDER, false, 1, false, false,
     "items.otb: Unexpected data length of item toporder block (Should be 1 byte)", readTopOrder},
    {OTB_ATTR_WRITEABLE3, true, 4, false, false,
     "items.otb: Unexpected data length of item writeable block (Should be 4 bytes)", readWriteable},
};

// Gives none both for an unknown attribute and for a first-major attribute in a later version, as
// the caller skips either by its length. The weight row, for one, is found for major version 1 but
// not for 3.
const AttributeRule* findRule(uint8_t attribute, uint32_t majorVersion)
{
    for (const AttributeRule& rule : attributeRules) {
        if (rule.attribute == attribute) {
            return rule.firstMajorOnly && majorVersion != 1 ? nullptr : &rule;
        }
    }
    return nullptr;
}

bool lengthFits(const AttributeRule& rule, uint16_t length)
{
    return rule.lengthIsLimit ? length < rule.length : length == rule.length;
}

// Applies the group rule of the major version; false when the group draws
// the unknown-group warning.
bool applyGroup(ItemType& type, uint8_t group, uint32_t majorVersion)
{
    // Major versions 1 and 2 express charges, teleports, magic fields and doors through the group.
    // For version 3 these groups leave the kind alone and draw the warning.
    const bool legacy = majorVersion < 3;
    switch (group) {
    // These leave the kind at None: ground, splash and fluid are told by the group itself in
    // ItemType's queries.
    case 0: case 1: case 11: case 12:
        return true;
    case 2:
        type.kind = ItemKind::Container;
        return true;
    case 3: case 4: case 5: case 9: case 10:
        // Accepted without effect on the type in version 1; later versions get the warning, but
        // the type is stored all the same.
        return majorVersion == 1;
    case 6:
        // For version 3 this stays false here, and applyFlags sets it from the flag word instead.
        type.clientCharges = legacy;
        return legacy;
    case 7:
        type.kind = legacy ? ItemKind::Teleport : type.kind;
        return legacy;
    case 8:
        type.kind = legacy ? ItemKind::MagicField : type.kind;
        return legacy;
    case 13:
        type.kind = legacy ? ItemKind::Door : type.kind;
        return legacy;
    default:
        return false;
    }
}

// Assigns each flag from its bit, so a clear bit also overrides a default: moveable starts as true
// and turns false when its bit is missing.
void applyFlags(ItemType& type, uint32_t flags, uint32_t majorVersion)
{
    const auto has = [flags](ItemsOtbFlag flag) { return (flags & flag) != 0; };
    type.unpassable = has(OTB_FLAG_UNPASSABLE);
    type.blockMissiles = has(OTB_FLAG_BLOCK_MISSILES);
    type.blockPathfinder = has(OTB_FLAG_BLOCK_PATHFINDER);
    type.pickupable = has(OTB_FLAG_PICKUPABLE);
    type.moveable = has(OTB_FLAG_MOVEABLE);
    type.stackable = has(OTB_FLAG_STACKABLE);
    type.alwaysOnTop = has(OTB_FLAG_ALWAYS_ON_TOP);
    type.canReadText = has(OTB_FLAG_READABLE);
    type.rotatable = has(OTB_FLAG_ROTATABLE);
    type.isHangable = has(OTB_FLAG_HANGABLE);
    type.isVertical = has(OTB_FLAG_VERTICAL);
    type.isHorizontal = has(OTB_FLAG_HORIZONTAL);
    type.allowDistRead = has(OTB_FLAG_ALLOW_DIST_READ);
    // Limited to version 3, because in versions 1 and 2 the value comes from applyGroup, which ran
    // before, and would be overwritten here.
    if (majorVersion == 3) {
        type.clientCharges = has(OTB_FLAG_CLIENT_CHARGES);
    }
}

// The items.otb major version that the client releases with their own
// item format need; any other release takes any version.
bool majorFitsRelease(uint32_t majorVersion, int releaseId)
{
    // Release 7 with major version 2 fits, release 7 with 3 does not. The check matters just when
    // the caller asks for signature checks.
    switch (releaseId) {
    case 3:
        return majorVersion == 1;
    case 7: case 8: case 9:
        return majorVersion == 2;
    case 10:
        return majorVersion == 3;
    default:
        return true;
    }
}

// Turns the child nodes of the root into types. For each node readItem takes the group byte, the
// flags and the attributes in file order, then hands the finished type to store(). Problems with
// one node become warnings, and false is kept for failures that end the load. The table, error
// text and warnings are the caller's and must outlive the reader.
class ItemNodeReader {
public:
    ItemNodeReader(ItemTypeTable& table, ItemTypeTable::SpriteLookup spriteLookup, uint32_t majorVersion,
                   std::string& error, std::vector<std::string>& warnings)
        : table_(table), spriteLookup_(spriteLookup), majorVersion_(majorVersion), error_(error), warnings_(warnings)
    {
    }

    // Reads the node and its siblings; false on a fatal error.
    bool readAll(FileNode* node)
    {
        for (; node; node = node->advance()) {
            if (!readItem(*node)) {
                return false;
            }
        }
        return true;
    }

private:
    bool readItem(FileNode& node)
    {
        uint8_t group = 0;
        // An empty node costs a warning and nothing else; its siblings are still read.
        if (!node.getU8(group)) {
            warnings_.push_back("Invalid item type encountered...");
            return true;
        }
        // Left before a type is made, so a deprecated node takes no slot, does not raise maxItemId
        // and cannot count as a duplicate.
        if (group == static_cast<uint8_t>(ItemGroup::Deprecated)) {
            return true;
        }
        auto type = std::make_unique<ItemType>();
        // The cast keeps group values that have no name in the enum, such as 5.
        type->group = static_cast<ItemGroup>(group);
        if (!applyGroup(*type, group, majorVersion_)) {
            warnings_.push_back("Unknown item group declaration");
        }
        uint32_t flags = 0;
        // Attributes follow the flags, so without a full flag word neither is applied. The type is
        // then stored with its default flags and id 0.
        if (node.getU32(flags)) {
            applyFlags(*type, flags, majorVersion_);
            if (!readAttributes(node, *type)) {
                return false;
            }
        }
        store(std::move(type));
        return true;
    }

    // Reads attribute byte, 16-bit length and data until the node has no more bytes. False means a
    // fatal length with error_ set; broken data gives a warning and true, so the caller still
    // stores the type.
    bool readAttributes(FileNode& node, ItemType& type)
    {
        uint8_t attribute = 0;
        while (node.getU8(attribute)) {
            uint16_t length = 0;
            if (!node.getU16(length)) {
                warnings_.push_back("Invalid item type property");
                return true;
            }
            const AttributeRule* rule = findRule(attribute, majorVersion_);
            if (!rule) {
                // The length is enough to pass over an attribute whose content is not wanted here.
                node.skip(length);
                continue;
            }
            if (!lengthFits(*rule, length)) {
                // Wrong lengths are fatal for the server id, client id and speed rows; the others
                // lose just that attribute.
                if (rule->wrongLengthIsFatal) {
                    error_ = rule->wrongLengthText;
                    return false;
                }
                // The attribute's own bytes are no attributes: they are
                // passed over as a whole.
                warnings_.push_back(rule->wrongLengthText);
                node.skip(length);
                continue;
            }
            NodeContext context{table_, spriteLookup_, type, node, length};
            const AttributeOutcome outcome = rule->reader(context);
            if (outcome.kind == AttributeOutcome::StopNode) {
                warnings_.push_back(outcome.warning);
                // The rest of the node is given up, since after a failed read the start of the
                // next attribute is unknown.
                return true;
            }
        }
        return true;
    }

    void store(std::unique_ptr<ItemType> type)
    {
        // The slot reference holds until the table grows again, so it is used at once and not
        // kept.
        std::unique_ptr<ItemType>& slot = table_.grow(type->id);
        if (slot) {
            warnings_.push_back("items.otb: Duplicate items");
        }
        // The last type for an id wins. The earlier one is deleted here, so references to it from
        // getItemType() end.
        slot = std::move(type);
    }

    ItemTypeTable& table_;
    ItemTypeTable::SpriteLookup spriteLookup_;
    uint32_t majorVersion_;
    std::string& error_;
    std::vector<std::string>& warnings_;
};

} // namespace

ItemTypeTable::OtbReading ItemTypeTable::OtbReading::ofProcess()
{
    return OtbReading{settings().getBoolean(SettingId::CHECK_SIGNATURES), getLoadedClientReleaseId(), spriteLookup_};
}

bool ItemTypeTable::loadFromOtb(const std::string& fileName, std::string& error, std::vector<std::string>& warnings)
{
    // The settings, release and sprite lookup are taken at the time of the call, so they must be
    // in place before it.
    return loadFromOtb(fileName, OtbReading::ofProcess(), error, warnings);
}

// Checks the root's version block, then reads the item nodes. The table is not cleared first, so
// types left from an earlier load are replaced with duplicate warnings unless clear() ran before.
// After a failure the table may hold new version numbers and some of the new types.
bool ItemTypeTable::loadFromOtb(const std::string& fileName, const OtbReading& reading, std::string& error,
                                std::vector<std::string>& warnings)
{
    DiskNodeFileReadHandle handle(fileName);
    if (!handle.isOk()) {
        error = "Couldn't open file \"" + fileName + "\":" + handle.getErrorMessage();
        return false;
    }
    FileNode* root = handle.getRootNode();
    if (!root) {
        error = handle.getErrorMessage();
        return false;
    }
    // A root that ends too soon has no handle error of its own unless the
    // file broke off; the texts of what is missing say more than "No error".
    const auto rootTooShort = [&handle](const char* whatIsMissing) {
        return handle.getError() != FILE_NO_ERROR ? handle.getErrorMessage() : std::string(whatIsMissing);
    };
    // Five bytes stand before the version attribute and are passed over unread.
    root->skip(1 + 4);
    uint8_t attribute = 0;
    if (!root->getU8(attribute)) {
        error = rootTooShort("Expected ROOT_ATTR_VERSION as first node of items.otb!");
        return false;
    }
    if (attribute != OTB_ROOT_ATTR_VERSION) {
        error = "Expected ROOT_ATTR_VERSION as first node of items.otb!";
        return false;
    }
    uint16_t length = 0;
    // The read comes first, so the length is compared just when it was really read.
    if (!root->getU16(length) || length != OTB_VERSION_BLOCK_LENGTH) {
        error = "items.otb: Size of version header is invalid, updated .otb version?";
        return false;
    }
    std::array<char, OTB_VERSION_TEXT_LENGTH> versionText{};
    // The three numbers go straight into the table's members, so they change even when the load is
    // refused further down. The reads must keep the file's order, and the first failure stops the
    // rest.
    if (!root->getU32(majorVersion) || !root->getU32(minorVersion) || !root->getU32(buildNumber)
        || !root->getRaw(versionText.data(), versionText.size())) {
        error = rootTooShort("items.otb: Size of version header is invalid, updated .otb version?");
        return false;
    }
    if (minorVersion == minorVersionWithWrongHeader) {
        warnings.push_back("items.otb: Incorrect OTB version (" + textUpToZero(versionText.data(), versionText.size())
                           + ")");
    }
    // Done before the first node is read, so a refused version leaves the types in the table as
    // they were.
    if (reading.checkSignatures && !majorFitsRelease(majorVersion, reading.clientReleaseId)) {
        error = "Unsupported items.otb version (version " + std::to_string(majorVersion) + ")";
        return false;
    }
    // The group and flag rules cover major versions 1 to 3. Any other version that got this far
    // ends in success with no type read.
    if (majorVersion < 1 || majorVersion > 3) {
        return true;
    }
    ItemNodeReader reader(*this, reading.spriteLookup, majorVersion, error, warnings);
    if (!reader.readAll(root->getChild())) {
        return false;
    }
    // A file that breaks off inside a node lost the types after it.
    if (handle.getError() != FILE_NO_ERROR) {
        // The types stored before the break stay in the table.
        error = handle.getErrorMessage();
        return false;
    }
    return true;
}
