/*
 * Reads text stored behind its length. The length is checked against the bytes left before
 * anything is copied, so a damaged one cannot cause a huge allocation.
 */
#include "model/file_node.h"

#include "model/node_file_read_handle.h"

bool FileNode::takeText(std::string& value, size_t n)
{
    if (bytesLeft() < n) {
        pos = dataLength;
        return false;
    }
    value.assign(reinterpret_cast<const char*>(bytes + pos), n);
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
