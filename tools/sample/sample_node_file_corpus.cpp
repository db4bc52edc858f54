/*
 * Fills a folder with seed files for a node-file reader, some well formed and some deliberately
 * broken. Trees that should be valid go through the node-file writer, while the others are spelled
 * out byte by byte, since they hold sequences chosen by hand. Each step reports success as a bool,
 * and these are combined into one result.
 */
#include "sample/sample_node_file_corpus.h"

#include "model/node_file_write_handle.h"
#include "sample/sample_file.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A map-like tree: areas of tiles with items, values that need escaping.
bool writeTree(const std::string& name, int areas, size_t largeNode)
{
    DiskNodeFileWriteHandle writer(name);
    writer.addNode(0);
    writer.addU32(0xFDFEFF01);
    writer.addString("A small tree");
    for (int area = 0; area < areas; ++area) {
        writer.addNode(4);
        // Area 1 gives 0x00FE, whose low byte equals the node start marker and so needs escaping.
        writer.addU16(static_cast<uint16_t>(area * 0x0FE));
        for (int tile = 0; tile < 3; ++tile) {
            writer.addNode(5);
            writer.addU8(static_cast<uint8_t>(tile));
            writer.addNode(6);
            writer.addU16(0xFEFD);
            writer.addLongString("text");
            writer.endNode();
            writer.endNode();
        }
        writer.endNode();
    }
    if (largeNode > 0) {
        writer.addNode(9);
        // Every payload byte equals the end marker 0xFF, so the whole node depends on escaping.
        writer.addRaw(Bytes(largeNode, 0xFF).data(), largeNode);
        writer.endNode();
    }
    writer.endNode();
    return writer.close();
}

Bytes nested(size_t depth, bool closed)
{
    Bytes bytes(4, 0);
    for (size_t level = 0; level < depth; ++level) {
        bytes.push_back(0xFE);
        // The modulo keeps the type byte at 249 (0xF9) or less, below the markers 0xFD to 0xFF, so
        // it needs no escape at any depth.
        bytes.push_back(static_cast<uint8_t>(level % 250));
    }
    if (closed) {
        bytes.insert(bytes.end(), depth, 0xFF);
    }
    return bytes;
}

} // namespace

bool writeNodeFileCorpus(const std::string& folder)
{
    const std::filesystem::path base(folder);
    bool written = writeTree((base / "small.otbm").string(), 2, 0);
    // The call stands before "&& written" so that an earlier failure doesn't short-circuit it and
    // the remaining files are still attempted.
    written = writeTree((base / "large-node.otbm").string(), 1, 5000) && written;
    written = writeSampleFile(base / "nested.otbm", nested(2000, true)) && written;
    written = writeSampleFile(base / "nested-unclosed.otbm", nested(300, false)) && written;
    written = writeSampleFile(base / "bad-identifier.otbm", {'O', 'T', 'B', 'M', 0xFE, 1, 0xFF}) && written;
    written = writeSampleFile(base / "cut-after-escape.otbm", {0, 0, 0, 0, 0xFE, 1, 2, 0xFD}) && written;
    // 0x30 sits between the child's end and the root's end.
    written = writeSampleFile(base / "stray-byte.otbm", {0, 0, 0, 0, 0xFE, 1, 0xFE, 2, 0xFF, 0x30, 0xFF}) && written;
    written = writeSampleFile(base / "root-unclosed.otbm", {0, 0, 0, 0, 0xFE, 1, 0xFE, 2, 0xFF}) && written;
    written = writeSampleFile(base / "escaped-plain-bytes.otbm", {0, 0, 0, 0, 0xFE, 1, 0xFD, 0x41, 0xFF}) && written;
    return written;
}
