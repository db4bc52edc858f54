#pragma once
// Node files in memory for tests: what a write handle collected, and a
// reader over given bytes.
#include "model/node_file.h"

#include <cstdint>
#include <vector>

// The bytes a memory write handle has collected so far (no identifier).
std::vector<uint8_t> collectedBytes(const MemoryNodeFileWriteHandle& writer);

// One root node of the type whose data are the given bytes, escaped as a
// writer escapes them, with its end marker.
std::vector<uint8_t> nodeBytes(uint8_t type, const std::vector<uint8_t>& data);

// Reads a node tree from bytes that begin at the root's start marker.
class NodeBytesReader {
public:
    explicit NodeBytesReader(std::vector<uint8_t> bytes);
    NodeBytesReader(const NodeBytesReader&) = delete;
    NodeBytesReader& operator=(const NodeBytesReader&) = delete;

    FileNode* root() { return handle.getRootNode(); }
    MemoryNodeFileReadHandle& getHandle() { return handle; }

private:
    std::vector<uint8_t> bytes;
    MemoryNodeFileReadHandle handle;
};
