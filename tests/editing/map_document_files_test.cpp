// The map files a document takes in or writes besides its own: a merge of
// another map file, which empties the undo history only once the file has
// loaded, and the minimap picture of a floor.
#include "editing_fixture.h"

#include "model/render_lock.h"
#include "sample/sample_map.h"
#include "support/temp_dir.h"

#include <filesystem>

namespace {

class MapDocumentFilesTest : public EditingTest {
protected:
    // A selected tile and one undo step, for the merge to empty.
    void editSomething()
    {
        // An ASSERT that fails in this helper leaves only the helper, and the calling test runs
        // on.
        placeTile(Position(10, 10, 7));
        paint({Position(10, 10, 7)});
        selection().start();
        selection().addTile(map().getTile(Position(10, 10, 7)));
        selection().finish();
        ASSERT_TRUE(history().canUndo());
        ASSERT_FALSE(selection().empty());
    }

    TempDir folder;
};

} // namespace

TEST_F(MapDocumentFilesTest, AFileThatDoesNotLoadLeavesTheHistoryAndTheSelection)
{
    editSomething();
    // Counted after the set-up, so the test does not rest on how many steps painting and selecting
    // make.
    const size_t steps = history().size();
    EXPECT_FALSE(document->importMap(folder.file("missing.otbm"), MapImportOptions{}));
    ASSERT_FALSE(frontEnd->messages.empty());
    EXPECT_EQ(frontEnd->messages.back().caption, "Error");
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the text and leaves the detail after it open.
    EXPECT_EQ(frontEnd->messages.back().text.rfind("Error loading map!\n", 0), 0u);
    EXPECT_EQ(history().size(), steps);
    EXPECT_FALSE(selection().empty());
    EXPECT_EQ(map().getTileCount(), 1u);
    // The failing way out has to give back the render lock as well, or the count would stay above
    // zero.
    EXPECT_EQ(renderLockCount(), 0);
}

TEST_F(MapDocumentFilesTest, AMergeEmptiesTheHistoryAndTheSelectionAndMovesTheTiles)
{
    editSomething();
    const std::string other = folder.file("other.otbm");
    std::string error;
    SampleMapOptions options;
    ASSERT_TRUE(writeSampleClientMap(other, options, error)) << error;
    MapImportOptions offset;
    offset.offsetX = 12;
    offset.offsetY = -3;
    EXPECT_TRUE(document->importMap(other, offset));
    EXPECT_EQ(history().size(), 0u);
    EXPECT_FALSE(history().canUndo());
    EXPECT_TRUE(selection().empty());
    // The tile that was there before stays on the map, so its own selected mark has to be cleared
    // along with the selection's list.
    EXPECT_FALSE(map().getTile(Position(10, 10, 7))->isSelected());
    EXPECT_NE(map().getTile(Position(options.originX + 12, options.originY - 3, 7)), nullptr);
    // One column west of the moved corner is empty: the sample begins exactly 12 columns further
    // east, not sooner.
    EXPECT_EQ(map().getTile(Position(options.originX - 1 + 12, options.originY - 3, 7)), nullptr);
    EXPECT_EQ(frontEnd->messages.back().caption, "Success");
    EXPECT_EQ(renderLockCount(), 0);
}

TEST_F(MapDocumentFilesTest, AMinimapOfNothingWritesNoFile)
{
    const std::string picture = folder.file("floor7.bmp");
    EXPECT_EQ(document->exportMinimap(picture, 7, false), MinimapExportResult::NoTiles);
    EXPECT_FALSE(std::filesystem::exists(picture));
    placeTile(Position(10, 10, 7));
    EXPECT_EQ(document->exportMinimap(picture, 7, false), MinimapExportResult::Written);
    EXPECT_TRUE(std::filesystem::exists(picture));
    // The floor has a tile by now, so the missing folder is the one thing left to fail on.
    EXPECT_EQ(document->exportMinimap(folder.file("no/such/folder.bmp"), 7, false),
              MinimapExportResult::CannotCreateFile);
}
