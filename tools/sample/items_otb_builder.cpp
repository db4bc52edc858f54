/*
 * Collects the root's data and a list of item nodes, and turns them into a file image only when
 * bytes() is called. Calls chain: item() or bareItem() starts a node, and the attribute methods
 * and raw() append to the node started last. The typed methods end in the general attribute(),
 * which writes the length it is given without comparing it with the data, and that is how damaged
 * attributes are made.
 */
#include "sample/items_otb_builder.h"

#include "model/node_file_write_handle.h"
#include "sample/little_endian.h"
#include "sample/sample_file.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

void append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

} // namespace

ItemsOtbBuilder::ItemsOtbBuilder(uint32_t majorVersion, uint32_t minorVersion, uint32_t buildNumber,
                                 const std::string& versionText)
{
    rootData_.push_back(OTB_ROOT_ATTR_VERSION);
    appendLittleEndian(rootData_, OTB_VERSION_BLOCK_LENGTH, 2);
    appendLittleEndian(rootData_, majorVersion, 4);
    appendLittleEndian(rootData_, minorVersion, 4);
    appendLittleEndian(rootData_, buildNumber, 4);
    // The field starts as zeros and takes at most one byte less than its length, so a longer text
    // is cut and a zero byte always ends it.
    std::vector<uint8_t> text(OTB_VERSION_TEXT_LENGTH, 0);
    std::copy_n(versionText.begin(), std::min(versionText.size(), OTB_VERSION_TEXT_LENGTH - 1), text.begin());
    append(rootData_, text);
}

ItemsOtbBuilder& ItemsOtbBuilder::rootData(const std::vector<uint8_t>& bytes)
{
    // The constructor's version block goes as well, so an empty vector leaves a root without one.
    rootData_ = bytes;
    return *this;
}

ItemsOtbBuilder& ItemsOtbBuilder::item(uint8_t group, uint32_t flags)
{
    items_.push_back({group, littleEndian(flags, 4)});
    return *this;
}

ItemsOtbBuilder& ItemsOtbBuilder::bareItem(uint8_t group)
{
    items_.push_back({group, {}});
    return *this;
}

std::vector<uint8_t>& ItemsOtbBuilder::current()
{
    // Without this check back() would be called on an empty vector, which is undefined.
    if (items_.empty()) {
        throw std::logic_error("an attribute needs an item node");
    }
    return items_.back().data;
}

ItemsOtbBuilder& ItemsOtbBuilder::attribute(uint8_t attribute, uint16_t length, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t>& node = current();
    node.push_back(attribute);
    appendLittleEndian(node, length, 2);
    append(node, data);
    return *this;
}

ItemsOtbBuilder& ItemsOtbBuilder::attribute(uint8_t attribute, const std::vector<uint8_t>& data)
{
    // The length field has 16 bits, so the data must not exceed 65535 bytes for the two to agree.
    return this->attribute(attribute, static_cast<uint16_t>(data.size()), data);
}

ItemsOtbBuilder& ItemsOtbBuilder::u8(uint8_t attribute, uint8_t value)
{
    // The braces make a vector that holds this one byte, not a vector of that many bytes.
    return this->attribute(attribute, {value});
}

ItemsOtbBuilder& ItemsOtbBuilder::u16(uint8_t attribute, uint16_t value)
{
    return this->attribute(attribute, littleEndian(value, 2));
}

ItemsOtbBuilder& ItemsOtbBuilder::u32(uint8_t attribute, uint32_t value)
{
    return this->attribute(attribute, littleEndian(value, 4));
}

ItemsOtbBuilder& ItemsOtbBuilder::text(uint8_t attribute, const std::string& value)
{
    return this->attribute(attribute, std::vector<uint8_t>(value.begin(), value.end()));
}

ItemsOtbBuilder& ItemsOtbBuilder::weight(double value)
{
    // The bit pattern goes out as two 32-bit halves, the lower one first, which gives eight bytes
    // in little-endian order: 1.0 is 0x3FF0000000000000 and becomes six zero bytes, then F0 and
    // 3F.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    std::vector<uint8_t> data = littleEndian(static_cast<uint32_t>(bits), 4);
    appendLittleEndian(data, static_cast<uint32_t>(bits >> 32), 4);
    return attribute(OTB_ATTR_WEIGHT, data);
}

ItemsOtbBuilder& ItemsOtbBuilder::raw(const std::vector<uint8_t>& bytes)
{
    append(current(), bytes);
    return *this;
}

std::vector<uint8_t> ItemsOtbBuilder::bytes() const
{
    MemoryNodeFileWriteHandle handle;
    // The root stays open while the items are added and each item is closed before the next, so
    // all items are direct children of the root.
    handle.addNode(0);
    handle.addU32(0);
    handle.addRaw(rootData_.data(), rootData_.size());
    for (const Node& node : items_) {
        handle.addNode(node.group);
        handle.addRaw(node.data.data(), node.data.size());
        handle.endNode();
    }
    handle.endNode();
    // The identifier, four zero bytes, comes first.
    std::vector<uint8_t> file(4 + handle.getSize(), 0);
    std::copy_n(handle.getMemory(), handle.getSize(), file.begin() + 4);
    return file;
}

bool ItemsOtbBuilder::write(const std::string& fileName) const
{
    return writeSampleFile(fileName, bytes());
}
