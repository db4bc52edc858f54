/*
 * Checks how the file handles report errors and how they read and write plain and node files. A
 * handle keeps its error as a code with a matching text, so failures in the constructor, in a read
 * or in the closing flush are all looked up the same way afterwards. Files are made in a temporary
 * folder and read back through the matching handle. The full disk is played by /dev/full, so these
 * tests need a Linux system.
 */
#include "model/file_read_handle.h"
#include "model/file_write_handle.h"
#include "model/node_file.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

TEST(FileHandle, EachErrorHasItsText)
{
    TempDir folder;
    const std::string badIdentifier = folder.file("bad.otbm");
    // The length is passed because a literal with zero bytes, as in the next file, would otherwise
    // end at the first one. Here the four identifier bytes are not accepted, though a whole node
    // follows.
    writeFile(badIdentifier, std::string("OTBM\xfe\x01\xff", 7));
    const std::string truncated = folder.file("truncated.otbm");
    // Four zero bytes are an accepted identifier. The node is then opened by 0xfe and never closed
    // by 0xff.
    writeFile(truncated, std::string("\0\0\0\0\xfe\x01\x02", 7));
    const std::string tiny = folder.file("tiny.dat");
    writeFile(tiny, "ab");

    struct Case {
        FileHandleError code;
        const char* text;
        // Makes the handle and brings it into the error state. It runs inside the loop, so a
        // failing case is traced by its text.
        std::function<std::unique_ptr<FileHandle>()> provoke;
    };
    const Case cases[] = {
        {FILE_NO_ERROR, "No error", [] { return std::make_unique<MemoryNodeFileWriteHandle>(); }},
        {FILE_COULD_NOT_OPEN, "Could not open file",
            [&] { return std::make_unique<FileReadHandle>(folder.file("none.dat")); }},
        {FILE_STRING_TOO_LONG, "Too long string encountered",
            [] {
                auto writer = std::make_unique<MemoryNodeFileWriteHandle>();
                // 70000 characters are more than a two-byte length can count, which ends at 65535.
                writer->addString(std::string(70000, 's'));
                return writer;
            }},
        {FILE_READ_ERROR, "Failed to read from file",
            [&] {
                auto reader = std::make_unique<FileReadHandle>(tiny);
                // One byte more than tiny.dat holds.
                char buffer[3];
                reader->getRaw(buffer, 3);
                return reader;
            }},
        {FILE_WRITE_ERROR, "Failed to write to file",
            [] {
                // /dev/full opens normally and refuses the data. The write is buffered, so the
                // handle must be closed before the error is certain to show.
                auto writer = std::make_unique<FileWriteHandle>("/dev/full");
                writer->addRaw("x", 1);
                writer->close();
                return writer;
            }},
        {FILE_SYNTAX_ERROR, "Node file syntax error",
            [&] { return std::make_unique<DiskNodeFileReadHandle>(badIdentifier); }},
        {FILE_PREMATURE_END, "File end encountered unexpectedly",
            [&] {
                auto reader = std::make_unique<DiskNodeFileReadHandle>(truncated);
                reader->getRootNode();
                return reader;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::unique_ptr<FileHandle> handle = c.provoke();
        EXPECT_EQ(handle->getError(), c.code);
        EXPECT_EQ(handle->getErrorMessage(), c.text);
    }
}

TEST(FileReadHandle, ReadsLittleEndianValuesAndStopsAtTheEnd)
{
    TempDir folder;
    const std::string name = folder.file("plain.dat");
    // Each byte equals its position plus one, so a value shows where it was read: 02 03 gives
    // 0x0302, and 04 to 07 give 0x07060504.
    writeFile(name, std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a", 10));
    FileReadHandle reader(name);
    ASSERT_TRUE(reader.isOk());
    EXPECT_EQ(reader.size(), 10u);
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    EXPECT_TRUE(reader.getU8(u8));
    EXPECT_EQ(u8, 0x01);
    EXPECT_TRUE(reader.getU16(u16));
    EXPECT_EQ(u16, 0x0302);
    EXPECT_TRUE(reader.getU32(u32));
    EXPECT_EQ(u32, 0x07060504u);
    // 1, 2 and 4 bytes have been read.
    EXPECT_EQ(reader.tell(), 7u);
    EXPECT_TRUE(reader.skip(1));
    EXPECT_EQ(reader.tell(), 8u);
    // Two bytes left: a u32 cannot be had, and the value is left alone.
    EXPECT_FALSE(reader.getU32(u32));
    EXPECT_EQ(u32, 0x07060504u);
    // A number that doesn't fit into the rest is refused without setting an error, whereas getRaw
    // past the end sets FILE_READ_ERROR below.
    EXPECT_TRUE(reader.isOk());

    // Positions count from the start of the file, so the eight bytes from position 2 reach exactly
    // to its end.
    EXPECT_TRUE(reader.seek(2));
    char block[8] = {};
    EXPECT_TRUE(reader.getRaw(block, 8));
    EXPECT_EQ(std::string(block, 8), std::string("\x03\x04\x05\x06\x07\x08\x09\x0a", 8));
    EXPECT_FALSE(reader.getU8(u8));
    EXPECT_FALSE(reader.getRaw(block, 1));
    EXPECT_EQ(reader.getError(), FILE_READ_ERROR);
    EXPECT_FALSE(reader.isOk());
    // close reports the earlier read error by returning false, yet the file is closed and its size
    // is 0 afterwards.
    EXPECT_FALSE(reader.close());
    EXPECT_EQ(reader.size(), 0u);
    EXPECT_FALSE(reader.isOpen());
}

TEST(FileWriteHandle, WritesBytesAsTheyAreAndReportsAFullDiskAtTheClose)
{
    TempDir folder;
    const std::string name = folder.file("plain.bmp");
    {
        // The block ends the writer before the same file is opened for reading.
        FileWriteHandle writer(name);
        ASSERT_TRUE(writer.isOk());
        // The zero byte and the bytes above 0x7f must arrive unchanged, so the length is given and
        // nothing may be escaped.
        EXPECT_TRUE(writer.addRaw("\xff\xfe\x00z", 4));
        EXPECT_TRUE(writer.close());
    }
    FileReadHandle reader(name);
    char bytes[4] = {};
    EXPECT_TRUE(reader.getRaw(bytes, 4));
    EXPECT_EQ(std::string(bytes, 4), std::string("\xff\xfe\x00z", 4));

    FileWriteHandle full("/dev/full");
    EXPECT_TRUE(full.isOk());
    // The result isn't checked because the bytes may only have reached the buffer; the close has
    // to report the failure.
    full.addRaw("data", 4);
    EXPECT_FALSE(full.close());
    EXPECT_EQ(full.getError(), FILE_WRITE_ERROR);
    EXPECT_FALSE(full.addRaw("more", 4));

    // The folder "missing" doesn't exist, and the handle doesn't create it.
    FileWriteHandle unopened(folder.file("missing/x.bmp"));
    EXPECT_EQ(unopened.getError(), FILE_COULD_NOT_OPEN);
    EXPECT_FALSE(unopened.addRaw("x", 1));
}

TEST(FileHandle, OpensFilesByTheirUtf8Names)
{
    TempDir folder;
    const std::string name = folder.file("Kartë für Ärger – 地図.otbm");
    {
        DiskNodeFileWriteHandle writer(name);
        ASSERT_TRUE(writer.isOk());
        EXPECT_TRUE(writer.addNode(1) && writer.addString("ü") && writer.endNode());
        EXPECT_TRUE(writer.close());
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(name)));
    DiskNodeFileReadHandle reader(name);
    FileNode* root = reader.getRootNode();
    ASSERT_NE(root, nullptr);
    std::string text;
    // The first byte of the node is the type 1 written by addNode, and the string starts after it.
    EXPECT_TRUE(root->skip(1) && root->getString(text));
    EXPECT_EQ(text, "ü");
    FileReadHandle plain(name);
    EXPECT_TRUE(plain.isOk());
    EXPECT_EQ(plain.size(), reader.size());
}

// On Linux a folder can be opened for reading with fopen and fails only at the first read, so the
// handles have to find this out when they open.
TEST(FileHandle, AFolderIsNoFileToOpen)
{
    TempDir folder;
    const std::string name = folder.path().string();
    const std::unique_ptr<FileHandle> handles[] = {
        std::make_unique<FileReadHandle>(name),
        std::make_unique<DiskNodeFileReadHandle>(name),
    };
    for (const std::unique_ptr<FileHandle>& handle : handles) {
        EXPECT_EQ(handle->getError(), FILE_COULD_NOT_OPEN);
        EXPECT_FALSE(handle->isOpen());
    }
    EXPECT_EQ(FileReadHandle(name).size(), 0u);
}
