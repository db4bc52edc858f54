/*
 * Turns nodes and values into escaped bytes in one buffer. The public calls check writable() and
 * append through private helpers, which call renewCache once length reaches capacity. What that
 * does depends on the handle: on disk the bytes are written out and length returns to 0, in memory
 * the buffer grows and length stays. The buffer has one byte more than capacity, because endNode
 * does not flush after its marker.
 */
#include "model/node_file_write_handle.h"

#include "model/node_file_markers.h"

#include <algorithm>
#include <cstring>
#include <limits>

bool NodeFileWriteHandle::writable() const
{
    // The buffer exists only between a successful open and the close.
    return error == FILE_NO_ERROR && !buffer.empty();
}

void NodeFileWriteHandle::flushWhenFull()
{
    // Length can be one past capacity here: endNode may leave it at capacity, and the next marker
    // or byte then takes the spare place.
    if (length >= capacity) {
        renewCache();
    }
}

void NodeFileWriteHandle::appendMarker(uint8_t marker)
{
    buffer[length++] = marker;
    flushWhenFull();
}

void NodeFileWriteHandle::appendEscaped(uint8_t byte)
{
    if (isNodeFileSpecialByte(byte)) {
        buffer[length++] = NODE_ESCAPE;
        // The escape may have taken the last place, so flush before the byte itself. A pair split
        // over two flushes still lies side by side in the output.
        flushWhenFull();
    }
    buffer[length++] = byte;
    flushWhenFull();
}

void NodeFileWriteHandle::appendEscaped(const uint8_t* bytes, size_t n)
{
    const uint8_t* p = bytes;
    const uint8_t* end = bytes + n;
    // A flush inside the loop can fail, which ends the copying.
    while (p < end && error == FILE_NO_ERROR) {
        // Copy the plain bytes that fit before the buffer is full in one go.
        const size_t room = capacity - std::min(length, capacity);
        const uint8_t* stretchEnd = p + std::min(room, static_cast<size_t>(end - p));
        const uint8_t* special = findNodeFileSpecialByte(p, stretchEnd);
        if (special > p) {
            std::memcpy(buffer.data() + length, p, static_cast<size_t>(special - p));
            length += static_cast<size_t>(special - p);
        }
        p = special;
        // The stretch ended without a special byte: either the buffer is full or the input is used
        // up, and only the first needs a flush.
        if (p == stretchEnd) {
            flushWhenFull();
        } else {
            appendEscaped(*p++);
        }
    }
}

// Values are the bulk of a map's bytes. While the buffer has room for every
// byte of one escaped, they go in without a flush check per byte; the buffer
// can only have filled up at the last one.
void NodeFileWriteHandle::appendValue(uint32_t value, int byteCount)
{
    // Each byte can become two, so a u32 needs room for 8. With that room, the u16 0xFE01 goes in
    // as 01 FD FE, three bytes of the four allowed for.
    if (capacity - std::min(length, capacity) < 2 * static_cast<size_t>(byteCount)) {
        for (int i = 0; i < byteCount; ++i) {
            appendEscaped(static_cast<uint8_t>(value >> (8 * i)));
        }
        return;
    }
    uint8_t* out = buffer.data() + length;
    for (int i = 0; i < byteCount; ++i) {
        const uint8_t byte = static_cast<uint8_t>(value >> (8 * i));
        if (isNodeFileSpecialByte(byte)) {
            *out++ = NODE_ESCAPE;
        }
        *out++ = byte;
    }
    length = static_cast<size_t>(out - buffer.data());
    flushWhenFull();
}

bool NodeFileWriteHandle::addNode(uint8_t type)
{
    if (!writable()) {
        return false;
    }
    if (isNodeFileSpecialByte(type)) {
        error = FILE_SYNTAX_ERROR;
        return false;
    }
    appendMarker(NODE_START);
    // The type goes in unescaped, which the check above makes possible.
    appendMarker(type);
    return error == FILE_NO_ERROR;
}

bool NodeFileWriteHandle::endNode()
{
    if (!writable()) {
        return false;
    }
    // Flushing first keeps a place free for the end marker, even when the previous call was also
    // endNode and left the buffer full.
    flushWhenFull();
    buffer[length++] = NODE_END;
    return error == FILE_NO_ERROR;
}

bool NodeFileWriteHandle::addU8(uint8_t value)
{
    if (!writable()) {
        return false;
    }
    appendValue(value, 1);
    return error == FILE_NO_ERROR;
}

bool NodeFileWriteHandle::addU16(uint16_t value)
{
    if (!writable()) {
        return false;
    }
    appendValue(value, 2);
    return error == FILE_NO_ERROR;
}

bool NodeFileWriteHandle::addU32(uint32_t value)
{
    if (!writable()) {
        return false;
    }
    appendValue(value, 4);
    return error == FILE_NO_ERROR;
}

bool NodeFileWriteHandle::addRaw(const void* bytes, size_t n)
{
    if (!writable()) {
        return false;
    }
    appendEscaped(static_cast<const uint8_t*>(bytes), n);
    return error == FILE_NO_ERROR;
}

bool NodeFileWriteHandle::addString(const std::string& value)
{
    if (!writable()) {
        return false;
    }
    if (value.size() > std::numeric_limits<uint16_t>::max()) {
        error = FILE_STRING_TOO_LONG;
        return false;
    }
    // The length counts bytes before escaping: a three-byte text with one 0xFF is stored as length
    // 3 and four bytes.
    return addU16(static_cast<uint16_t>(value.size())) && addRaw(value.data(), value.size());
}

bool NodeFileWriteHandle::addLongString(const std::string& value)
{
    if (!writable()) {
        return false;
    }
    if (value.size() > std::numeric_limits<uint32_t>::max()) {
        error = FILE_STRING_TOO_LONG;
        return false;
    }
    return addU32(static_cast<uint32_t>(value.size())) && addRaw(value.data(), value.size());
}

DiskNodeFileWriteHandle::DiskNodeFileWriteHandle(const std::string& name)
{
    if (!open(name, "wb")) {
        return;
    }
    // The handle's buffer is the only one the writes need, so each flush
    // reaches the system at once and a failure shows where it happens.
    std::setvbuf(file, nullptr, _IONBF, 0);
    const uint8_t identifier[4] = {0, 0, 0, 0};
    if (std::fwrite(identifier, 1, sizeof identifier, file) != sizeof identifier) {
        error = FILE_WRITE_ERROR;
    }
    // Until this line the buffer is empty, so after a failed open writable() stays false.
    buffer.resize(capacity + 1);
}

DiskNodeFileWriteHandle::~DiskNodeFileWriteHandle()
{
    close();
}

bool DiskNodeFileWriteHandle::close()
{
    if (file) {
        // With an error already recorded this writes nothing and only drops the buffered bytes.
        renewCache();
    }
    finishWriting();
    buffer = std::vector<uint8_t>();
    length = 0;
    return error == FILE_NO_ERROR;
}

bool DiskNodeFileWriteHandle::renewCache()
{
    // After a failed write nothing more reaches the file, so no later bytes follow a gap.
    if (error == FILE_NO_ERROR && length > 0
        && (std::fwrite(buffer.data(), 1, length, file) != length || std::ferror(file))) {
        error = FILE_WRITE_ERROR;
    }
    // Reset on failure too, so that an append still under way stays within the buffer.
    length = 0;
    return error == FILE_NO_ERROR;
}

MemoryNodeFileWriteHandle::MemoryNodeFileWriteHandle()
{
    buffer.resize(capacity + 1);
}

MemoryNodeFileWriteHandle::~MemoryNodeFileWriteHandle() = default;

bool MemoryNodeFileWriteHandle::close()
{
    // Frees the bytes, so a pointer from getMemory must not be used after this.
    buffer = std::vector<uint8_t>();
    length = 0;
    return FileHandle::close();
}

bool MemoryNodeFileWriteHandle::renewCache()
{
    // Length stays, as the collected bytes remain in place: the first growth takes capacity from
    // 32767 to 65534. The resize can move the buffer, so a pointer from getMemory holds only until
    // the next write.
    capacity *= 2;
    buffer.resize(capacity + 1);
    return true;
}
