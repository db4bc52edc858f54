/*
 * Tells which type a value holds and turns it into bytes and back. The variant's index doubles as
 * the type code, so write and read agree only while the alternatives keep the order of the enum.
 * Both handle the type byte first, then the payload it announces.
 */
#include "model/attribute_value.h"

#include "model/file_node.h"
#include "model/node_file_write_handle.h"

#include <bit>

std::optional<int32_t> AttributeValue::getInteger() const
{
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return *number;
    }
    return std::nullopt;
}

std::optional<float> AttributeValue::getFloat() const
{
    if (const float* number = std::get_if<float>(&value)) {
        return *number;
    }
    return std::nullopt;
}

std::optional<bool> AttributeValue::getBoolean() const
{
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    return std::nullopt;
}

void AttributeValue::clear()
{
    if (getType() == STRING) {
        value = std::monostate();
    }
}

bool AttributeValue::write(NodeFileWriteHandle& writer) const
{
    bool written = writer.addU8(static_cast<uint8_t>(getType()));
    switch (getType()) {
    case STRING:
        // The payload call stands before && written, so it runs even when the type byte was
        // refused; the answer is true only if both went in.
        return writer.addLongString(std::get<std::string>(value)) && written;
    case INTEGER:
        return writer.addU32(static_cast<uint32_t>(std::get<int32_t>(value))) && written;
    case FLOAT:
        return writer.addU32(std::bit_cast<uint32_t>(std::get<float>(value))) && written;
    case BOOLEAN:
        return writer.addU8(std::get<bool>(value) ? 1 : 0) && written;
    case NONE:
        break;
    }
    return written;
}

bool AttributeValue::read(FileNode& stream)
{
    uint8_t type = 0;
    if (!stream.getU8(type)) {
        return false;
    }
    switch (type) {
    case STRING: {
        // The node checks the length against the bytes that remain before it
        // allocates, so a damaged length cannot ask for gigabytes.
        std::string text;
        if (!stream.getLongString(text)) {
            return false;
        }
        value = std::move(text);
        return true;
    }
    case INTEGER:
    case FLOAT: {
        uint32_t bits = 0;
        if (!stream.getU32(bits)) {
            return false;
        }
        // Only the type byte tells these four bytes apart: 0xFFFFFFFF becomes -1 as an integer,
        // while 0x3F800000 becomes 1.0f as a float.
        if (type == INTEGER) {
            value = static_cast<int32_t>(bits);
        } else {
            value = std::bit_cast<float>(bits);
        }
        return true;
    }
    case BOOLEAN: {
        uint8_t flag = 0;
        if (!stream.getU8(flag)) {
            return false;
        }
        // Any nonzero byte reads as true, though write emits only 0 or 1.
        value = flag != 0;
        return true;
    }
    default:
        return true;
    }
}
