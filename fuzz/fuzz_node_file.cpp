// Feeds arbitrary bytes to the node-file reader as a whole file, walks every
// node reading typed values, walks again skipping subtrees, and checks that a
// tree read without error survives writing and reading back unchanged.
#include "fuzz_input_file.h"
#include "model/node_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct NodeRecord {
    size_t depth;
    std::vector<uint8_t> data;
    bool operator==(const NodeRecord&) const = default;
};

using Records = std::vector<NodeRecord>;

NodeRecord takeAll(FileNode& node, size_t depth)
{
    NodeRecord record{depth, std::vector<uint8_t>(node.bytesLeft())};
    node.getRaw(record.data.data(), record.data.size());
    return record;
}

// Reads typed values in an order picked by the node's own bytes.
void readTyped(FileNode& node)
{
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    std::string text;
    while (node.getU8(u8)) {
        switch (u8 % 6) {
        case 0: node.getU16(u16); break;
        case 1: node.getU32(u32); break;
        case 2: node.getString(text); break;
        case 3: node.getLongString(text); break;
        case 4: node.skip(u8 / 6); break;
        default: break;
        }
    }
}

// Depth first without recursion, as the nesting is the input's to choose.
// With skipping on, a node whose type is a multiple of three keeps its
// children unread, for advance to skip.
template <typename Visit>
void walk(NodeFileReadHandle& reader, bool skipping, Visit visit)
{
    FileNode* root = reader.getRootNode();
    if (!root) {
        return;
    }
    std::vector<FileNode*> path{root};
    std::vector<bool> descend{visit(*root, 0)};
    while (!path.empty()) {
        FileNode* top = path.back();
        if (FileNode* child = (!skipping || descend.back()) ? top->getChild() : nullptr) {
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

Records readRecords(NodeFileReadHandle& reader)
{
    Records records;
    walk(reader, false, [&records](FileNode& node, size_t depth) {
        records.push_back(takeAll(node, depth));
        return true;
    });
    return records;
}

// Writes the records as a tree; false when a type cannot be written.
bool writeRecords(const Records& records, MemoryNodeFileWriteHandle& writer)
{
    size_t open = 0;
    for (const NodeRecord& record : records) {
        for (; open > record.depth; --open) {
            writer.endNode();
        }
        if (record.data.empty() || !writer.addNode(record.data[0])) {
            return false;
        }
        writer.addRaw(record.data.data() + 1, record.data.size() - 1);
        ++open;
    }
    for (; open > 0; --open) {
        writer.endNode();
    }
    return writer.isOk();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every node takes at least two bytes, so the work follows the size.
    constexpr size_t maxInput = 256 * 1024;
    if (size > maxInput) {
        return 0;
    }
    const FuzzInputFile input("fuzz_node_file", data, size);
    if (!input.written()) {
        return 0;
    }
    DiskNodeFileReadHandle typed(input.name());
    walk(typed, true, [](FileNode& node, size_t) {
        uint8_t type = 0;
        node.getU8(type);
        readTyped(node);
        return type % 3 != 0;
    });

    DiskNodeFileReadHandle whole(input.name());
    const Records records = readRecords(whole);
    if (whole.getError() != FILE_NO_ERROR || records.empty()) {
        return 0;
    }
    MemoryNodeFileWriteHandle writer;
    if (!writeRecords(records, writer)) {
        return 0;
    }
    MemoryNodeFileReadHandle again(writer.getMemory(), writer.getSize());
    if (readRecords(again) != records || again.getError() != FILE_NO_ERROR) {
        std::fprintf(stderr, "a node tree changed on its way through the writer\n");
        std::abort();
    }
    return 0;
}
