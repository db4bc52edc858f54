// Feeds arbitrary bytes to the node-file reader as a whole file, walks every
// node reading typed values, walks again skipping subtrees, and checks that a
// tree read without error survives writing and reading back unchanged.
#include "fuzz_input_file.h"
#include "model/node_file.h"
#include "sample/node_records.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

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
    // A node whose type is a multiple of three keeps its children unread, for
    // advance to skip.
    DiskNodeFileReadHandle typed(input.name());
    walkNodes(typed, [](FileNode& node, size_t) {
        uint8_t type = 0;
        node.getU8(type);
        readTyped(node);
        return type % 3 != 0;
    });

    DiskNodeFileReadHandle whole(input.name());
    const std::vector<NodeRecord> records = readNodeRecords(whole);
    if (whole.getError() != FILE_NO_ERROR || records.empty()) {
        return 0;
    }
    MemoryNodeFileWriteHandle writer;
    if (!writeNodeRecords(records, writer)) {
        return 0;
    }
    MemoryNodeFileReadHandle again(writer.getMemory(), writer.getSize());
    if (readNodeRecords(again) != records || again.getError() != FILE_NO_ERROR) {
        std::fprintf(stderr, "a node tree changed on its way through the writer\n");
        std::abort();
    }
    return 0;
}
