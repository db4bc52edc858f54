#include "model/file_node.h"

#include "model/node_file_read_handle.h"

#include <cstring>

FileNode* FileNode::getChild()
{
    if (!handle->lastWasStart) {
        return nullptr;
    }
    child = handle->getNode(this);
    handle->loadData(*child);
    return child;
}

FileNode* FileNode::advance()
{
    NodeFileReadHandle& reader = *handle;
    if (reader.error != FILE_NO_ERROR || !reader.skipSubtree(*this)) {
        return nullptr;
    }
    const int marker = reader.nextByte();
    if (marker == 0xFE) {
        data.clear();
        pos = 0;
        reader.loadData(*this);
        return this;
    }
    if (marker < 0) {
        // Only the root may be the last thing in the file: anything else
        // means its parents were never closed.
        if (parent) {
            reader.error = FILE_PREMATURE_END;
        }
    } else if (marker != 0xFF) {
        reader.error = FILE_SYNTAX_ERROR;
        return nullptr;
    }
    reader.lastWasStart = false;
    if (parent) {
        parent->child = nullptr;
    } else if (reader.root == this) {
        reader.root = nullptr;
    }
    reader.freeNode(this);
    return nullptr;
}

bool FileNode::take(void* buffer, size_t n)
{
    if (bytesLeft() < n) {
        pos = data.size();
        return false;
    }
    if (n > 0) {
        std::memcpy(buffer, data.data() + pos, n);
        pos += n;
    }
    return true;
}

bool FileNode::getU8(uint8_t& value)
{
    return take(&value, 1);
}

bool FileNode::getU16(uint16_t& value)
{
    uint8_t bytes[2];
    if (!take(bytes, 2)) {
        return false;
    }
    value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

bool FileNode::getU32(uint32_t& value)
{
    uint8_t bytes[4];
    if (!take(bytes, 4)) {
        return false;
    }
    value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
        | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

bool FileNode::getRaw(void* buffer, size_t n)
{
    return take(buffer, n);
}

bool FileNode::takeText(std::string& value, size_t n)
{
    if (bytesLeft() < n) {
        pos = data.size();
        return false;
    }
    value.assign(reinterpret_cast<const char*>(data.data() + pos), n);
    pos += n;
    return true;
}

bool FileNode::getString(std::string& value)
{
    uint16_t length;
    return getU16(length) && takeText(value, length);
}

bool FileNode::getLongString(std::string& value)
{
    uint32_t length;
    return getU32(length) && takeText(value, length);
}

bool FileNode::skip(size_t n)
{
    if (bytesLeft() < n) {
        pos = data.size();
        return false;
    }
    pos += n;
    return true;
}
