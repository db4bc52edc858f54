// Replacing several files as one: a move that fails puts back what moved.
#include "files/replacement_set.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// Each step runs only if the one before it succeeded. The error text is dropped, so the caller
// learns only that staging failed.
bool stage(ReplacementFile& file, const std::string& target, const std::string& bytes)
{
    std::string error;
    return file.create(target, error) && file.write(bytes, error) && file.finish(error);
}

} // namespace

TEST(ReplacementSet, AFailedMoveOfTheLastFilePutsBackTheOthers)
{
    TempDir folder;
    writeFile(folder.path() / "side.xml", "old side");
    writeFile(folder.path() / "map.otbm", "old map");
    writeFile(folder.path() / "map.otbm~", "earlier backup");
    // Taken before any file is staged, so a staged file or a new backup left behind shows up as a
    // difference.
    const auto before = readFolder(folder.path());

    ReplacementFile side, fresh, map;
    ASSERT_TRUE(stage(side, folder.file("side.xml"), "new side"));
    ASSERT_TRUE(stage(fresh, folder.file("fresh.xml"), "new file"));
    ASSERT_TRUE(stage(map, folder.file("map.otbm"), "new map"));
    {
        ReplacementSet set;
        for (ReplacementFile* file : {&side, &fresh, &map}) {
            set.add(*file);
        }
        // There is no old fresh.xml to keep, so its entry is empty; the entries follow the order
        // of the add calls.
        EXPECT_EQ(set.plannedBackups(),
                  (std::vector<std::string>{folder.file("side.xml~"), "", folder.file("map.otbm~")}));
        std::string error;
        ASSERT_TRUE(set.prepare(error)) << error;
        // The new map file goes missing: its move fails after the others moved.
        std::filesystem::remove(map.path());
        int moves = 0;
        EXPECT_FALSE(set.replace(error, [&] { ++moves; }));
        EXPECT_EQ(moves, 4);
        EXPECT_NE(error.find("map.otbm"), std::string::npos) << error;
    }
    // The set is gone by now but the three ReplacementFile objects still live, so the folder has
    // to match without help from their destructors.
    EXPECT_EQ(readFolder(folder.path()), before);
}
