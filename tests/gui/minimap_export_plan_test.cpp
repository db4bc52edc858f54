// The export minimap dialog's decisions: the checks of the file-name
// pattern, the pattern a chosen file gives, the files each floor option
// writes, and one export over the load bar.
#include "gui/core/minimap_export_plan.h"

#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "model/loaded_release.h"
#include "support/file_contents.h"
#include "support/scoped_item_types.h"
#include "support/scoped_settings.h"
#include "support/scripted_front_end.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

// Follows an export through its stages: a pattern is checked or built from a chosen file,
// minimapExportFiles turns it and a floor option into a list of files, and exportMinimapFiles
// writes that list. Each file in the list carries its floor and its stretch of the load bar. The
// early stages work on strings alone and need no document. The last one runs on a small document
// and a temporary folder, and is judged by the files on disk and by the load bar steps and
// messages the scripted front end recorded.
TEST(MinimapExportPlan, PatternChecksInTheirOrder)
{
    const std::string noMark = "You need to put a %d in the filename (this will be replaced by the floor number)";
    const std::string invalid = "File name contains invalid characters.";
    const std::string relative = "Output filename must be absolute.";
    // Patterns with two faults show the order: "/out/a?b.bmp" has a bad character too but is told
    // about the missing mark, and "a|floor%d.bmp" is also relative but is told about its
    // character.
    const std::pair<std::string, std::string> cases[] = {
        {"/out/floor%d.bmp", ""},
        {"/out/%d", ""},
        {"/out/floor.bmp", noMark},
        {"", noMark},
        {"/out/a?b.bmp", noMark},
        {"/out/a?b%d.bmp", invalid},
        {"/out/a:b%d.bmp", invalid},
        {"/out/a*b%d.bmp", invalid},
        {"/out/a\"b%d.bmp", invalid},
        {"/out/a<b%d.bmp", invalid},
        {"/out/a>b%d.bmp", invalid},
        {"/out/a|b%d.bmp", invalid},
        {"floor%d.bmp", relative},
        {"out/floor%d.bmp", relative},
        {"a|floor%d.bmp", invalid},
    };
    for (const auto& [pattern, refusal] : cases) {
        EXPECT_EQ(checkMinimapFilePattern(pattern), refusal) << pattern;
    }
}

TEST(MinimapExportPlan, ChosenFileGetsTheFloorMarkBeforeItsExtension)
{
    EXPECT_EQ(minimapPatternOfChosenFile("/maps/world.bmp"), "/maps/world_%d.bmp");
    EXPECT_EQ(minimapPatternOfChosenFile("/maps/world"), "/maps/world_%d");
    // A dot in a folder name starts no extension. A search for the last dot of the whole path
    // would give "/maps_%d.old/world".
    EXPECT_EQ(minimapPatternOfChosenFile("/maps.old/world"), "/maps.old/world_%d");
    EXPECT_EQ(minimapPatternOfChosenFile("/maps/world.v2.bmp"), "/maps/world.v2_%d.bmp");
    // A name whose only dot is its first character has no extension, so the mark goes to the end.
    EXPECT_EQ(minimapPatternOfChosenFile("/maps/.bmp"), "/maps/.bmp_%d");
}

TEST(MinimapExportPlan, FloorOptionsNameTheirFiles)
{
    EXPECT_EQ(minimapFloorOptionLabels(), (std::vector<std::string>{"All floors", "Ground floor", "Specific floor"}));
    // The argument is the row in the labels. Only the last row reads the floor field, which is why
    // the floor 3 passed with the other two options below has no effect.
    EXPECT_FALSE(floorFieldEnabled(0));
    EXPECT_FALSE(floorFieldEnabled(1));
    EXPECT_TRUE(floorFieldEnabled(2));

    const std::vector<MinimapExportFile> all = minimapExportFiles("/out/floor%d.bmp", MinimapFloorOption::AllFloors, 3);
    ASSERT_EQ(all.size(), 16u);
    for (int floor = 0; floor < 16; ++floor) {
        EXPECT_EQ(all[floor].floor, floor);
        EXPECT_EQ(all[floor].fileName, "/out/floor" + std::to_string(floor) + ".bmp");
    }
    // Sixteen parts of 6.25 each, cut to whole steps, fill the bar once.
    const std::pair<int, int> ranges[] = {{0, 6}, {6, 12}, {12, 18}, {18, 25}, {25, 31}, {93, 100}};
    // Floor 3, for example, runs from 18.75 to 25 and gets 18 to 25, while floor 0 gets 0 to 6.
    // The parts are thus six or seven steps wide, and each begins where the one before it ended.
    for (const std::pair<int, int>& range : ranges) {
        const int from = range.first;
        const auto found = std::find_if(all.begin(), all.end(), [from](const MinimapExportFile& file) {
            return file.loadFrom == from;
        });
        ASSERT_NE(found, all.end()) << from;
        EXPECT_EQ(found->loadTo, range.second) << from;
    }

    const std::vector<MinimapExportFile> ground =
        minimapExportFiles("/out/floor%d.bmp", MinimapFloorOption::GroundFloor, 3);
    ASSERT_EQ(ground.size(), 1u);
    // The ground floor is floor 7, but its file name gets the word "ground" in place of the
    // number.
    EXPECT_EQ(ground[0].floor, 7);
    EXPECT_EQ(ground[0].fileName, "/out/floorground.bmp");

    // Only the first mark is replaced; the extension is whatever follows.
    const std::vector<MinimapExportFile> one =
        minimapExportFiles("/out/%d/floor%d", MinimapFloorOption::SpecificFloor, 3);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].floor, 3);
    EXPECT_EQ(one[0].fileName, "/out/3/floor%d");
    // A single floor has an empty stretch of the bar, unlike the files of an export of all floors.
    EXPECT_EQ(one[0].loadFrom, one[0].loadTo);
}

// A new document needs its release loaded; its item types are the test's.
struct LoadedDefaultRelease {
    LoadedDefaultRelease() { setLoadedClientReleaseId(settings().getInteger(SettingId::DEFAULT_CLIENT_VERSION)); }
    // The release id outlives the fixture, so it is put back to 0 for the tests that follow.
    ~LoadedDefaultRelease() { setLoadedClientReleaseId(0); }
};

class MinimapExportRun : public testing::Test {
protected:
    MinimapExportRun()
    {
        types.add(100).minimapColour = 24;
        // Together with the tile at 102, 399 this one spans columns 100 to 102 and rows 200 to 399
        // on two floors, a box of 3 x 200 tiles.
        Tile* tile = document.getMap().getOrCreateTile(100, 200, 7);
        tile->ground = Item::create(100);
        tile->update();
        // Two hundred rows: the export steps the bar every hundred.
        document.getMap().getOrCreateTile(102, 399, 6)->ground = Item::create(100);
    }

    // The order of the members counts: the default settings supply the version that release loads,
    // and the release must be loaded before the document is built. In reverse, the document is
    // destroyed before the copy buffer it was given.
    ScopedDefaultSettings defaultSettings;
    ScopedScriptedFrontEnd frontEnd;
    ScopedItemTypes types;
    LoadedDefaultRelease release;
    CopyBuffer copyBuffer;
    MapDocument document{copyBuffer};
    TempDir folder;
};

TEST_F(MinimapExportRun, AllFloorsWriteSixteenPicturesUnderOneLoadBar)
{
    const std::string pattern = (folder.path() / "floor%d.bmp").string();
    exportMinimapFiles(document, minimapExportFiles(pattern, MinimapFloorOption::AllFloors, 0));
    const std::map<std::string, std::string> files = readFolder(folder.path());
    ASSERT_EQ(files.size(), 16u);
    for (int floor = 0; floor < 16; ++floor) {
        // BMP pads each row to a multiple of four bytes, so 3 pixels of one byte take 4, and 200
        // rows add 800 bytes to the 1078 before them.
        const std::string& bytes = files.at("floor" + std::to_string(floor) + ".bmp");
        // A picture of 3 x 200 tiles: every floor covers the box of all floors.
        EXPECT_EQ(bytes.size(), 1078u + 4 * 200) << floor;
    }
    EXPECT_EQ(frontEnd->loadBarsOpened, 1);
    EXPECT_EQ(frontEnd->loadBarsClosed, 1);
    EXPECT_EQ(frontEnd->loadBarTexts.front().rfind("Exporting minimap", 0), 0u);
    // Each floor fills its sixteenth of the bar.
    ASSERT_EQ(frontEnd->loadBarValues.size(), 32u);
    // Two hundred rows make two steps a floor, 32 in all. Floor 0 owns 0 to 6 and reports 3
    // halfway and 6 at its end; floor 1 goes on from there with 9 and 12.
    EXPECT_EQ(frontEnd->loadBarValues[0], 3);
    EXPECT_EQ(frontEnd->loadBarValues[1], 6);
    EXPECT_EQ(frontEnd->loadBarValues[2], 9);
    EXPECT_EQ(frontEnd->loadBarValues[3], 12);
    EXPECT_EQ(frontEnd->loadBarValues[31], 100);
    EXPECT_TRUE(std::is_sorted(frontEnd->loadBarValues.begin(), frontEnd->loadBarValues.end()));
    EXPECT_TRUE(frontEnd->messages.empty());
}

TEST_F(MinimapExportRun, FloorsThatCannotBeWrittenAreToldAndTheOthersWritten)
{
    const std::string pattern = (folder.path() / "%d" / "floor.bmp").string();
    // The mark is a folder name here, and the loop leaves out folder 0. The export creates no
    // folders, so floor 0 alone fails.
    for (int floor = 1; floor < 16; ++floor) {
        std::filesystem::create_directory(folder.path() / std::to_string(floor));
    }
    exportMinimapFiles(document, minimapExportFiles(pattern, MinimapFloorOption::AllFloors, 0));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "6" / "floor.bmp"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "15" / "floor.bmp"));
    EXPECT_EQ(frontEnd->loadBarsClosed, 1);
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Error");
    EXPECT_EQ(frontEnd->messages[0].text, "Could not create the file " + (folder.path() / "0" / "floor.bmp").string() + ".");

    // Nothing to draw is no failure: no file, no box.
    document.getMap().clear();
    // Drops the box of the first export, so the check below speaks for the second one alone.
    frontEnd->messages.clear();
    // No folder "ground" exists, so an attempt to write would fail and show a box.
    exportMinimapFiles(document, minimapExportFiles(pattern, MinimapFloorOption::GroundFloor, 0));
    EXPECT_TRUE(frontEnd->messages.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ground"));
}
