#include "model/node_file_read_handle.h"

#include <algorithm>
#include <cstring>

namespace {

// The least room a node makes for the next run of its data: small nodes stay
// small, large ones grow by doubling.
constexpr size_t minimumRoom = 64;

} // namespace

NodeFileReadHandle::~NodeFileReadHandle() = default;

FileNode* NodeFileReadHandle::makeRootNode()
{
    if (nodes.empty()) {
        nodes.push_back(std::unique_ptr<FileNode>(new FileNode));
        nodes.back()->handle = this;
    }
    root = nodes.front().get();
    root->clear();
    loadData(*root);
    return root;
}

void NodeFileReadHandle::restartOn(const uint8_t* bytes, size_t length)
{
    endPath(root);
    root = nullptr;
    lastWasStart = false;
    cacheBorrowers.clear();
    cache = bytes;
    cacheLength = bytes ? length : 0;
    cachePos = 0;
}

FileNode& NodeFileReadHandle::makeChildSlot(FileNode& node)
{
    nodes.push_back(std::unique_ptr<FileNode>(new FileNode));
    node.childSlot = nodes.back().get();
    node.childSlot->handle = this;
    node.childSlot->parent = &node;
    return *node.childSlot;
}

FileNode* NodeFileReadHandle::nextSiblingSlowly(FileNode& node)
{
    if (error != FILE_NO_ERROR) {
        return nullptr;
    }
    if ((node.child || lastWasStart) && !skipSubtree(node)) {
        return nullptr;
    }
    const int marker = nextByte();
    if (marker == NODE_START) {
        node.dataLength = 0;
        node.pos = 0;
        loadData(node);
        return &node;
    }
    if (marker < 0) {
        // Only the root may be the last thing in the file: anything else
        // means its parents were never closed.
        if (node.parent) {
            error = FILE_PREMATURE_END;
        }
    } else if (marker != NODE_END) {
        error = FILE_SYNTAX_ERROR;
        return nullptr;
    }
    lastWasStart = false;
    if (node.parent) {
        node.parent->child = nullptr;
    } else if (root == &node) {
        root = nullptr;
    }
    node.clear();
    return nullptr;
}

bool NodeFileReadHandle::cacheExhausted()
{
    return cachePos >= cacheLength && !renewCache();
}

int NodeFileReadHandle::nextByte()
{
    if (cacheExhausted()) {
        return -1;
    }
    return cache[cachePos++];
}

int NodeFileReadHandle::readDataUntilMarker(FileNode* node)
{
    for (;;) {
        if (cacheExhausted()) {
            return -1;
        }
        // Runs without escapes or markers are scanned a block at a time, and
        // copied the same way into the room after the node's data.
        const uint8_t* const begin = cache + cachePos;
        const uint8_t* end = cache + cacheLength;
        const uint8_t* special;
        if (node) {
            end = begin + std::min(static_cast<size_t>(end - begin), node->makeRoom(minimumRoom));
            special = findNodeFileSpecialByte(begin, end, node->data.data() + node->dataLength);
            node->dataLength += static_cast<size_t>(special - begin);
        } else {
            special = findNodeFileSpecialByte(begin, end);
        }
        cachePos = static_cast<size_t>(special - cache);
        if (special == end) {
            continue;
        }
        const uint8_t byte = cache[cachePos++];
        if (byte != NODE_ESCAPE) {
            return byte;
        }
        if (cacheExhausted()) {
            return -1;
        }
        if (node) {
            node->makeRoom(1);
            node->data[node->dataLength++] = cache[cachePos];
        }
        ++cachePos;
    }
}

void NodeFileReadHandle::copyData(FileNode& node, const uint8_t* special)
{
    // A reused node may still point at bytes of an earlier cache: forget
    // them, so a refill on the way does not copy them over this node's.
    node.bytes = nullptr;
    const size_t length = static_cast<size_t>(special - (cache + cachePos));
    if (length > 0) {
        node.makeRoom(length);
        std::memcpy(node.data.data() + node.dataLength, cache + cachePos, length);
        node.dataLength += length;
        cachePos += length;
    }
    const int marker = readDataUntilMarker(&node);
    node.bytes = node.data.data();
    if (marker < 0) {
        // Nothing follows, so no child does either.
        lastWasStart = false;
        error = FILE_PREMATURE_END;
        return;
    }
    lastWasStart = marker == NODE_START;
}

bool NodeFileReadHandle::skipSubtree(FileNode& node)
{
    // Count the nodes whose start marker has been read but not their end:
    // this node and every node on the live path below it, except the
    // deepest when its end was read, plus a child whose start was just read.
    size_t open = 0;
    for (FileNode* below = node.child; below; below = below->child) {
        ++open;
    }
    if (lastWasStart) {
        open += 2;
    }
    // Right after an end marker only another marker may follow.
    bool markerDue = !lastWasStart;
    while (open > 0) {
        const int marker = markerDue ? nextByte() : readDataUntilMarker(nullptr);
        if (marker == NODE_START) {
            ++open;
            markerDue = false;
        } else if (marker == NODE_END) {
            --open;
            markerDue = true;
        } else {
            error = marker < 0 ? FILE_PREMATURE_END : FILE_SYNTAX_ERROR;
            return false;
        }
    }
    endPath(node.child);
    node.child = nullptr;
    lastWasStart = false;
    return true;
}

DiskNodeFileReadHandle::DiskNodeFileReadHandle(const std::string& name)
{
    if (!open(name, "rb")) {
        return;
    }
    refillsCache = true;
    // The cache is the only buffer the reads need.
    std::setvbuf(file, nullptr, _IONBF, 0);
    uint8_t identifier[4];
    if (std::fread(identifier, 1, sizeof identifier, file) != sizeof identifier
        || (identifier[0] | identifier[1] | identifier[2] | identifier[3]) != 0) {
        std::fclose(file);
        file = nullptr;
        error = FILE_SYNTAX_ERROR;
        return;
    }
    fileSize = measureSize(sizeof identifier);
}

DiskNodeFileReadHandle::~DiskNodeFileReadHandle() = default;

bool DiskNodeFileReadHandle::close()
{
    restartOn(nullptr, 0);
    cacheStorage.reset();
    fileSize = 0;
    return FileHandle::close();
}

FileNode* DiskNodeFileReadHandle::getRootNode()
{
    if (!file || error != FILE_NO_ERROR) {
        return nullptr;
    }
    if (std::fgetc(file) != NODE_START) {
        error = FILE_SYNTAX_ERROR;
        return nullptr;
    }
    return makeRootNode();
}

size_t DiskNodeFileReadHandle::tell()
{
    return position();
}

void NodeFileReadHandle::keepNodesOffCache()
{
    for (FileNode* node : cacheBorrowers) {
        if (node->borrowsCache()) {
            if (node->data.size() < std::max<size_t>(node->dataLength, 1)) {
                node->data.resize(std::max<size_t>(node->dataLength, 1));
            }
            if (node->dataLength > 0) {
                std::memcpy(node->data.data(), node->bytes, node->dataLength);
            }
            node->bytes = node->data.data();
        }
    }
    cacheBorrowers.clear();
}

bool DiskNodeFileReadHandle::renewCache()
{
    if (!file) {
        return false;
    }
    keepNodesOffCache();
    if (!cacheStorage) {
        cacheStorage = std::make_unique<uint8_t[]>(cacheSize);
        cache = cacheStorage.get();
    }
    cachePos = 0;
    cacheLength = std::fread(cacheStorage.get(), 1, cacheSize, file);
    if (cacheLength == 0 || std::ferror(file)) {
        cacheLength = 0;
        return false;
    }
    return true;
}

MemoryNodeFileReadHandle::MemoryNodeFileReadHandle(const uint8_t* data, size_t size)
{
    assign(data, size);
}

MemoryNodeFileReadHandle::~MemoryNodeFileReadHandle() = default;

void MemoryNodeFileReadHandle::assign(const uint8_t* data, size_t size)
{
    error = FILE_NO_ERROR;
    restartOn(data, size);
}

bool MemoryNodeFileReadHandle::close()
{
    restartOn(nullptr, 0);
    return FileHandle::close();
}

FileNode* MemoryNodeFileReadHandle::getRootNode()
{
    if (!cache || error != FILE_NO_ERROR) {
        return nullptr;
    }
    // A message starts at the root's start marker, which is taken as read.
    if (cachePos < cacheLength) {
        ++cachePos;
    }
    return makeRootNode();
}
