#pragma once
// A node tree as a flat list, for checking that nodes come back unchanged
// through the node-file writer: every node's bytes (its type byte first) with
// its depth, in depth-first order.
#include "model/node_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct NodeRecord {
    size_t depth;
    std::vector<uint8_t> data;
    bool operator==(const NodeRecord&) const = default;
};

// Visits every node depth first without recursion, as the nesting is the
// file's to choose. visit(node, depth) says whether to read the node's
// children; the ones it declines are left for advance to skip.
template <typename Visit>
void walkNodes(NodeFileReadHandle& reader, Visit visit)
{
    FileNode* root = reader.getRootNode();
    if (!root) {
        return;
    }
    std::vector<FileNode*> path{root};
    std::vector<bool> descend{visit(*root, size_t{0})};
    while (!path.empty()) {
        FileNode* top = path.back();
        if (FileNode* child = descend.back() ? top->getChild() : nullptr) {
            path.push_back(child);
            descend.push_back(visit(*child, path.size() - 1));
            continue;
        }
        path.pop_back();
        descend.pop_back();
        if (FileNode* next = top->advance(); next && !path.empty()) {
            path.push_back(next);
            descend.push_back(visit(*next, path.size() - 1));
        }
    }
}

// Every node, its bytes read whole.
std::vector<NodeRecord> readNodeRecords(NodeFileReadHandle& reader);

// Writes the records as a tree; false when a record has no type byte or the
// writer takes one of them badly.
bool writeNodeRecords(const std::vector<NodeRecord>& records, NodeFileWriteHandle& writer);
