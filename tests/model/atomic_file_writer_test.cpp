// Replacing a file whole: what a link, a special file and the permissions of
// the old file or the process's mask do to the write.
#include "model/atomic_file_writer.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The mask 07777 keeps the permission, set-id and sticky bits and drops the file type. stat()
// follows links, so a link would give the mode of its target.
mode_t permissionsOf(const fs::path& file)
{
    struct stat found {};
    ::stat(file.c_str(), &found);
    return found.st_mode & 07777;
}

// Sets the process's file-creation mask while it lives.
class ScopedUmask {
public:
    // umask() sets the new mask and returns the old one, so a single call does both. The mask
    // belongs to the whole process, so other threads that create files meanwhile would get it too.
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }

private:
    mode_t previous_;
};

} // namespace

TEST(AtomicFileWriter, ALinkIsFollowedAndStays)
{
    TempDir folder;
    writeFile(folder.file("real.cfg"), "old");
    fs::create_directory(folder.path() / "links");
    // A relative link to a relative link: both are followed from their own folders.
    fs::create_symlink("../real.cfg", folder.path() / "links" / "first.cfg");
    // The chain runs from second.cfg to first.cfg to ../real.cfg. The last step leads to the right
    // file only when read from the links folder.
    fs::create_symlink("first.cfg", folder.path() / "links" / "second.cfg");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(folder.file("links/second.cfg"), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder.path() / "links" / "second.cfg"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "links" / "first.cfg"));
    EXPECT_EQ(readFile(folder.file("real.cfg")), "new");

    // A link to a file not made yet makes it.
    fs::create_symlink("later.cfg", folder.path() / "dangling.cfg");
    ASSERT_TRUE(writeFileAtomically(folder.file("dangling.cfg"), "made", error)) << error;
    EXPECT_EQ(readFile(folder.file("later.cfg")), "made");
    EXPECT_TRUE(fs::is_symlink(folder.path() / "dangling.cfg"));

    fs::create_symlink("loop-b", folder.path() / "loop-a");
    fs::create_symlink("loop-a", folder.path() / "loop-b");
    // Two links that point at each other never reach a file, so the write has to fail and not
    // follow them forever.
    EXPECT_FALSE(writeFileAtomically(folder.file("loop-a"), "x", error));
}

TEST(AtomicFileWriter, WhatIsNotARegularFileIsRefusedAndKept)
{
    TempDir folder;
    // Nobody reads this pipe, so an ordinary blocking open for writing would hang the test.
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", folder.path() / "to-pipe");
    fs::create_directory(folder.path() / "folder");
    // The link is refused for what it leads to, with the same message as the pipe itself.
    for (const char* name : {"pipe", "to-pipe", "folder"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(writeFileAtomically(folder.file(name), "x", error));
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_fifo(folder.path() / "pipe"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "to-pipe"));
    // The three entries are the pipe, the link and the folder made above, so a fourth could only
    // come from the refused writes.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3)
        << "a temporary file was left behind";
}

TEST(AtomicFileWriter, PermissionsComeFromTheOldFileOrTheMask)
{
    TempDir folder;
    // Without an old file the mode is 0666 with the mask's bits cleared: 0666 & ~0027 = 0640.
    ScopedUmask mask(027);
    std::string error;
    ASSERT_TRUE(writeFileAtomically(folder.file("new.cfg"), "x", error)) << error;
    EXPECT_EQ(permissionsOf(folder.file("new.cfg")), 0640u);

    writeFile(folder.file("private.cfg"), "old");
    // 0600 differs from the 0640 that the mask would give, so the check below proves that the mode
    // came from the old file.
    fs::permissions(folder.file("private.cfg"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomically(folder.file("private.cfg"), "new", error)) << error;
    EXPECT_EQ(permissionsOf(folder.file("private.cfg")), 0600u);
    EXPECT_EQ(readFile(folder.file("private.cfg")), "new");
}
