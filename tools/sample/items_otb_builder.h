#pragma once
// Writes items.otb files exactly as described, attribute by attribute, so the
// sample client, the tests and the fuzz corpora can make valid files and
// damaged ones alike.
#include "model/items_otb_format.h"

#include <cstdint>
#include <string>
#include <vector>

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
