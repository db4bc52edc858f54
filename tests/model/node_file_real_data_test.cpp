// Node files this project did not write: every node reads without error, and
// writing the nodes back gives the very same bytes.
#include "model/node_file.h"
#include "support/file_contents.h"
#include "support/real_data.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct NodeRecord {
    size_t depth;
    Bytes data;
};

// Every node depth first, walked without recursion.
std::vector<NodeRecord> readAll(const std::string& name, FileHandleError& error)
{
    std::vector<NodeRecord> records;
    DiskNodeFileReadHandle reader(name);
    auto record = [&records](FileNode& node, size_t depth) {
        Bytes data(node.bytesLeft());
        node.getRaw(data.data(), data.size());
        records.push_back({depth, data});
    };
    std::vector<FileNode*> path;
    if (FileNode* root = reader.getRootNode()) {
        path.push_back(root);
        record(*root, 0);
    }
    while (!path.empty()) {
        FileNode* top = path.back();
        if (FileNode* child = top->getChild()) {
            path.push_back(child);
            record(*child, path.size() - 1);
            continue;
        }
        path.pop_back();
        if (FileNode* next = top->advance(); next && !path.empty()) {
            path.push_back(next);
            record(*next, path.size() - 1);
        }
    }
    error = reader.getError();
    return records;
}

bool writeAll(const std::string& name, const std::vector<NodeRecord>& records)
{
    DiskNodeFileWriteHandle writer(name);
    size_t open = 0;
    for (const NodeRecord& record : records) {
        for (; open > record.depth; --open) {
            writer.endNode();
        }
        writer.addNode(record.data.at(0));
        writer.addRaw(record.data.data() + 1, record.data.size() - 1);
        ++open;
    }
    for (; open > 0; --open) {
        writer.endNode();
    }
    return writer.close();
}

} // namespace

TEST(NodeFileRealData, EveryNodeReadsAndWritesBackToTheSameBytes)
{
    std::vector<std::filesystem::path> files = realDataMaps();
    files.push_back(realDataFolder() / "items.otb");
    TempDir folder;
    for (const std::filesystem::path& file : files) {
        if (!std::filesystem::exists(file)) {
            continue;
        }
        SCOPED_TRACE(file.string());
        FileHandleError error = FILE_NO_ERROR;
        const std::vector<NodeRecord> records = readAll(file.string(), error);
        EXPECT_EQ(error, FILE_NO_ERROR);
        ASSERT_GT(records.size(), 1u);
        const std::string copy = folder.file("copy");
        ASSERT_TRUE(writeAll(copy, records));
        EXPECT_TRUE(readFileBytes(copy) == readFileBytes(file));
    }
}
