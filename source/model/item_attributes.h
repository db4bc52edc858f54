#pragma once
// The optional map of named, typed attributes every item carries (action id,
// unique id, text, description, and whatever a map file adds). The map does
// not exist until the first attribute is set, which keeps plain items small.
#include "model/attribute_value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class FileNode;
class NodeFileWriteHandle;

class ItemAttributes {
public:
    // Ordered byte-wise by name, the order of the serialised form.
    using AttributeMap = std::map<std::string, AttributeValue>;

    ItemAttributes() = default;
    virtual ~ItemAttributes();
    ItemAttributes(const ItemAttributes&) = delete;
    ItemAttributes& operator=(const ItemAttributes&) = delete;

    // Creates the empty map when there is none.
    void createAttributeMap();
    // True when the map exists and holds an entry.
    bool hasAttributeMap() const { return attributes && !attributes->empty(); }
    // The map, or none when no attribute was ever set.
    const AttributeMap* getAttributeMap() const { return attributes.get(); }

    void setIntegerAttribute(const std::string& name, int32_t value);
    void setStringAttribute(const std::string& name, std::string value);
    void setAttribute(const std::string& name, const AttributeValue& value);
    // None when there is no map, no such entry, or an entry of another type.
    std::optional<int32_t> getIntegerAttribute(const std::string& name) const;
    const std::string* getStringAttribute(const std::string& name) const;

    // The serialised map: u16 count, then per entry in key order a u16-long
    // key and the value's serialised form. False when the handle refused a byte.
    bool writeAttributeMap(NodeFileWriteHandle& writer) const;
    // Reads a serialised map into this one, replacing entries of the same key.
    // Fewer than 2 bytes end the read successfully without touching the map.
    bool readAttributeMap(FileNode& node);

protected:
    // Replaces this map by a copy of the other's (none when it has none).
    void copyAttributesFrom(const ItemAttributes& other);

private:
    AttributeValue& entry(const std::string& name);

    std::unique_ptr<AttributeMap> attributes;
};
