// Writes two node files of over 100 MB in a temporary folder, reads each back
// node by node, and compares both with a plain block read of the same file:
// a map-like file of millions of small nodes (a few bytes each, as tiles and
// items are), where the work per node dominates, and a file of large blocks,
// where the work per byte does; and a chain of nodes nested millions deep,
// where every cache refill happens deep down. Prints one line per figure:
// name, value, unit.
#include "model/node_file.h"

#include "bench_support.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int areaCount = 20000;
constexpr int tilesPerArea = 256;
constexpr int blockCount = 25000;
constexpr size_t blockSize = 4096;
constexpr int nestingDepth = 4000000;

// Areas of tiles, each tile with a few items, some with attributes and
// text, and every value byte of the range, so escapes occur as in maps.
bool writeMap(const std::string& name)
{
    DiskNodeFileWriteHandle writer(name);
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const std::string description = "A generated map for measuring how fast node files are written and read.";
    writer.addNode(0);
    writer.addU32(2);
    writer.addNode(2);
    writer.addLongString(description);
    for (int area = 0; area < areaCount; ++area) {
        writer.addNode(4);
        writer.addU16(static_cast<uint16_t>(area * 256));
        writer.addU16(static_cast<uint16_t>(area / 256 * 256));
        writer.addU8(7);
        for (int tile = 0; tile < tilesPerArea; ++tile) {
            writer.addNode(5);
            writer.addU8(static_cast<uint8_t>(tile % 16));
            writer.addU8(static_cast<uint8_t>(tile / 16));
            writer.addU8(9);
            writer.addU16(static_cast<uint16_t>(100 + next() % 4000));
            const uint32_t items = next() % 4;
            for (uint32_t item = 0; item < items; ++item) {
                writer.addNode(6);
                writer.addU16(static_cast<uint16_t>(next()));
                if (next() % 4 == 0) {
                    writer.addU8(15);
                    writer.addU8(static_cast<uint8_t>(next()));
                }
                if (next() % 16 == 0) {
                    writer.addU8(6);
                    writer.addString(description.substr(0, next() % description.size()));
                }
                writer.endNode();
            }
            writer.endNode();
        }
        writer.endNode();
    }
    writer.endNode();
    writer.endNode();
    return writer.close();
}

// Child nodes of 4 KB of varied bytes under one root; the bytes are made
// once, so only the writing is timed.
bool writeBlocks(const std::string& name)
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> made(blockSize * 16);
        uint32_t seed = 11;
        for (uint8_t& byte : made) {
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<uint8_t>(seed >> 24);
        }
        return made;
    }();
    DiskNodeFileWriteHandle writer(name);
    writer.addNode(1);
    for (int n = 0; n < blockCount; ++n) {
        writer.addNode(2);
        writer.addRaw(bytes.data() + n % 16 * blockSize, blockSize);
        writer.endNode();
    }
    writer.endNode();
    return writer.close();
}

// Item-like nodes of a few bytes, each the only child of the one before.
bool writeNested(const std::string& name)
{
    DiskNodeFileWriteHandle writer(name);
    writer.addNode(1);
    for (int depth = 0; depth < nestingDepth; ++depth) {
        writer.addNode(6);
        writer.addU16(113);
    }
    for (int depth = 0; depth <= nestingDepth; ++depth) {
        writer.endNode();
    }
    return writer.close();
}

struct Walk {
    uint64_t nodes = 0;
    uint64_t dataBytes = 0;
};

// Depth first, without recursion: the nested file is deeper than any stack.
void walkChildren(FileNode& node, Walk& walk)
{
    std::vector<FileNode*> path{node.getChild()};
    while (!path.empty()) {
        FileNode* child = path.back();
        if (!child) {
            path.pop_back();
            if (!path.empty()) {
                path.back() = path.back()->advance();
            }
            continue;
        }
        uint8_t type = 0;
        child->getU8(type);
        ++walk.nodes;
        walk.dataBytes += 1 + child->bytesLeft();
        path.push_back(child->getChild());
    }
}

bool readMap(const std::string& name, Walk& walk)
{
    DiskNodeFileReadHandle reader(name);
    FileNode* root = reader.getRootNode();
    if (!root) {
        return false;
    }
    ++walk.nodes;
    walk.dataBytes += root->bytesLeft();
    walkChildren(*root, walk);
    return reader.getError() == FILE_NO_ERROR;
}

uint64_t plainRead(const std::string& name)
{
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) {
        return 0;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    static uint8_t block[32768];
    uint64_t total = 0;
    uint8_t last = 0;
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
        total += got;
        last ^= block[got - 1];
    }
    std::fclose(file);
    return total + (last & 0);
}

template <typename Run>
double bestOfThree(Run run)
{
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        run();
        best = std::min(best, secondsSince(start));
    }
    return best;
}

// Times writing, reading and plainly reading one file and prints the figures
// under the given name; false when the file could not be written or read.
bool measure(const std::filesystem::path& folder, const char* label, bool (*write)(const std::string& name))
{
    const std::string name = (folder / (std::string(label) + ".otbm")).string();
    bool written = true;
    const double writeSeconds = bestOfThree([&] { written = write(name) && written; });
    if (!written) {
        std::fprintf(stderr, "writing the node file %s failed\n", label);
        return false;
    }
    const double megabytes = static_cast<double>(std::filesystem::file_size(name)) / 1e6;
    uint64_t plainBytes = 0;
    const double plainSeconds = bestOfThree([&] { plainBytes = plainRead(name); });
    Walk walk;
    bool read = true;
    const double readSeconds = bestOfThree([&] {
        walk = Walk();
        read = readMap(name, walk) && read;
    });
    std::filesystem::remove(name);
    if (!read || plainBytes == 0) {
        std::fprintf(stderr, "reading the node file %s failed\n", label);
        return false;
    }
    std::printf("%s_size %.1f MB\n", label, megabytes);
    std::printf("%s_nodes %llu nodes\n", label, static_cast<unsigned long long>(walk.nodes));
    std::printf("%s_write %.1f MB/s\n", label, megabytes / writeSeconds);
    std::printf("%s_read %.1f MB/s\n", label, megabytes / readSeconds);
    std::printf("%s_plain_read %.1f MB/s\n", label, megabytes / plainSeconds);
    std::printf("%s_read_time_per_node %.2f ns\n", label, readSeconds * 1e9 / static_cast<double>(walk.nodes));
    std::printf("%s_read_time_to_plain_read %.2f ratio\n", label, readSeconds / plainSeconds);
    std::printf("%s_write_time_to_plain_read %.2f ratio\n", label, writeSeconds / plainSeconds);
    return true;
}

} // namespace

int main()
{
    ScratchFolder folder;
    bool measured = measure(folder.path, "node_file_map", writeMap);
    measured = measure(folder.path, "node_file_blocks", writeBlocks) && measured;
    return measure(folder.path, "node_file_nested", writeNested) && measured ? 0 : 1;
}
