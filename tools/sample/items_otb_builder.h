#pragma once
// Writes items.otb files exactly as described, attribute by attribute, so the
// sample client, the tests and the fuzz corpora can make valid files and
// damaged ones alike.
#include <cstdint>
#include <string>
#include <vector>

enum ItemsOtbAttribute : uint8_t {
    OTB_ATTR_SERVERID = 16,
    OTB_ATTR_CLIENTID = 17,
    OTB_ATTR_NAME = 18,
    OTB_ATTR_DESCR = 19,
    OTB_ATTR_SPEED = 20,
    OTB_ATTR_MAXITEMS = 22,
    OTB_ATTR_WEIGHT = 23,
    OTB_ATTR_ROTATETO = 30,
    OTB_ATTR_LIGHT2 = 42,
    OTB_ATTR_TOPORDER = 43,
    OTB_ATTR_WRITEABLE3 = 44,
};

// The flag bits of an item node.
enum ItemsOtbFlag : uint32_t {
    OTB_FLAG_UNPASSABLE = 1u << 0,
    OTB_FLAG_BLOCK_MISSILES = 1u << 1,
    OTB_FLAG_BLOCK_PATHFINDER = 1u << 2,
    OTB_FLAG_PICKUPABLE = 1u << 5,
    OTB_FLAG_MOVEABLE = 1u << 6,
    OTB_FLAG_STACKABLE = 1u << 7,
    OTB_FLAG_ALWAYS_ON_TOP = 1u << 13,
    OTB_FLAG_READABLE = 1u << 14,
    OTB_FLAG_ROTATABLE = 1u << 15,
    OTB_FLAG_HANGABLE = 1u << 16,
    OTB_FLAG_VERTICAL = 1u << 17,
    OTB_FLAG_HORIZONTAL = 1u << 18,
    OTB_FLAG_ALLOW_DIST_READ = 1u << 20,
    OTB_FLAG_CLIENT_CHARGES = 1u << 22,
};

class ItemsOtbBuilder {
public:
    // The root with the 140-byte version block.
    ItemsOtbBuilder(uint32_t majorVersion, uint32_t minorVersion, uint32_t buildNumber,
                    const std::string& versionText);

    // Replaces the root's data after its type byte and flags with these bytes.
    ItemsOtbBuilder& rootData(const std::vector<uint8_t>& bytes);

    // Starts the next item node: its group byte and its flags.
    ItemsOtbBuilder& item(uint8_t group, uint32_t flags);
    // Starts an item node that has only its group byte.
    ItemsOtbBuilder& bareItem(uint8_t group);
    // An attribute of the current node, its length the size of the data.
    ItemsOtbBuilder& attribute(uint8_t attribute, const std::vector<uint8_t>& data);
    // An attribute whose length field says otherwise than its data.
    ItemsOtbBuilder& attribute(uint8_t attribute, uint16_t length, const std::vector<uint8_t>& data);
    ItemsOtbBuilder& u8(uint8_t attribute, uint8_t value);
    ItemsOtbBuilder& u16(uint8_t attribute, uint16_t value);
    ItemsOtbBuilder& u32(uint8_t attribute, uint32_t value);
    // A text attribute of major version 1 (name, description).
    ItemsOtbBuilder& text(uint8_t attribute, const std::string& value);
    // The weight attribute: an 8-byte double.
    ItemsOtbBuilder& weight(double value);
    // Any bytes at the end of the current node.
    ItemsOtbBuilder& raw(const std::vector<uint8_t>& bytes);

    // The whole file.
    std::vector<uint8_t> bytes() const;
    bool write(const std::string& fileName) const;

private:
    struct Node {
        uint8_t group;
        std::vector<uint8_t> data;
    };

    std::vector<uint8_t>& current();

    std::vector<uint8_t> rootData_;
    std::vector<Node> items_;
};

// Little-endian bytes of a value.
std::vector<uint8_t> littleEndian(uint32_t value, int byteCount);
