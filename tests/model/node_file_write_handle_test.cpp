/*
 * Checks which bytes the write handles produce, when they reach the disk and how failures are
 * reported. Memory handles show the exact output of an append, disk handles the moment the buffer
 * is flushed. The appends share one table, so a handle that could not open and a closed one are
 * put through the same calls. An error stays with its handle and makes later appends fail, and
 * because close() writes out what is still buffered, a file counts as saved only when close()
 * returns true.
 */
#include "model/node_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the bytes out, so the result stays valid whatever later happens to the writer.
Bytes written(const MemoryNodeFileWriteHandle& writer)
{
    return Bytes(writer.getMemory(), writer.getMemory() + writer.getSize());
}

// Every append a caller can make, each with a byte that needs escaping.
const std::vector<std::pair<const char*, std::function<bool(NodeFileWriteHandle&)>>> everyAppend = {
    {"addNode", [](NodeFileWriteHandle& w) { return w.addNode(1); }},
    {"endNode", [](NodeFileWriteHandle& w) { return w.endNode(); }},
    {"addU8", [](NodeFileWriteHandle& w) { return w.addU8(0xFE); }},
    {"addU16", [](NodeFileWriteHandle& w) { return w.addU16(0xFFFF); }},
    {"addU32", [](NodeFileWriteHandle& w) { return w.addU32(0xFDFDFDFD); }},
    {"addRaw", [](NodeFileWriteHandle& w) { return w.addRaw("\xff\x01", 2); }},
    {"addString", [](NodeFileWriteHandle& w) { return w.addString("text"); }},
    {"addLongString", [](NodeFileWriteHandle& w) { return w.addLongString("text"); }},
};

// Limits the size of files this process may write, for as long as it lives,
// and makes an over-long write fail instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default this signal ends the process. Ignored, it lets the write over the limit
        // return an error that the handle can report; it must be in place before the limit is.
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }

private:
    rlimit saved{};
    void (*savedHandler)(int) = nullptr;
};

} // namespace

TEST(NodeFileWriting, EscapesDataButNotMarkersOrTheType)
{
    MemoryNodeFileWriteHandle writer;
    // 0xFC is the highest type below the three marker values.
    EXPECT_TRUE(writer.addNode(0xFC));
    EXPECT_TRUE(writer.addU8(0xFE));
    // The low byte 01 goes out first, then FD with its escape in front.
    EXPECT_TRUE(writer.addU16(0xFD01));
    EXPECT_TRUE(writer.endNode());
    EXPECT_EQ(written(writer), (Bytes{0xFE, 0xFC, 0xFD, 0xFE, 0x01, 0xFD, 0xFD, 0xFF}));
}

TEST(NodeFileWriting, RefusesTypesThatLookLikeMarkers)
{
    for (int type : {0xFD, 0xFE, 0xFF}) {
        SCOPED_TRACE(type);
        MemoryNodeFileWriteHandle writer;
        EXPECT_FALSE(writer.addNode(static_cast<uint8_t>(type)));
        EXPECT_EQ(writer.getError(), FILE_SYNTAX_ERROR);
        EXPECT_FALSE(writer.isOk());
        // The error sticks, so harmless appends are refused too, and the size of 0 shows that no
        // start marker slipped out before the type was checked.
        EXPECT_FALSE(writer.addU8(1));
        EXPECT_FALSE(writer.endNode());
        EXPECT_EQ(writer.getSize(), 0u);
    }
}

TEST(NodeFileWriting, StringsOverTheirLengthFieldAreRefusedWhole)
{
    MemoryNodeFileWriteHandle tooLong;
    ASSERT_TRUE(tooLong.addNode(1));
    // One character more than a 16-bit length can count. The size stays at 2, the start marker and
    // the type, so neither the length nor part of the text was written.
    EXPECT_FALSE(tooLong.addString(std::string(65536, 'a')));
    EXPECT_EQ(tooLong.getError(), FILE_STRING_TOO_LONG);
    EXPECT_EQ(tooLong.getErrorMessage(), "Too long string encountered");
    EXPECT_EQ(tooLong.getSize(), 2u);

    MemoryNodeFileWriteHandle longest;
    ASSERT_TRUE(longest.addNode(1));
    EXPECT_TRUE(longest.addString(std::string(65535, 'a')));
    const Bytes bytes = written(longest);
    // The length 65535 is FF FF, and both bytes need an escape, so the length field takes four
    // bytes.
    ASSERT_EQ(bytes.size(), 2u + 4u + 65535u);
    EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.begin() + 6), (Bytes{0xFD, 0xFF, 0xFD, 0xFF}));

    MemoryNodeFileWriteHandle longString;
    ASSERT_TRUE(longString.addNode(1));
    EXPECT_TRUE(longString.addLongString(std::string(70000, 'b')));
    // The 32-bit length 70000 is 70 11 01 00, where no byte needs an escape.
    EXPECT_EQ(longString.getSize(), 2u + 4u + 70000u);
}

TEST(NodeFileWriting, TheBufferGoesOutWhenItReachesItsCapacity)
{
    TempDir folder;
    const std::string name = folder.file("flush.otbm");
    // Asks the file system, so bytes still held in the handle's buffer do not count.
    auto onDisk = [&name] { return std::filesystem::file_size(name); };
    DiskNodeFileWriteHandle writer(name);
    ASSERT_TRUE(writer.isOk());
    // The identifier is on disk as soon as the file is open, outside the buffer's count.
    EXPECT_EQ(onDisk(), 4u);

    ASSERT_TRUE(writer.addNode(1));
    // Marker, type and 32764 bytes make 32766, one short of the capacity. The next byte fills the
    // buffer and sends it out.
    ASSERT_TRUE(writer.addRaw(std::string(32764, 'x').data(), 32764));
    EXPECT_EQ(onDisk(), 4u);
    ASSERT_TRUE(writer.addU8('y'));
    EXPECT_EQ(onDisk(), 4u + 32767u);

    // An escape pair may be split by a flush.
    ASSERT_TRUE(writer.addRaw(std::string(32766, 'x').data(), 32766));
    EXPECT_EQ(onDisk(), 4u + 32767u);
    // The escape FD is byte 32767 and goes out with the flush; the FF behind it starts the next
    // buffer.
    ASSERT_TRUE(writer.addU8(0xFF));
    EXPECT_EQ(onDisk(), 4u + 2 * 32767u);

    // An end marker may fill the buffer; the next append flushes it first.
    ASSERT_TRUE(writer.addRaw(std::string(32765, 'x').data(), 32765));
    // The FF left over, 32765 bytes and this marker make 32767, yet the buffer stays full until
    // the next append.
    ASSERT_TRUE(writer.endNode());
    EXPECT_EQ(onDisk(), 4u + 2 * 32767u);
    ASSERT_TRUE(writer.endNode());
    EXPECT_EQ(onDisk(), 4u + 3 * 32767u);
    EXPECT_TRUE(writer.close());
    // The last end marker was alone in the buffer and goes out with the close.
    EXPECT_EQ(onDisk(), 4u + 3 * 32767u + 1u);
}

TEST(NodeFileWriting, AFullDiskIsReportedAndNeverTakenForASavedFile)
{
    // This Linux device opens normally but fails every write for lack of space. The few bytes
    // below do not fill the buffer, so the error seen before the close stems from the identifier.
    DiskNodeFileWriteHandle small("/dev/full");
    small.addNode(1);
    small.addU8(2);
    small.endNode();
    EXPECT_FALSE(small.isOk());
    EXPECT_FALSE(small.close());
    EXPECT_EQ(small.getError(), FILE_WRITE_ERROR);
    EXPECT_EQ(small.getErrorMessage(), "Failed to write to file");

    // The failure stays visible through the close.
    DiskNodeFileWriteHandle large("/dev/full");
    // 100000 bytes exceed the buffer, so this failure shows during the append itself.
    EXPECT_FALSE(large.addNode(1) && large.addRaw(std::string(100000, 'x').data(), 100000));
    EXPECT_FALSE(large.close());
    // A repeated close must not turn the failure into a success.
    EXPECT_FALSE(large.close());
    EXPECT_EQ(large.getError(), FILE_WRITE_ERROR);
}

TEST(NodeFileWriting, TheFlushOfTheCloseIsChecked)
{
    TempDir folder;
    const std::string name = folder.file("limited.otbm");
    // The limit of 100 leaves room for the identifier, while the node's 1003 bytes wait in the
    // buffer. All appends therefore succeed and the close is the first to hit the limit. Declared
    // before the writer, the limit also outlives it.
    FileSizeLimit limit(100);
    DiskNodeFileWriteHandle writer(name);
    ASSERT_TRUE(writer.isOk());
    ASSERT_TRUE(writer.addNode(1));
    ASSERT_TRUE(writer.addRaw(std::string(1000, 'x').data(), 1000));
    ASSERT_TRUE(writer.endNode());
    EXPECT_TRUE(writer.isOk());
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(writer.getError(), FILE_WRITE_ERROR);
}

TEST(NodeFileWriting, AHandleThatCouldNotOpenRefusesEverything)
{
    TempDir folder;
    DiskNodeFileWriteHandle writer(folder.file("missing/folder/map.otbm"));
    EXPECT_FALSE(writer.isOpen());
    EXPECT_FALSE(writer.isOk());
    EXPECT_EQ(writer.getError(), FILE_COULD_NOT_OPEN);
    for (const auto& [what, append] : everyAppend) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(append(writer));
        // The refused appends must not replace the reason the handle failed in the first place.
        EXPECT_EQ(writer.getError(), FILE_COULD_NOT_OPEN);
    }
    EXPECT_FALSE(writer.close());
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
}

TEST(NodeFileWriting, AClosedHandleRefusesEverything)
{
    TempDir folder;
    const std::string name = folder.file("closed.otbm");
    DiskNodeFileWriteHandle disk(name);
    ASSERT_TRUE(disk.addNode(1) && disk.endNode());
    EXPECT_TRUE(disk.close());
    MemoryNodeFileWriteHandle memory;
    EXPECT_TRUE(memory.close());
    // The list type is spelled out because pointers to two different classes give the loop no
    // common type to deduce.
    for (NodeFileWriteHandle* writer : std::initializer_list<NodeFileWriteHandle*>{&disk, &memory}) {
        for (const auto& [what, append] : everyAppend) {
            SCOPED_TRACE(what);
            EXPECT_FALSE(append(*writer));
        }
        EXPECT_FALSE(writer->isOk());
    }
    // Four identifier bytes plus marker, type and end marker: the refused appends added nothing.
    EXPECT_EQ(std::filesystem::file_size(name), 7u);
}
