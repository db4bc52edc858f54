// The item family's side of the OTBM map format: item nodes (type 6), the
// compact ground form (a bare u16 id) and the item attributes, by OTBM version.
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

uint16_t writtenSubtype(const Item& item)
{
    return item.hasSubtype() ? item.getStoredSubtype() : 0;
}

// The subtype where the file gives it one byte: a count too large for it is
// saved as the largest the byte holds, not cut down to its low bits (the map
// writer warns).
uint8_t writtenSubtypeByte(const Item& item)
{
    return static_cast<uint8_t>(std::min<uint16_t>(writtenSubtype(item), largestOtbmSubtypeByte));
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

// Writes an item node's head: the type, the id as the compact form has it
// (with the version-0 subtype byte) and the attributes; the caller writes
// the children and ends the node.
bool writeNodeHead(const Item& item, const IOMap& map, NodeFileWriteHandle& writer)
{
    return writer.addNode(OTBM_ITEM) && item.writeId(map, writer) && item.writeAttributes(map, writer);
}

} // namespace

std::unique_ptr<Item> Item::createFromNode(const IOMap& map, FileNode& node)
{
    uint16_t id = 0;
    if (!node.getU16(id)) {
        return nullptr;
    }
    uint16_t subtype = 0;
    if (map.version.otbmVersion == 0 && carriesSubtype(itemTypes().getItemType(id))) {
        uint8_t byte = 0;
        if (node.getU8(byte)) {
            subtype = byte;
        }
    }
    return create(id, subtype);
}

bool Item::readAttribute(const IOMap&, uint8_t attribute, FileNode& node)
{
    uint8_t byte = 0;
    uint16_t number = 0;
    std::string text;
    switch (attribute) {
    case ATTR_ACTION_ID:
        if (!node.getU16(number)) {
            return false;
        }
        setActionId(number);
        return true;
    case ATTR_UNIQUE_ID:
        if (!node.getU16(number)) {
            return false;
        }
        setUniqueId(number);
        return true;
    case ATTR_TEXT:
        if (!node.getString(text)) {
            return false;
        }
        setText(std::move(text));
        return true;
    case ATTR_DESC:
        if (!node.getString(text)) {
            return false;
        }
        setDescription(std::move(text));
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
        setSubtype(byte);
        return true;
    case ATTR_CHARGES:
        if (!node.getU16(number)) {
            return false;
        }
        setSubtype(number);
        return true;
    default:
        return false;
    }
}

bool Item::readAttributes(const IOMap& map, FileNode& node)
{
    uint8_t attribute = 0;
    while (node.getU8(attribute)) {
        const bool read = attribute == ATTR_ATTRIBUTE_MAP ? readAttributeMap(node)
                                                          : readAttribute(map, attribute, node);
        if (!read) {
            return false;
        }
    }
    return true;
}

bool Item::readNode(const IOMap& map, FileNode& node)
{
    return readAttributes(map, node);
}

bool Item::writeNode(const IOMap& map, NodeFileWriteHandle& writer) const
{
    return writeNodeHead(*this, map, writer) && writer.endNode();
}

// The compact ground form. The oldest version's reader takes a subtype byte
// behind the id of the types that carry one, so it is written for them too:
// without it the reader would take the tile's next byte for the subtype.
bool Item::writeId(const IOMap& map, NodeFileWriteHandle& writer) const
{
    if (!writer.addU16(id)) {
        return false;
    }
    if (map.version.otbmVersion == 0 && carriesSubtype(getItemType())) {
        return writer.addU8(writtenSubtypeByte(*this));
    }
    return true;
}

bool Item::writeAttributes(const IOMap& map, NodeFileWriteHandle& writer) const
{
    const uint32_t version = map.version.otbmVersion;
    const ItemType& type = getItemType();
    if (version >= 1 && carriesSubtype(type)) {
        if (!writer.addU8(ATTR_COUNT) || !writer.addU8(writtenSubtypeByte(*this))) {
            return false;
        }
    }
    // Charges go into their own attribute in every version: version 3 has no
    // other place for them, and leaving them out would lose them on saving.
    if (itemTypes().minorVersion >= firstReleaseWithCharges && (type.clientCharges || type.extraCharges)) {
        if (!writer.addU8(ATTR_CHARGES) || !writer.addU16(writtenSubtype(*this))) {
            return false;
        }
    }
    if (version >= firstOtbmVersionWithAttributeMap) {
        if (hasAttributeMap()) {
            return writer.addU8(ATTR_ATTRIBUTE_MAP) && writeAttributeMap(writer);
        }
        return true;
    }
    if (!getAttributeMap()) {
        return true;
    }
    if (const uint16_t actionId = plainIdAttribute(*this, "aid")) {
        if (!writer.addU8(ATTR_ACTION_ID) || !writer.addU16(actionId)) {
            return false;
        }
    }
    if (const uint16_t uniqueId = plainIdAttribute(*this, "uid")) {
        if (!writer.addU8(ATTR_UNIQUE_ID) || !writer.addU16(uniqueId)) {
            return false;
        }
    }
    if (const std::string text = getText(); !text.empty()) {
        if (!writeTextAttribute(writer, ATTR_TEXT, text)) {
            return false;
        }
    }
    if (const std::string description = getDescription(); !description.empty()) {
        if (!writeTextAttribute(writer, ATTR_DESC, description)) {
            return false;
        }
    }
    return true;
}

bool Depot::readAttribute(const IOMap& map, uint8_t attribute, FileNode& node)
{
    if (attribute != ATTR_DEPOT_ID) {
        return Item::readAttribute(map, attribute, node);
    }
    uint16_t value = 0;
    if (!node.getU16(value)) {
        return false;
    }
    depotId = static_cast<uint8_t>(value & 0xFF);
    return true;
}

bool Depot::writeAttributes(const IOMap& map, NodeFileWriteHandle& writer) const
{
    if (!Item::writeAttributes(map, writer)) {
        return false;
    }
    return depotId == 0 || (writer.addU8(ATTR_DEPOT_ID) && writer.addU16(depotId));
}

bool Door::readAttribute(const IOMap& map, uint8_t attribute, FileNode& node)
{
    if (attribute != ATTR_HOUSEDOORID) {
        return Item::readAttribute(map, attribute, node);
    }
    return node.getU8(doorId);
}

bool Door::writeAttributes(const IOMap& map, NodeFileWriteHandle& writer) const
{
    if (!Item::writeAttributes(map, writer)) {
        return false;
    }
    return doorId == 0 || (writer.addU8(ATTR_HOUSEDOORID) && writer.addU8(doorId));
}

bool Teleport::readAttribute(const IOMap& map, uint8_t attribute, FileNode& node)
{
    if (attribute != ATTR_TELE_DEST) {
        return Item::readAttribute(map, attribute, node);
    }
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t z = 0;
    if (!node.getU16(x) || !node.getU16(y) || !node.getU8(z)) {
        return false;
    }
    setDestination(x, y, z);
    return true;
}

// A destination off the map would be cut down to some other place by the
// narrow fields: it is saved as none (0:0:0), and the map writer warns.
bool Teleport::writeAttributes(const IOMap& map, NodeFileWriteHandle& writer) const
{
    const bool onTheMap = Position(destinationX, destinationY, destinationZ).isValid();
    return Item::writeAttributes(map, writer) && writer.addU8(ATTR_TELE_DEST) &&
           writer.addU16(onTheMap ? static_cast<uint16_t>(destinationX) : 0) &&
           writer.addU16(onTheMap ? static_cast<uint16_t>(destinationY) : 0) &&
           writer.addU8(onTheMap ? static_cast<uint8_t>(destinationZ) : 0);
}

// Reads the child item nodes level by level rather than by recursion: the
// nesting depth of a file is bounded only by its size, and a damaged file
// must not be able to exhaust the stack. A container under construction is
// appended to its parent once all its children are read, as a recursive
// reader would. Damage anywhere (an unknown attribute, a child node that is
// no item) makes the result false, so that the map reader warns, but costs
// only what is damaged: an item keeps what was read of it, a container keeps
// its children, and the siblings after it are read.
bool Container::readNode(const IOMap& map, FileNode& node)
{
    bool intact = readAttributes(map, node);
    struct Level {
        std::unique_ptr<Item> owned; // none for this container itself
        Container* container;
        FileNode* child;
    };
    std::vector<Level> levels;
    levels.push_back({nullptr, this, node.getChild()});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (!level.child) {
            Level finished = std::move(levels.back());
            levels.pop_back();
            if (!levels.empty()) {
                Level& parent = levels.back();
                parent.container->contents.push_back(std::move(finished.owned));
                parent.child = parent.child->advance();
            }
            continue;
        }
        FileNode& child = *level.child;
        uint8_t type = 0;
        std::unique_ptr<Item> item;
        if (child.getU8(type) && type == OTBM_ITEM) {
            item = createFromNode(map, child);
        }
        if (!item) {
            intact = false;
            level.child = child.advance();
            continue;
        }
        if (Container* inner = asContainer(*item)) {
            intact = inner->readAttributes(map, child) && intact;
            levels.push_back({std::move(item), inner, child.getChild()});
            continue;
        }
        intact = item->readNode(map, child) && intact;
        level.container->contents.push_back(std::move(item));
        level.child = child.advance();
    }
    return intact;
}

// Writes the contents level by level, for the same reason as the reader.
bool Container::writeNode(const IOMap& map, NodeFileWriteHandle& writer) const
{
    if (!writeNodeHead(*this, map, writer)) {
        return false;
    }
    struct Level {
        const Container* container;
        size_t next;
    };
    std::vector<Level> levels{{this, 0}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.container->contents.size()) {
            levels.pop_back();
            if (!writer.endNode()) {
                return false;
            }
            continue;
        }
        const Item& item = *level.container->contents[level.next++];
        if (const Container* inner = asContainer(item)) {
            if (!writeNodeHead(*inner, map, writer)) {
                return false;
            }
            levels.push_back({inner, 0});
        } else if (!item.writeNode(map, writer)) {
            return false;
        }
    }
    return true;
}
