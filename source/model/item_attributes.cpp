/*
 * Keeps an item's named attributes in a map made on demand, and turns that map into bytes and
 * back. The setters go through entry(), which makes the map and the entry as needed, while the
 * getters look up without creating anything. writeAttributeMap and readAttributeMap mirror each
 * other field by field, so a change to one needs the same change in the other.
 */
#include "model/item_attributes.h"

#include "model/file_node.h"
#include "model/node_file_write_handle.h"

#include <algorithm>

namespace {
// The count and each key length are stored in 16 bits: entries past the 65535th in key order are
// left out, and longer keys are cut.
constexpr size_t maximumCount = 0xFFFF;
constexpr size_t maximumKeyLength = 0xFFFF;
} // namespace

ItemAttributes::~ItemAttributes() = default;

void ItemAttributes::createAttributeMap()
{
    if (!attributes) {
        attributes = std::make_unique<AttributeMap>();
    }
}

AttributeValue& ItemAttributes::entry(const std::string& name)
{
    createAttributeMap();
    return (*attributes)[name];
}

void ItemAttributes::setIntegerAttribute(const std::string& name, int32_t value)
{
    entry(name).setInteger(value);
}

void ItemAttributes::setStringAttribute(const std::string& name, std::string value)
{
    entry(name).setString(std::move(value));
}

void ItemAttributes::setAttribute(const std::string& name, const AttributeValue& value)
{
    entry(name) = value;
}

std::optional<int32_t> ItemAttributes::getIntegerAttribute(const std::string& name) const
{
    if (!attributes) {
        return std::nullopt;
    }
    auto found = attributes->find(name);
    return found == attributes->end() ? std::nullopt : found->second.getInteger();
}

const std::string* ItemAttributes::getStringAttribute(const std::string& name) const
{
    if (!attributes) {
        return nullptr;
    }
    auto found = attributes->find(name);
    return found == attributes->end() ? nullptr : found->second.getString();
}

void ItemAttributes::copyAttributesFrom(const ItemAttributes& other)
{
    if (other.attributes) {
        attributes = std::make_unique<AttributeMap>(*other.attributes);
    } else {
        attributes.reset();
    }
}

bool ItemAttributes::writeAttributeMap(NodeFileWriteHandle& writer) const
{
    const size_t count = attributes ? std::min(attributes->size(), maximumCount) : 0;
    bool written = writer.addU16(static_cast<uint16_t>(count));
    if (!attributes) {
        return written;
    }
    auto entry = attributes->begin();
    for (size_t index = 0; index < count; ++index, ++entry) {
        const std::string& key = entry->first;
        const size_t keyLength = std::min(key.size(), maximumKeyLength);
        // The call stands before written, so a refused write does not stop the later ones, and one
        // failure keeps the result false.
        written = writer.addU16(static_cast<uint16_t>(keyLength)) && written;
        written = writer.addRaw(key.data(), keyLength) && written;
        written = entry->second.write(writer) && written;
    }
    return written;
}

bool ItemAttributes::readAttributeMap(FileNode& node)
{
    uint16_t count = 0;
    if (!node.getU16(count)) {
        // A count cut off by the end of the data ends the attributes cleanly.
        return true;
    }
    // A count of 0 still makes the map, so an item without attributes then has an empty one, for
    // which hasAttributeMap() stays false.
    createAttributeMap();
    for (uint16_t index = 0; index < count; ++index) {
        std::string key;
        AttributeValue value;
        if (!node.getString(key) || !value.read(node)) {
            // Entries read before the broken one stay in the map.
            return false;
        }
        (*attributes)[key] = std::move(value);
    }
    return true;
}
