// The Map menu's commands as a user chooses them: the statistics report of
// a map, the removal of corpses with its question and count, the sprite list
// of the client data, the list of extensions and a second view of a map.
#include "editor_session.h"

#include "editing/map_document.h"
#include "files/sprite_store.h"
#include "gui/dat_debug_view.h"
#include "model/item.h"
#include "model/map.h"
#include "model/map_statistics.h"
#include "model/map_statistics_report.h"
#include "model/tile.h"
#include "sample/sample_dat.h"
#include "sample/sample_items.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace MenuAction;

namespace {

// The sample client's first catalogue item, as the server knows it.
uint16_t corpseServerId()
{
    // The sum is computed as int, hence the cast back to the 16 bits of an item id.
    return static_cast<uint16_t>(firstSampleItemId(SampleObjectKind::Item) + sampleServerIdOffset);
}

// An extension of the test's own that makes that item a corpse.
void writeCorpsesExtension(const EditorSession& editor)
{
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns. Callers write it before editor.start(), so that it is in the folder when
    // the editor loads its extensions.
    std::ofstream(editor.folder().path() / "extensions" / "corpses.xml")
        << "<?xml version=\"1.0\"?>\n<materialsextension name=\"Corpses\" author=\"Tester\" "
           "description=\"Remains\" client=\"all\">\n<tileset name=\"Corpses\"><items_and_raw><item id=\""
        << corpseServerId() << "\"/></items_and_raw></tileset>\n</materialsextension>\n";
}

// Searches the window tree depth first and returns the first descendant of the wanted type, or
// null. A child is tested before its own children, and the parent passed in is not tested itself.
template <typename Window>
Window* findChild(wxWindow& parent)
{
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* found = dynamic_cast<Window*>(child)) {
            return found;
        }
        if (Window* found = findChild<Window>(*child)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

TEST(MapCommands, StatisticsShowTheReportOfTheCurrentMap)
{
    EditorSession editor;
    const std::string map = editor.sampleMap("statistics.otbm");
    editor.start({map});
    const Map& current = workbench().maps().getCurrentDocument()->getMap();
    // With an empty map the comparisons below would say little, so the test insists on some tiles
    // first.
    ASSERT_GT(current.getTileCount(), 0u);
    editor.dialogs.answers = {wxID_OK};
    editor.choose(MAP_STATISTICS);
    ASSERT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Map Statistics"});
    const std::string& shown = editor.dialogs.shown[0].text;
    // The expected text comes from the same two functions applied to the same map, which shows
    // that the dialog passes the report on unaltered. The next check names one line of it
    // outright, so that it does not rest on the formatter alone.
    EXPECT_EQ(shown, formatMapStatisticsReport(current, collectMapStatistics(current, false)));
    EXPECT_NE(shown.find("Total number of tiles: " + std::to_string(current.getTileCount()) + "\n"),
              std::string::npos)
        << shown;
}

TEST(MapCommands, RemovingCorpsesTellsTheCountAndLeavesNothingToUndo)
{
    EditorSession editor;
    writeCorpsesExtension(editor);
    editor.start();
    MapDocument& document = *workbench().maps().getCurrentDocument();
    Map& map = document.getMap();
    // One corpse on each of the tiles 200, 201 and 202. They are pushed directly into the item
    // lists, past the action queue, so they leave no undo step of their own.
    for (int x = 0; x < 3; ++x) {
        map.getOrCreateTile(200 + x, 200, 7)->items.push_back(Item::create(corpseServerId()));
    }
    // Something to undo before the removal.
    Selection& selection = document.getSelection();
    // The change of selection is what makes Undo available here.
    selection.start();
    selection.addTile(map.getTileAt(200, 200, 7));
    selection.finish();
    // This has to be an ASSERT: if Undo were never enabled, the check at the end that it is
    // disabled would pass without the removal doing anything.
    ASSERT_TRUE(editor.runEventsUntil([&editor] { return editor.menus().isItemEnabled(UNDO); }));

    // Yes goes to the question, OK to the box with the count.
    editor.dialogs.answers = {wxID_YES, wxID_OK};
    editor.choose(MAP_REMOVE_CORPSES);
    ASSERT_EQ(editor.dialogs.titles(), (std::vector<std::string>{"Remove Corpses", "Search completed"}));
    EXPECT_EQ(editor.dialogs.shown[1].message, "3 items deleted.");
    for (int x = 0; x < 3; ++x) {
        // The tiles must survive the removal; only their items go.
        EXPECT_TRUE(map.getTileAt(200 + x, 200, 7)->items.empty()) << x;
    }
    EXPECT_TRUE(map.hasChanged());
    // The menus are brought up to date by an event of their own.
    EXPECT_TRUE(editor.runEventsUntil([&editor] { return !editor.menus().isItemEnabled(UNDO); }));
    EXPECT_FALSE(document.getActionQueue().canUndo());
}

TEST(MapCommands, TheDatDebugViewListsTheItemSprites)
{
    EditorSession editor;
    editor.start();
    const SpriteStore& sprites = workbench().spriteStore();
    std::vector<Sprite*> listed;
    // The rows are copied while the dialog is still open, because the view belongs to it and
    // cannot be asked once the command has returned.
    editor.dialogs.actions.push_back([&listed](wxDialog& dialog) {
        if (auto* view = findChild<DatDebugView>(dialog)) {
            listed = view->list().rows();
        }
    });
    editor.choose(DEBUG_VIEW_DAT);
    ASSERT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Debug .dat file"});
    // front() and back() are undefined on an empty vector, so the test stops here if the view was
    // not found.
    ASSERT_FALSE(listed.empty());
    // The item ids start at 100; the highest item id closes the list.
    EXPECT_EQ(listed.front(), sprites.getSprite(100));
    EXPECT_EQ(listed.back(), sprites.getSprite(sprites.getItemCount()));
    // Ids 100 to N, both included, make N - 99 rows: with a highest id of 150 that would be 51.
    EXPECT_EQ(listed.size(), static_cast<size_t>(sprites.getItemCount() - 99));
}

TEST(MapCommands, ExtensionsListsEveryLoadedExtension)
{
    EditorSession editor;
    writeCorpsesExtension(editor);
    editor.start();
    editor.choose(EXTENSIONS);
    ASSERT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Extensions"});
    const std::string& text = editor.dialogs.shown[0].text;
    EXPECT_NE(text.find("Extension 'Garden'\n"), std::string::npos) << text;
    // The attribute client="all" in the file is shown as "All"; name, author and description
    // appear as they were written.
    EXPECT_NE(text.find("Extension 'Corpses'\n\tClient version(s):All\n\tAuthor: Tester\n\tDescription: Remains\n\n"),
              std::string::npos)
        << text;
}

TEST(MapCommands, NewViewOpensASecondTabOnTheSameMap)
{
    EditorSession editor;
    editor.start();
    MapDocument* document = workbench().maps().getCurrentDocument();
    editor.choose(NEW_VIEW);
    ASSERT_EQ(editor.tabs().getTabCount(), 2);
    for (int page = 0; page < 2; ++page) {
        auto* tab = dynamic_cast<MapTab*>(editor.tabs().getTab(page));
        ASSERT_NE(tab, nullptr) << page;
        // Comparing pointers shows that both tabs share one document, not two equal copies, so an
        // edit in one view belongs to the other as well.
        EXPECT_EQ(tab->getDocument(), document) << page;
    }
    EXPECT_EQ(editor.tabs().getSelection(), 1);
    EXPECT_TRUE(editor.dialogs.shown.empty());
}
