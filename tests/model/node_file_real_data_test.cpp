// Node files this project did not write: every node reads without error, and
// writing the nodes back gives the very same bytes.
#include "model/node_file.h"
#include "sample/node_records.h"
#include "support/file_contents.h"
#include "support/real_data.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

// Every node depth first.
std::vector<NodeRecord> readAll(const std::string& name, FileHandleError& error)
{
    DiskNodeFileReadHandle reader(name);
    std::vector<NodeRecord> records = readNodeRecords(reader);
    // The records alone cannot show a read that stopped early, so the handle's error is taken once
    // the walk is over.
    error = reader.getError();
    return records;
}

bool writeAll(const std::string& name, const std::vector<NodeRecord>& records)
{
    DiskNodeFileWriteHandle writer(name);
    // Bytes still in the buffer go out in close(), so its result counts as well; a failed write
    // skips it.
    return writeNodeRecords(records, writer) && writer.close();
}

} // namespace

TEST(NodeFileRealData, EveryNodeReadsAndWritesBackToTheSameBytes)
{
    const std::optional<RealData> data = findRealData();
    if (!data) {
        GTEST_SKIP() << noRealDataReason();
    }
    std::vector<std::filesystem::path> files = data->maps;
    files.push_back(data->itemsOtb);
    TempDir folder;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        FileHandleError error = FILE_NO_ERROR;
        const std::vector<NodeRecord> records = readAll(file.string(), error);
        EXPECT_EQ(error, FILE_NO_ERROR);
        // A lone root, or no node, would prove little when copied, so the test ends here.
        ASSERT_GT(records.size(), 1u);
        // Each file reuses this name, so the writer has to replace the previous copy, even a
        // longer one.
        const std::string copy = folder.file("copy");
        ASSERT_TRUE(writeAll(copy, records));
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole files.
        EXPECT_TRUE(readFileBytes(copy) == readFileBytes(file));
    }
}
