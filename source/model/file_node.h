#pragma once
// One node of a node file as its reader hands it out: the node's unescaped
// bytes (the type byte first) and a read position into them. Nodes belong to
// their NodeFileReadHandle, which reuses them; a node is valid only while
// the handle lives and until an advance answers none for it. The bytes of a
// node without escapes that lies wholly in the reader's cache are read where
// they lie; the reader copies them into the node before it refills the cache.
#include "model/little_endian.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class NodeFileReadHandle;

class FileNode {
public:
    FileNode(const FileNode&) = delete;
    FileNode& operator=(const FileNode&) = delete;

    // The first child, when one follows this node's data; else none.
    inline FileNode* getChild();
    // Skips whatever of this node's subtree is unread and refills this same
    // object with the next sibling; none when the parent's children have
    // ended, and this node has then gone back to its handle.
    inline FileNode* advance();

    // Typed reads from the read position. Each is false, with the position
    // moved to the end of the data, when too few bytes remain.
    bool getU8(uint8_t& value) { return take(&value, 1); }
    bool getU16(uint16_t& value)
    {
        uint8_t bytes[2];
        if (!take(bytes, 2)) {
            return false;
        }
        value = littleEndianU16(bytes);
        return true;
    }
    bool getU32(uint32_t& value)
    {
        uint8_t bytes[4];
        if (!take(bytes, 4)) {
            return false;
        }
        value = littleEndianU32(bytes);
        return true;
    }
    bool getRaw(void* buffer, size_t n) { return take(buffer, n); }
    // A u16 length, then that many bytes.
    bool getString(std::string& value);
    // A u32 length, then that many bytes.
    bool getLongString(std::string& value);
    // Moves the read position n bytes forward, clamped to the end; false when
    // fewer than n bytes remained.
    bool skip(size_t n)
    {
        if (bytesLeft() < n) {
            pos = dataLength;
            return false;
        }
        pos += n;
        return true;
    }

    // Bytes not yet read, for checking a count against what remains.
    size_t bytesLeft() const { return dataLength - pos; }

private:
    friend class NodeFileReadHandle;
    FileNode() = default;

    bool take(void* buffer, size_t n)
    {
        if (bytesLeft() < n) {
            pos = dataLength;
            return false;
        }
        if (n > 0) {
            std::memcpy(buffer, bytes + pos, n);
            pos += n;
        }
        return true;
    }
    bool takeText(std::string& value, size_t n);

    // Makes room for at least `least` more bytes after the data, growing it
    // by doubling; answers how many bytes of room there are.
    size_t makeRoom(size_t least)
    {
        if (data.size() - dataLength < least) {
            data.resize(std::max(dataLength + least, 2 * data.size()));
        }
        return data.size() - dataLength;
    }

    // Empties the node, for the next node of its depth or once it ended.
    void clear()
    {
        bytes = nullptr;
        dataLength = 0;
        pos = 0;
        child = nullptr;
    }

    // Bytes in the reader's cache, not in data.
    bool borrowsCache() const { return bytes && bytes != data.data(); }

    // The node's dataLength bytes: in the reader's cache, or the first of
    // data, whose rest is room the reader fills a word at a time, kept when
    // the object is reused.
    const uint8_t* bytes = nullptr;
    std::vector<uint8_t> data;
    size_t dataLength = 0;
    size_t pos = 0;
    NodeFileReadHandle* handle = nullptr;
    // The node one depth up (none for the root) and the child being read,
    // if any; childSlot is the object that holds this node's children in
    // turn, made with the first of them.
    FileNode* parent = nullptr;
    FileNode* child = nullptr;
    FileNode* childSlot = nullptr;
};

// The walk runs inline in the caller: its definitions need the reader's.
#include "model/node_file_read_handle.h"
