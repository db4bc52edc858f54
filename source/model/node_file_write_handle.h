#pragma once
// Writing a node file: addNode, the node's data, its child nodes, endNode.
// Data bytes 0xFD, 0xFE and 0xFF are escaped with 0xFD; everything goes
// through a buffer that is flushed whenever it reaches its capacity. Every
// call is false once an error is recorded, and does nothing more.
#include "model/file_handle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class NodeFileWriteHandle : public FileHandle {
public:
    // Starts a node; types 0xFD to 0xFF cannot be told from markers and are
    // refused (error 5).
    bool addNode(uint8_t type);
    bool endNode();

    bool addU8(uint8_t value);
    bool addU16(uint16_t value);
    bool addU32(uint32_t value);
    bool addRaw(const void* bytes, size_t n);
    // A u16 length and the bytes; a text over 65535 bytes is error 2 and
    // nothing is written.
    bool addString(const std::string& value);
    // A u32 length and the bytes.
    bool addLongString(const std::string& value);

protected:
    static constexpr size_t initialCapacity = 32767;

    NodeFileWriteHandle() = default;

    // Empties the buffer (to the file, or by growing it in memory).
    virtual bool renewCache() = 0;
    // Whether calls may still write: the handle is usable and no error is recorded.
    bool writable() const;

    std::vector<uint8_t> buffer;
    size_t capacity = initialCapacity;
    size_t length = 0;

private:
    void appendMarker(uint8_t marker);
    void appendEscaped(uint8_t byte);
    void appendEscaped(const uint8_t* bytes, size_t n);
    // The low byteCount bytes of a value, little-endian, escaped.
    void appendValue(uint32_t value, int byteCount);
    void flushWhenFull();
};

class DiskNodeFileWriteHandle : public NodeFileWriteHandle {
public:
    // Opens for binary writing (error 1 when that fails) and writes the four
    // zero identifier bytes.
    explicit DiskNodeFileWriteHandle(const std::string& name);
    ~DiskNodeFileWriteHandle() override;

    // Flushes the buffer and closes the file. False when any write, the
    // flush or the close failed (error 4), so a truncated file is never
    // taken for a saved one; the error code stays for getError afterwards.
    bool close() override;

protected:
    bool renewCache() override;
};

// Collects a node tree in memory (a live session's messages), without the
// identifier; the buffer grows as needed.
class MemoryNodeFileWriteHandle : public NodeFileWriteHandle {
public:
    MemoryNodeFileWriteHandle();
    ~MemoryNodeFileWriteHandle() override;

    bool close() override;
    bool isOpen() const override { return !buffer.empty(); }
    bool isOk() const override { return isOpen() && error == FILE_NO_ERROR; }

    const uint8_t* getMemory() const { return buffer.data(); }
    size_t getSize() const { return length; }

protected:
    bool renewCache() override;
};
