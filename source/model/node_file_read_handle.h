#pragma once
// Reading a node file: a tree of nodes, each a start marker 0xFE, the node's
// escaped data (type byte first), its children and an end marker 0xFF. The
// handle hands nodes out one level at a time and keeps only the nodes of the
// current path alive: one node object for each depth, reused for every node
// of that depth in turn.
#include "model/file_handle.h"
#include "model/file_node.h"
#include "model/node_file_markers.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NodeFileReadHandle : public FileHandle {
public:
    ~NodeFileReadHandle() override;

    // The root node, or none (error 5) when the root's start marker is missing.
    virtual FileNode* getRootNode() = 0;
    virtual size_t size() = 0;
    virtual size_t tell() = 0;

protected:
    static constexpr size_t cacheSize = 32768;

    NodeFileReadHandle() = default;

    // Puts the next bytes of the file into the cache; false at the end.
    virtual bool renewCache() = 0;

    // Fills the root node object with the root.
    FileNode* makeRootNode();
    // Copies the bytes of every live node that reads them from the cache
    // into the node, before the cache is filled anew. Only the nodes read
    // from this cache are visited, so a refill costs the same at any depth.
    void keepNodesOffCache();
    // Ends the root with its subtree and reads on from the
    // given bytes as the cache (none when closing).
    void restartOn(const uint8_t* bytes, size_t length);

    bool lastWasStart = false;
    // Whether the cache is ever filled anew, so that the nodes that read
    // their bytes where they lie in it must be remembered.
    bool refillsCache = false;
    const uint8_t* cache = nullptr;
    size_t cacheLength = 0;
    size_t cachePos = 0;
    FileNode* root = nullptr;

private:
    friend class FileNode;

    // The walk that FileNode::getChild and FileNode::advance stand for. The
    // common steps (a node that lies in the cache without escapes, a sibling
    // or an end marker right after a node's end) run inline; the rest, the
    // refills and every error, go through the slow paths below.
    FileNode* childOf(FileNode& node)
    {
        if (!lastWasStart || error != FILE_NO_ERROR) {
            return nullptr;
        }
        FileNode& child = node.childSlot ? *node.childSlot : makeChildSlot(node);
        child.clear();
        node.child = &child;
        loadData(child);
        return &child;
    }
    FileNode* nextSibling(FileNode& node)
    {
        if (error == FILE_NO_ERROR && !node.child && !lastWasStart && node.parent && cachePos < cacheLength) {
            const uint8_t marker = cache[cachePos];
            if (marker == NODE_START) {
                ++cachePos;
                node.dataLength = 0;
                node.pos = 0;
                loadData(node);
                return &node;
            }
            if (marker == NODE_END) {
                ++cachePos;
                node.parent->child = nullptr;
                node.clear();
                return nullptr;
            }
        }
        return nextSiblingSlowly(node);
    }
    FileNode* nextSiblingSlowly(FileNode& node);

    // Makes the object that holds the node's children in turn.
    FileNode& makeChildSlot(FileNode& node);
    // Ends the node and every node below it.
    static void endPath(FileNode* node)
    {
        // A node has at most one live child, so its subtree is a chain: walk
        // it rather than recurse, whatever the file's nesting.
        while (node) {
            FileNode* next = node->child;
            node->clear();
            node = next;
        }
    }
    // Reads data bytes up to the next unescaped marker, unescaped onto the
    // node's data when a node is given; answers the marker, or -1 when the
    // file ends.
    int readDataUntilMarker(FileNode* node);
    // Reads the node's data up to its first unescaped marker. The node's
    // bytes are read where they lie in the cache when no escape or end of
    // the cache comes before that marker.
    void loadData(FileNode& node)
    {
        const uint8_t* const begin = cache + cachePos;
        const uint8_t* const special = findNodeFileSpecialByte(begin, cache + cacheLength);
        if (special != cache + cacheLength && *special != NODE_ESCAPE) {
            node.bytes = begin;
            if (refillsCache) {
                cacheBorrowers.push_back(&node);
            }
            node.dataLength = static_cast<size_t>(special - begin);
            cachePos += node.dataLength + 1;
            lastWasStart = *special == NODE_START;
            return;
        }
        copyData(node, special);
    }
    // Copies the node's data into the node: the bytes up to special, which
    // is an escape or the end of the cache, and then the rest up to the
    // first unescaped marker.
    void copyData(FileNode& node, const uint8_t* special);
    // Consumes the unread rest of the node's subtree up to and including
    // its end marker; false (with an error recorded) when that fails.
    bool skipSubtree(FileNode& node);
    // The next byte of the file, or -1 at its end.
    int nextByte();
    bool cacheExhausted();

    // The node object of every depth reached, the root's first.
    std::vector<std::unique_ptr<FileNode>> nodes;
    // The nodes that took their bytes from the cache since it was last
    // filled (a reused one perhaps more than once, or since moved on).
    std::vector<FileNode*> cacheBorrowers;
};

class DiskNodeFileReadHandle : public NodeFileReadHandle {
public:
    // Opens the file (error 1 when that fails) and checks its four zero
    // identifier bytes (error 5, file closed, when they are not zero).
    explicit DiskNodeFileReadHandle(const std::string& name);
    ~DiskNodeFileReadHandle() override;

    bool close() override;
    FileNode* getRootNode() override;
    size_t size() override { return fileSize; }
    size_t tell() override;

protected:
    bool renewCache() override;

private:
    size_t fileSize = 0;
    std::unique_ptr<uint8_t[]> cacheStorage;
};

// Reads nodes from bytes in memory (a live session's messages). The bytes
// start at the root's start marker, without identifier; the caller keeps
// them alive while the handle reads them.
class MemoryNodeFileReadHandle : public NodeFileReadHandle {
public:
    MemoryNodeFileReadHandle(const uint8_t* data, size_t size);
    ~MemoryNodeFileReadHandle() override;

    // Starts over on other bytes: forgets the nodes and any error.
    void assign(const uint8_t* data, size_t size);

    bool close() override;
    bool isOpen() const override { return cache != nullptr; }
    bool isOk() const override { return isOpen() && error == FILE_NO_ERROR; }
    FileNode* getRootNode() override;
    size_t size() override { return cacheLength; }
    size_t tell() override { return cachePos; }

protected:
    bool renewCache() override { return false; }
};

inline FileNode* FileNode::getChild()
{
    return handle->childOf(*this);
}

inline FileNode* FileNode::advance()
{
    return handle->nextSibling(*this);
}
