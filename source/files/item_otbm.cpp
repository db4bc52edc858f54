// The item family's side of the OTBM map format: item nodes (type 6), the
// compact ground form (a bare u16 id) and the item attributes, by OTBM version.
#include "files/item_otbm.h"

#include "files/iomap.h"
#include "files/item_tree.h"
#include "files/otbm_nodes.h"
#include "model/container.h"
#include "model/depot.h"
#include "model/door.h"
#include "model/file_node.h"
#include "model/item_type_table.h"
#include "model/node_file_write_handle.h"
#include "model/position.h"
#include "model/teleport.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

enum ItemAttribute : uint8_t {
    ATTR_ACTION_ID = 4,
    ATTR_UNIQUE_ID = 5,
    ATTR_TEXT = 6,
    ATTR_DESC = 7,
    ATTR_TELE_DEST = 8,
    ATTR_DEPOT_ID = 10,
    ATTR_RUNE_CHARGES = 12,
    ATTR_HOUSEDOORID = 14,
    ATTR_COUNT = 15,
    ATTR_CHARGES = 22,
    ATTR_ATTRIBUTE_MAP = 128,
};

// Stackable, fluid-container and splash types carry their subtype in the file.
bool carriesSubtype(const ItemType& type)
{
    return type.stackable || type.isFluidContainer() || type.isSplash();
}

uint16_t writtenSubtype(const Item& item, const ItemType& type)
{
    return type.hasSubtype() ? item.getStoredSubtype() : 0;
}

// The type of an item, in the table of the load or save.
const ItemType& typeOf(const Item& item, const IOMap& map)
{
    return map.context().itemTypes.getItemType(item.getId());
}

// The subtype where the file gives it one byte: a count too large for it is
// saved as the largest the byte holds, not cut down to its low bits (the map
// writer warns).
uint8_t writtenSubtypeByte(const Item& item, const ItemType& type)
{
    return static_cast<uint8_t>(std::min<uint16_t>(writtenSubtype(item, type), largestOtbmSubtypeByte));
}

// An action or unique id as the versions before the attribute map hold it:
// none (0) when the stored number does not fit the 16-bit field, which then
// is not written rather than written as another id (the map writer warns).
uint16_t plainIdAttribute(const Item& item, const char* key)
{
    const std::optional<int32_t> id = item.getIntegerAttribute(key);
    return id && *id > 0 && *id <= largestOtbmPlainId ? static_cast<uint16_t>(*id) : 0;
}

// A u16-long text attribute. A text too long for its length field is refused
// before its attribute id is written, and the handle records the failure, so
// the save reports it instead of leaving a corrupt attribute behind.
bool writeTextAttribute(NodeFileWriteHandle& writer, uint8_t attribute, const std::string& text)
{
    if (text.size() > 0xFFFF) {
        return writer.addString(text);
    }
    return writer.addU8(attribute) && writer.addString(text);
}

bool readItemAttributes(Item& item, const IOMap& map, FileNode& node);
bool writeItemAttributes(const Item& item, const IOMap& map, NodeFileWriteHandle& writer);

// Writes an item node's head: the type, the id as the compact form has it
// (with the version-0 subtype byte) and the attributes; the caller writes
// the children and ends the node.
bool writeNodeHead(const Item& item, const IOMap& map, NodeFileWriteHandle& writer)
{
    return writer.addNode(OTBM_ITEM) && writeItemId(item, map, writer) && writeItemAttributes(item, map, writer);
}

bool readPlainAttribute(Item& item, uint8_t attribute, FileNode& node)
{
    uint8_t byte = 0;
    uint16_t number = 0;
    std::string text;
    switch (attribute) {
    case ATTR_ACTION_ID:
        if (!node.getU16(number)) {
            return false;
        }
        item.setActionId(number);
        return true;
    case ATTR_UNIQUE_ID:
        if (!node.getU16(number)) {
            return false;
        }
        item.setUniqueId(number);
        return true;
    case ATTR_TEXT:
        if (!node.getString(text)) {
            return false;
        }
        item.setText(std::move(text));
        return true;
    case ATTR_DESC:
        if (!node.getString(text)) {
            return false;
        }
        item.setDescription(std::move(text));
        return true;
    case ATTR_TELE_DEST:
        return node.skip(5);
    case ATTR_DEPOT_ID:
        return node.skip(2);
    case ATTR_HOUSEDOORID:
        return node.skip(1);
    case ATTR_RUNE_CHARGES:
    case ATTR_COUNT:
        if (!node.getU8(byte)) {
            return false;
        }
        item.setSubtype(byte);
        return true;
    case ATTR_CHARGES:
        if (!node.getU16(number)) {
            return false;
        }
        item.setSubtype(number);
        return true;
    default:
        return false;
    }
}

bool readDepotId(Depot& depot, FileNode& node)
{
    uint16_t value = 0;
    if (!node.getU16(value)) {
        return false;
    }
    depot.setDepotId(static_cast<uint8_t>(value & 0xFF));
    return true;
}

bool readDoorId(Door& door, FileNode& node)
{
    uint8_t doorId = 0;
    if (!node.getU8(doorId)) {
        return false;
    }
    door.setDoorId(doorId);
    return true;
}

bool readDestination(Teleport& teleport, FileNode& node)
{
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t z = 0;
    if (!node.getU16(x) || !node.getU16(y) || !node.getU8(z)) {
        return false;
    }
    teleport.setDestination(x, y, z);
    return true;
}

// The attributes of the item classes with fields of their own go to those
// fields; every other attribute (and these on a plain item) is the plain
// item's.
bool readItemAttribute(Item& item, uint8_t attribute, FileNode& node)
{
    if (attribute == ATTR_DEPOT_ID) {
        if (auto* depot = dynamic_cast<Depot*>(&item)) {
            return readDepotId(*depot, node);
        }
    } else if (attribute == ATTR_HOUSEDOORID) {
        if (auto* door = dynamic_cast<Door*>(&item)) {
            return readDoorId(*door, node);
        }
    } else if (attribute == ATTR_TELE_DEST) {
        if (auto* teleport = dynamic_cast<Teleport*>(&item)) {
            return readDestination(*teleport, node);
        }
    }
    return readPlainAttribute(item, attribute, node);
}

bool readItemAttributes(Item& item, const IOMap&, FileNode& node)
{
    uint8_t attribute = 0;
    while (node.getU8(attribute)) {
        const bool read = attribute == ATTR_ATTRIBUTE_MAP ? item.readAttributeMap(node)
                                                          : readItemAttribute(item, attribute, node);
        if (!read) {
            return false;
        }
    }
    return true;
}

bool writePlainAttributes(const Item& item, const IOMap& map, NodeFileWriteHandle& writer)
{
    const uint32_t version = map.version.otbmVersion;
    const ItemType& type = typeOf(item, map);
    if (version >= 1 && carriesSubtype(type)) {
        if (!writer.addU8(ATTR_COUNT) || !writer.addU8(writtenSubtypeByte(item, type))) {
            return false;
        }
    }
    // Charges go into their own attribute in every version: version 3 has no
    // other place for them, and leaving them out would lose them on saving.
    if (map.context().itemTypes.minorVersion >= firstReleaseWithCharges && (type.clientCharges || type.extraCharges)) {
        if (!writer.addU8(ATTR_CHARGES) || !writer.addU16(writtenSubtype(item, type))) {
            return false;
        }
    }
    if (version >= firstOtbmVersionWithAttributeMap) {
        if (item.hasAttributeMap()) {
            return writer.addU8(ATTR_ATTRIBUTE_MAP) && item.writeAttributeMap(writer);
        }
        return true;
    }
    if (!item.getAttributeMap()) {
        return true;
    }
    if (const uint16_t actionId = plainIdAttribute(item, "aid")) {
        if (!writer.addU8(ATTR_ACTION_ID) || !writer.addU16(actionId)) {
            return false;
        }
    }
    if (const uint16_t uniqueId = plainIdAttribute(item, "uid")) {
        if (!writer.addU8(ATTR_UNIQUE_ID) || !writer.addU16(uniqueId)) {
            return false;
        }
    }
    if (const std::string text = item.getText(); !text.empty()) {
        if (!writeTextAttribute(writer, ATTR_TEXT, text)) {
            return false;
        }
    }
    if (const std::string description = item.getDescription(); !description.empty()) {
        if (!writeTextAttribute(writer, ATTR_DESC, description)) {
            return false;
        }
    }
    return true;
}

// A destination off the map would be cut down to some other place by the
// narrow fields: it is saved as none (0:0:0), and the map writer warns.
bool writeDestination(const Teleport& teleport, NodeFileWriteHandle& writer)
{
    const int32_t x = teleport.getDestinationX();
    const int32_t y = teleport.getDestinationY();
    const int32_t z = teleport.getDestinationZ();
    const bool onTheMap = Position(x, y, z).isValid();
    return writer.addU8(ATTR_TELE_DEST) && writer.addU16(onTheMap ? static_cast<uint16_t>(x) : 0) &&
           writer.addU16(onTheMap ? static_cast<uint16_t>(y) : 0) &&
           writer.addU8(onTheMap ? static_cast<uint8_t>(z) : 0);
}

bool writeItemAttributes(const Item& item, const IOMap& map, NodeFileWriteHandle& writer)
{
    if (!writePlainAttributes(item, map, writer)) {
        return false;
    }
    if (const auto* depot = dynamic_cast<const Depot*>(&item)) {
        const uint8_t depotId = depot->getDepotId();
        return depotId == 0 || (writer.addU8(ATTR_DEPOT_ID) && writer.addU16(depotId));
    }
    if (const auto* door = dynamic_cast<const Door*>(&item)) {
        const uint8_t doorId = door->getDoorId();
        return doorId == 0 || (writer.addU8(ATTR_HOUSEDOORID) && writer.addU8(doorId));
    }
    if (const auto* teleport = dynamic_cast<const Teleport*>(&item)) {
        return writeDestination(*teleport, writer);
    }
    return true;
}

// Reads the child item nodes level by level rather than by recursion: the
// nesting depth of a file is bounded only by its size, and a damaged file
// must not be able to exhaust the stack. A container under construction is
// appended to its parent once all its children are read, as a recursive
// reader would. Damage anywhere (an unknown attribute, a child node that is
// no item) makes the result false, so that the map reader warns, but costs
// only what is damaged: an item keeps what was read of it, a container keeps
// its children, and the siblings after it are read.
bool readContainerNode(Container& container, const IOMap& map, FileNode& node, bool& nestedTooDeep)
{
    bool intact = readItemAttributes(container, map, node);
    struct Level {
        std::unique_ptr<Item> owned; // none for this container itself
        Container* container;
        FileNode* child;
    };
    std::vector<Level> levels;
    levels.push_back({nullptr, &container, node.getChild()});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (!level.child) {
            Level finished = std::move(levels.back());
            levels.pop_back();
            if (!levels.empty()) {
                Level& parent = levels.back();
                parent.container->addItem(std::move(finished.owned));
                parent.child = parent.child->advance();
            }
            continue;
        }
        FileNode& child = *level.child;
        uint8_t type = 0;
        std::unique_ptr<Item> item;
        if (child.getU8(type) && type == OTBM_ITEM) {
            item = createItemFromNode(map, child);
        }
        if (!item) {
            intact = false;
            level.child = child.advance();
            continue;
        }
        if (Container* inner = asContainer(*item)) {
            intact = readItemAttributes(*inner, map, child) && intact;
            if (levels.size() < maximumContainerNesting) {
                levels.push_back({std::move(item), inner, child.getChild()});
                continue;
            }
            // Kept empty: the advance below skips its contents unread.
            nestedTooDeep = nestedTooDeep || child.getChild() != nullptr;
        } else {
            intact = readItemAttributes(*item, map, child) && intact;
        }
        level.container->addItem(std::move(item));
        level.child = child.advance();
    }
    return intact;
}

// Writes the contents level by level, for the same reason as the reader.
bool writeContainerNode(const Container& container, const IOMap& map, NodeFileWriteHandle& writer)
{
    if (!writeNodeHead(container, map, writer)) {
        return false;
    }
    struct Level {
        const Container* container;
        size_t next;
    };
    std::vector<Level> levels{{&container, 0}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.container->getContents().size()) {
            levels.pop_back();
            if (!writer.endNode()) {
                return false;
            }
            continue;
        }
        const Item& item = *level.container->getContents()[level.next++];
        if (const Container* inner = asContainer(item)) {
            if (!writeNodeHead(*inner, map, writer)) {
                return false;
            }
            levels.push_back({inner, 0});
        } else if (!(writeNodeHead(item, map, writer) && writer.endNode())) {
            return false;
        }
    }
    return true;
}

} // namespace

std::unique_ptr<Item> createItemFromNode(const IOMap& map, FileNode& node)
{
    uint16_t id = 0;
    if (!node.getU16(id)) {
        return nullptr;
    }
    uint16_t subtype = 0;
    const ItemTypeTable& table = map.context().itemTypes;
    if (map.version.otbmVersion == 0 && carriesSubtype(table.getItemType(id))) {
        uint8_t byte = 0;
        if (node.getU8(byte)) {
            subtype = byte;
        }
    }
    return Item::create(table, id, subtype);
}

bool readItemNode(Item& item, const IOMap& map, FileNode& node, bool* nestedTooDeep)
{
    if (Container* container = asContainer(item)) {
        bool tooDeep = false;
        const bool intact = readContainerNode(*container, map, node, tooDeep);
        if (nestedTooDeep) {
            *nestedTooDeep = tooDeep;
        }
        return intact;
    }
    return readItemAttributes(item, map, node);
}

bool writeItemNode(const Item& item, const IOMap& map, NodeFileWriteHandle& writer)
{
    if (const Container* container = asContainer(item)) {
        return writeContainerNode(*container, map, writer);
    }
    return writeNodeHead(item, map, writer) && writer.endNode();
}

// The compact ground form. The oldest version's reader takes a subtype byte
// behind the id of the types that carry one, so it is written for them too:
// without it the reader would take the tile's next byte for the subtype.
bool writeItemId(const Item& item, const IOMap& map, NodeFileWriteHandle& writer)
{
    if (!writer.addU16(item.getId())) {
        return false;
    }
    if (const ItemType& type = typeOf(item, map); map.version.otbmVersion == 0 && carriesSubtype(type)) {
        return writer.addU8(writtenSubtypeByte(item, type));
    }
    return true;
}
