// The Map menu's decisions without a window: the extensions text, the
// questions and results of the map-wide removals, and what a removal does to
// the document's selection, history and changed flag.
#include "workbench_with_maps.h"

#include "editing/map_document.h"
#include "editing/material_extension.h"
#include "model/item.h"
#include "model/map.h"
#include "model/tile.h"
#include "shell/core/extension_list_text.h"
#include "shell/core/map_removal_command.h"
#include "shell/core/workbench.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(ExtensionListText, NoExtensionGivesAnEmptyText)
{
    EXPECT_EQ(extensionListText({}), "");
}

TEST(ExtensionListText, FiveLinesForEachExtensionInTheCatalogsOrder)
{
    std::vector<std::unique_ptr<MaterialExtension>> extensions;
    extensions.push_back(std::make_unique<MaterialExtension>("Garden", "Ostrel", "Flowers and bushes"));
    // A release list holding 0 prints as "All"; the second extension's list is left as constructed
    // and prints as "None".
    extensions.back()->clientReleases = {0};
    // The two escaped bytes are an accented e in UTF-8. The second escape ends at the "t", which
    // is no hex digit, and both bytes must reach the text unchanged.
    extensions.push_back(std::make_unique<MaterialExtension>("Caves", "Mira", "Dark \xc3\xa9tages"));
    EXPECT_EQ(extensionListText(extensions), "Extension 'Garden'\n"
                                             "\tClient version(s):All\n"
                                             "\tAuthor: Ostrel\n"
                                             "\tDescription: Flowers and bushes\n"
                                             "\n"
                                             "Extension 'Caves'\n"
                                             "\tClient version(s):None\n"
                                             "\tAuthor: Mira\n"
                                             "\tDescription: Dark \xc3\xa9tages\n"
                                             "\n");
}

TEST(MapRemovalTexts, QuestionsWarnThatTheUndoHistoryIsEmptied)
{
    const struct {
        MapRemoval removal;
        const char* caption;
        const char* question;
    } cases[] = {
        {MapRemoval::Corpses, "Remove Corpses", "Do you want to remove all corpses from the map?"},
        {MapRemoval::UnreachableTiles, "Remove Unreachable Tiles",
         "Do you want to remove all unreachable items from the map?"},
    };
    for (const auto& expected : cases) {
        const MapRemovalQuestion question = mapRemovalQuestion(expected.removal);
        EXPECT_EQ(question.caption, expected.caption);
        EXPECT_EQ(question.text, std::string(expected.question) +
                                     "\n\nThis cannot be undone: the undo history of the map is emptied.");
    }
}

TEST(MapRemovalTexts, ResultsCountItemsOrTiles)
{
    EXPECT_EQ(mapRemovalResultText(MapRemoval::ItemsOfId, 0), "0 items deleted.");
    EXPECT_EQ(mapRemovalResultText(MapRemoval::Corpses, 3), "3 items deleted.");
    // 5000000000 does not fit in 32 bits, so the count has to stay 64 bits wide all the way into
    // the text.
    EXPECT_EQ(mapRemovalResultText(MapRemoval::UnreachableTiles, 5000000000ull), "5000000000 tiles deleted.");
    EXPECT_EQ(mapRemovalLoadBarText(MapRemoval::ItemsOfId), "Searching map for items to remove...");
    EXPECT_EQ(mapRemovalLoadBarText(MapRemoval::UnreachableTiles), "Searching map for tiles to remove...");
}

// Fixture with a new map of three neighbouring tiles, x 100 to 102 at y 100 on floor 7, each with
// a ground and one coin. The document begins with a selected tile, one undo step and a clear
// changed flag, so a test can see which of these a removal touches.
class MapRemovalRun : public WorkbenchWithMaps {
protected:
    static constexpr uint16_t ground = 100;
    static constexpr uint16_t coin = 200;

    void SetUp() override
    {
        // Registered before Item::create is called with these ids. Only the ground type gets a
        // group; the coin stays a plain type, which is why the corpse removal finds nothing.
        itemTypes_.add(ground).group = ItemGroup::Ground;
        itemTypes_.add(coin);
        ASSERT_TRUE(workbench().maps().newMap());
        document_ = workbench().maps().getCurrentDocument();
        Map& map = document_->getMap();
        for (int x = 0; x < 3; ++x) {
            Tile* tile = map.getOrCreateTile(100 + x, 100, 7);
            tile->ground = Item::create(ground);
            tile->items.push_back(Item::create(coin));
        }
        // One selection step in the history and a selected tile.
        Selection& selection = document_->getSelection();
        // Selecting between start and finish is what leaves an undo step, which the assertion
        // below depends on.
        selection.start();
        selection.addTile(map.getTileAt(100, 100, 7));
        selection.finish();
        ASSERT_TRUE(document_->getActionQueue().canUndo());
        // Clearing the flag first and then updating the titles gives a frame title without "*",
        // against which the removal test sees the star appear.
        map.clearChanged();
        workbench().maps().updateTitles();
        ASSERT_EQ(windows_.frameTitle, map.getName() + " - Ostrel's Map Editor");
    }

    // Each comparison adds 1 for a coin and 0 for another item. All three tiles must exist, so it
    // suits tests that remove items and not tiles.
    size_t coinsLeft() const
    {
        size_t coins = 0;
        for (int x = 0; x < 3; ++x) {
            for (const Item* item : document_->getMap().getTileAt(100 + x, 100, 7)->items) {
                coins += item->getId() == coin;
            }
        }
        return coins;
    }

    // Not owned: the map's page holds the document, so this is valid while the page is open.
    MapDocument* document_ = nullptr;
};

TEST_F(MapRemovalRun, RemovalEmptiesSelectionAndHistoryAndTellsTheCount)
{
    EXPECT_EQ(runMapRemoval(*document_, workbench().maps(), MapRemoval::ItemsOfId, coin), 3u);
    EXPECT_EQ(coinsLeft(), 0u);
    EXPECT_TRUE(document_->getSelection().empty());
    EXPECT_EQ(document_->getActionQueue().size(), 0u);
    EXPECT_TRUE(document_->getMap().hasChanged());
    ASSERT_EQ(frontEnd_->messages.size(), 1u);
    EXPECT_EQ(frontEnd_->messages[0].caption, "Search completed");
    EXPECT_EQ(frontEnd_->messages[0].text, "3 items deleted.");
    // The first text is matched by its start alone, so anything appended to it does not matter.
    // Each load bar opened must also have been closed.
    ASSERT_FALSE(frontEnd_->loadBarTexts.empty());
    EXPECT_EQ(frontEnd_->loadBarTexts.front().rfind("Searching map for items to remove...", 0), 0u);
    EXPECT_EQ(frontEnd_->loadBarsOpened, frontEnd_->loadBarsClosed);
    EXPECT_GT(frontEnd_->updateMenusPosted, 0);
    // The star is in the title without a call to updateTitles here, so the removal itself
    // refreshed it.
    EXPECT_EQ(windows_.frameTitle, document_->getMap().getName() + "* - Ostrel's Map Editor");
}

TEST_F(MapRemovalRun, AnsweringNoChangesNothing)
{
    // One scripted No. The single message is the question: no result is told, and the selection,
    // the history and the changed flag are all as SetUp left them.
    frontEnd_->messageAnswers = {DIALOG_NO};
    EXPECT_FALSE(askAndRunMapRemoval(*document_, workbench().maps(), MapRemoval::UnreachableTiles));
    EXPECT_EQ(frontEnd_->messages.size(), 1u);
    EXPECT_EQ(frontEnd_->messages[0].caption, "Remove Unreachable Tiles");
    EXPECT_FALSE(document_->getSelection().empty());
    EXPECT_TRUE(document_->getActionQueue().canUndo());
    EXPECT_FALSE(document_->getMap().hasChanged());
}

// Nothing to remove still tells 0 and leaves the map changed with no
// history: the history was emptied before the search.
TEST_F(MapRemovalRun, ARemovalThatFindsNothingStillTellsAndEmptiesTheHistory)
{
    frontEnd_->messageAnswers = {DIALOG_YES};
    EXPECT_TRUE(askAndRunMapRemoval(*document_, workbench().maps(), MapRemoval::Corpses));
    EXPECT_EQ(coinsLeft(), 3u);
    // The question comes first and the result second, unlike runMapRemoval, which tells the result
    // alone.
    ASSERT_EQ(frontEnd_->messages.size(), 2u);
    EXPECT_EQ(frontEnd_->messages[1].text, "0 items deleted.");
    EXPECT_FALSE(document_->getActionQueue().canUndo());
    EXPECT_TRUE(document_->getSelection().empty());
    EXPECT_TRUE(document_->getMap().hasChanged());
}

} // namespace
