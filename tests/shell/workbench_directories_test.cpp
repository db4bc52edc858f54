/*
 * Checks where the editor looks for its data, extensions and user folders, and which of them it
 * creates on the way. A configured data or extensions folder is used if it exists as a folder;
 * otherwise the one beside the executable serves. The user folder lies under the desktop data
 * folder, under the home folder if XDG_DATA_HOME is unusable, or in the data folder when the
 * settings are portable.
 */
#include "shell/core/workbench.h"

#include "model/program_folders.h"
#include "model/settings.h"
#include "support/scoped_environment.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class WorkbenchDirectories : public ::testing::Test {
protected:
    ScopedUserFolders folders_;
    ScopedDefaultSettings defaults_;
};

// Read from /proc/self/exe, the Linux link to the running binary, so the result does not depend on
// the working directory.
std::string programFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

// The mask drops the file type bits and keeps the read, write and execute bits. A failed stat
// fails the test and leaves the zeroed struct, which gives 0.
mode_t permissions(const fs::path& folder)
{
    struct stat info {};
    EXPECT_EQ(::stat(folder.c_str(), &info), 0) << folder;
    return info.st_mode & 0777;
}

} // namespace

TEST_F(WorkbenchDirectories, ProgramFoldersFollowTheExecutable)
{
    EXPECT_EQ(getExecDirectory(), programFolder());
    EXPECT_EQ(getDataDirectory(), programFolder() + "data/");
    EXPECT_EQ(getExtensionsDirectory(), programFolder() + "extensions/");
}

TEST_F(WorkbenchDirectories, ConfiguredFoldersWinAndEndInASeparator)
{
    TempDir configured;
    fs::create_directories(configured.path() / "data");
    fs::create_directories(configured.path() / "ext");
    const std::string data = (configured.path() / "data").string();
    const std::string extensions = (configured.path() / "ext").string();
    // One folder is set without a closing slash and the other with one; both must come back with
    // exactly one.
    settings().setString(SettingId::DATA_DIRECTORY, data);
    settings().setString(SettingId::EXTENSIONS_DIRECTORY, extensions + "/");
    EXPECT_EQ(getDataDirectory(), data + "/");
    EXPECT_EQ(getExtensionsDirectory(), extensions + "/");
    // Extensions never follow the data folder.
    settings().setString(SettingId::EXTENSIONS_DIRECTORY, "");
    EXPECT_EQ(getExtensionsDirectory(), programFolder() + "extensions/");
}

TEST_F(WorkbenchDirectories, ConfiguredFoldersThatAreNoFoldersAreIgnored)
{
    TempDir configured;
    std::ofstream(configured.file("a file")) << "not a folder";
    for (const std::string& unusable : {configured.file("missing"), configured.file("a file"), std::string("/no/such/data/")}) {
        settings().setString(SettingId::DATA_DIRECTORY, unusable);
        settings().setString(SettingId::EXTENSIONS_DIRECTORY, unusable);
        EXPECT_EQ(getDataDirectory(), programFolder() + "data/") << unusable;
        EXPECT_EQ(getExtensionsDirectory(), programFolder() + "extensions/") << unusable;
        // Shows that the lookup did not create the configured path. With the slash added, the
        // plain file does not count as existing either, since it is not a folder.
        EXPECT_FALSE(fs::exists(unusable + "/")) << unusable;
    }
}

TEST_F(WorkbenchDirectories, AMissingExtensionsFolderBesideTheProgramIsCreated)
{
    const fs::path extensions = programFolder() + "extensions";
    // With an error code, remove() does not throw when the folder is missing or not empty, so the
    // test can start from either state.
    std::error_code ignored;
    // Only an empty folder goes: what other runs put there stays.
    fs::remove(extensions, ignored);
    EXPECT_EQ(getExtensionsDirectory(), extensions.string() + "/");
    EXPECT_TRUE(fs::is_directory(extensions));
}

TEST_F(WorkbenchDirectories, UserFolderIsCreatedInTheDesktopDataFolder)
{
    // Fixing the mask makes 0777 without 022 come out as the 0755 expected below, whatever mask
    // the caller had. It belongs to the whole process, hence the restore at the end.
    const mode_t previousMask = ::umask(022);
    const fs::path expected = folders_.dataHome() / "Ostrel's Map Editor";
    // The parent is missing too, so the call must create both levels.
    EXPECT_FALSE(fs::exists(folders_.dataHome()));
    EXPECT_EQ(getLocalDirectory(), expected.string() + "/");
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(permissions(folders_.dataHome()), 0755u);
    EXPECT_EQ(permissions(expected), 0755u);
    EXPECT_EQ(getLocalDataDirectory(), (expected / "data").string() + "/");
    EXPECT_TRUE(fs::is_directory(expected / "data"));
    // Asking again finds the folders in place.
    EXPECT_EQ(getLocalDirectory(), expected.string() + "/");
    ::umask(previousMask);
}

TEST_F(WorkbenchDirectories, UserFolderFallsBackToTheHomeFolder)
{
    // An empty value and a relative path are both treated as if the variable were unset.
    for (const char* unusable : {"", "relative/share"}) {
        ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", std::string(unusable));
        const fs::path expected = folders_.home() / ".local" / "share" / "Ostrel's Map Editor";
        EXPECT_EQ(getLocalDirectory(), expected.string() + "/") << '"' << unusable << '"';
        EXPECT_TRUE(fs::is_directory(expected));
    }
}

TEST_F(WorkbenchDirectories, PortableUserFolderLiesInTheDataFolder)
{
    TempDir working;
    ScopedWorkingDirectory inWorking(working.path());
    fs::create_directories(working.path() / "data");
    // The settings pick up qiv.cfg from the working directory and then count as portable.
    std::ofstream(working.path() / "qiv.cfg") << "[Version]\nDATA_DIRECTORY=" << (working.path() / "data").string() << "\n";
    std::string error;
    ASSERT_TRUE(settings().load(error)) << error;
    ASSERT_TRUE(settings().isPortable());
    const fs::path expected = working.path() / "data" / "user";
    EXPECT_EQ(getLocalDirectory(), expected.string() + "/");
    EXPECT_EQ(getLocalDataDirectory(), (expected / "data").string() + "/");
    EXPECT_TRUE(fs::is_directory(expected / "data"));
    EXPECT_FALSE(fs::exists(folders_.dataHome()));
}
