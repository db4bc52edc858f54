// The Workbench's map flows over the pages of a fake tab book: opening,
// creating, saving and closing maps, the save questions and shut-down.
#include "workbench_with_maps.h"

#include "editing/brush.h"
#include "editing/copy_buffer.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "model/town.h"
#include "sample/sample_map.h"
#include "shell/core/workbench_document_host.h"
#include "support/scoped_environment.h"
#include "support/scoped_item_types.h"
#include "support/scoped_settings.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each test queues its answers first, in frontEnd_->messageAnswers for questions and in
// windows_.saveAnswers for the save chooser, then calls the Workbench and reads back what was
// recorded: messages, status texts, and the pages, title and recent files of windows_. An answer
// queued after the call comes too late, and a save chooser without one counts as cancelled. Pages
// are numbered from 0.
class MapFlows : public WorkbenchWithMaps {
protected:
    // Gives back the path even when writing failed: ASSERT_TRUE cannot be used in a function that
    // returns a value, so the failure is recorded and the test runs on.
    std::string sampleMap(const std::string& name)
    {
        const std::string path = maps_.file(name);
        std::string error;
        SampleMapOptions options;
        // Without creatures, so that the import of missing creature types asks nothing.
        options.spawns = 0;
        EXPECT_TRUE(writeSampleClientMap(path, options, error)) << error;
        return path;
    }

    // The current map gets a tile, so it has something to lose.
    void drawOnCurrentMap()
    {
        // A map tab must be current, as the document is used without a check. The tile at (100,
        // 100, 7) also serves as a mark: a test that finds it later knows it has this map from
        // memory and not one read from the file.
        Map& map = workbench().maps().getCurrentDocument()->getMap();
        map.getOrCreateTile(100, 100, 7);
        map.setChanged();
    }

    // Keeps the order in which the messages were shown, so one comparison with a list checks their
    // number, their order and that no other message came.
    std::vector<std::string> captions()
    {
        std::vector<std::string> result;
        for (const ScriptedFrontEnd::Message& message : frontEnd_->messages) {
            result.push_back(message.caption);
        }
        return result;
    }

    TempDir maps_;
};

} // namespace

TEST_F(MapFlows, ANewMapIsUntitledAndChanged)
{
    ASSERT_TRUE(workbench().maps().newMap());
    ASSERT_EQ(windows_.pageCount(), 1);
    const std::string name = workbench().maps().getCurrentDocument()->getMap().getName();
    EXPECT_EQ(name.rfind("Untitled-", 0), 0u) << name;
    EXPECT_EQ(windows_.frameTitle, name + "* - Ostrel's Map Editor");
    EXPECT_EQ(frontEnd_->statusTexts.back(), "Created new map");
    // Without tiles or undo steps it is not worth a question.
    EXPECT_FALSE(workbench().maps().isCurrentMapModified());
    // Closes without asking although the title has its star: the changed mark alone does not make
    // a map worth the question.
    EXPECT_TRUE(workbench().maps().confirmCloseCurrentMap(true));
    EXPECT_EQ(windows_.pageCount(), 0);
    EXPECT_TRUE(frontEnd_->messages.empty());
}

TEST_F(MapFlows, AChangeOutsideTheTilesAndTheUndoHistoryIsWorthAQuestion)
{
    ASSERT_TRUE(workbench().maps().newMap());
    Map& map = workbench().maps().getCurrentDocument()->getMap();
    // The map has no tile and no undo step, as in the test above, so the town alone has to bring
    // up the question. addTown takes the town over.
    auto town = std::make_unique<Town>(1);
    town->setName("Carlin");
    ASSERT_TRUE(map.towns().addTown(std::move(town)));
    EXPECT_TRUE(workbench().maps().isCurrentMapModified());
    frontEnd_->messageAnswers.push_back(DIALOG_CANCEL);
    EXPECT_FALSE(workbench().maps().confirmCloseCurrentMap(true));
    EXPECT_EQ(captions(), std::vector<std::string>{"Save changes"});
    EXPECT_EQ(windows_.pageCount(), 1);
}

TEST_F(MapFlows, OpeningAFileReplacesAnUntouchedNewMap)
{
    ASSERT_TRUE(workbench().maps().newMap());
    workbench().maps().getCurrentDocument()->getMap().clearChanged();
    const std::string path = sampleMap("sample.otbm");
    ASSERT_TRUE(workbench().maps().loadMap(path));
    EXPECT_EQ(windows_.labels(), std::vector<std::string>{"sample.otbm"});
    EXPECT_EQ(windows_.frameTitle, "sample.otbm - Ostrel's Map Editor");
    EXPECT_EQ(windows_.recentFiles, std::vector<std::string>{path});
    EXPECT_TRUE(frontEnd_->messages.empty());
}

TEST_F(MapFlows, ADrawnOnNewMapStaysBesideTheOpenedFile)
{
    ASSERT_TRUE(workbench().maps().newMap());
    drawOnCurrentMap();
    ASSERT_TRUE(workbench().maps().loadMap(sampleMap("sample.otbm")));
    EXPECT_EQ(windows_.pageCount(), 2);
    EXPECT_EQ(windows_.selected, 1);
    EXPECT_EQ(workbench().maps().countOpenMaps(), 2);
}

TEST_F(MapFlows, ACorruptMapShowsOneErrorAndLeavesTabsAndRecentFiles)
{
    ASSERT_TRUE(workbench().maps().newMap());
    // Cleared as in the test of a successful open, where the loaded file takes the place of this
    // tab. The page count of 1 below shows that a failed load neither adds a page nor leaves the
    // book empty.
    workbench().maps().getCurrentDocument()->getMap().clearChanged();
    const std::string good = sampleMap("good.otbm");
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The first pair is written with its type so that the list's element type is known; the other
    // two are converted to it. The contents fail in different ways: no map at all, a real map cut
    // off after 12 bytes, and no bytes.
    for (const auto& [name, content] :
         {std::pair<std::string, std::string>{"text.otbm", "plain text"},
          {"header.otbm", bytes.substr(0, 12)}, {"empty.otbm", ""}}) {
        frontEnd_->messages.clear();
        // The stream is a temporary, destroyed at the end of the statement, so the content is
        // flushed and the file closed before loadMap reads it.
        std::ofstream(maps_.file(name), std::ios::binary) << content;
        EXPECT_FALSE(workbench().maps().loadMap(maps_.file(name))) << name;
        EXPECT_EQ(captions(), std::vector<std::string>{"Error"}) << name;
        EXPECT_EQ(windows_.pageCount(), 1) << name;
        EXPECT_TRUE(windows_.recentFiles.empty()) << name;
    }
}

TEST_F(MapFlows, SaveChangesCancelKeepsTheTab)
{
    ASSERT_TRUE(workbench().maps().loadMap(sampleMap("sample.otbm")));
    drawOnCurrentMap();
    frontEnd_->messageAnswers.push_back(DIALOG_CANCEL);
    EXPECT_FALSE(workbench().maps().confirmCloseCurrentMap(true));
    ASSERT_EQ(frontEnd_->messages.size(), 1u);
    EXPECT_EQ(frontEnd_->messages[0].caption, "Save changes");
    EXPECT_EQ(frontEnd_->messages[0].text, "Do you want to save your changes to \"sample.otbm\"?");
    EXPECT_EQ(windows_.pageCount(), 1);
    frontEnd_->messageAnswers.push_back(DIALOG_NO);
    EXPECT_TRUE(workbench().maps().confirmCloseCurrentMap(true));
    EXPECT_EQ(windows_.pageCount(), 0);
    // The closed map's name leaves the frame's title.
    EXPECT_EQ(windows_.frameTitle, "Ostrel's Map Editor");
}

TEST_F(MapFlows, YesSavesAnOpenedMapInPlaceAndAnUntitledOneWhereTheUserSays)
{
    const std::string path = sampleMap("sample.otbm");
    ASSERT_TRUE(workbench().maps().loadMap(path));
    drawOnCurrentMap();
    // The file's time is set back an hour, so that a save made within the same clock tick as the
    // sample's writing still gives a later time.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
    const auto writtenBefore = fs::last_write_time(path);
    frontEnd_->messageAnswers.push_back(DIALOG_YES);
    EXPECT_TRUE(workbench().maps().confirmCloseCurrentMap(true));
    EXPECT_EQ(windows_.pageCount(), 0);
    EXPECT_GT(fs::last_write_time(path), writtenBefore);

    ASSERT_TRUE(workbench().maps().newMap());
    drawOnCurrentMap();
    frontEnd_->messageAnswers.push_back(DIALOG_YES);
    // For a map without a file, Yes leads to the chooser. saveAnswers is empty here, so the
    // chooser counts as cancelled, and with it the whole close.
    EXPECT_FALSE(workbench().maps().confirmCloseCurrentMap(true)) << "the chooser was cancelled";
    EXPECT_EQ(windows_.saveQuestions, std::vector<std::string>{"Save..."});
    EXPECT_EQ(windows_.pageCount(), 1);
    windows_.saveAnswers.push_back(maps_.file("new.otbm"));
    frontEnd_->messageAnswers.push_back(DIALOG_YES);
    EXPECT_TRUE(workbench().maps().confirmCloseCurrentMap(true));
    EXPECT_TRUE(fs::exists(maps_.file("new.otbm")));
    EXPECT_EQ(windows_.pageCount(), 0);
}

TEST_F(MapFlows, AFailedSaveStopsEveryClose)
{
    ASSERT_TRUE(workbench().maps().newMap());
    drawOnCurrentMap();
    const std::string unreachable = maps_.file("missing folder/map.otbm");
    // Closing the tab.
    windows_.saveAnswers.push_back(unreachable);
    frontEnd_->messageAnswers = {DIALOG_YES, DIALOG_OK};
    EXPECT_FALSE(workbench().maps().confirmCloseCurrentMap(true));
    EXPECT_EQ(captions(), (std::vector<std::string>{"Save changes", "Error"}));
    EXPECT_EQ(windows_.pageCount(), 1);
    // A failed save must not clear the changed mark, or the next close could drop the map without
    // asking.
    EXPECT_TRUE(workbench().maps().getCurrentDocument()->getMap().hasChanged());
    // Closing every map, and shutting down.
    for (int attempt = 0; attempt < 2; ++attempt) {
        windows_.saveAnswers.push_back(unreachable);
        frontEnd_->messageAnswers = {DIALOG_YES, DIALOG_OK};
        // Round 0 closes every map, round 1 shuts the editor down. The refused close before leaves
        // the map open and changed, so each round meets the same state.
        const bool closed = attempt == 0 ? workbench().maps().closeAllMaps() : workbench().shutDownEditor();
        EXPECT_FALSE(closed) << attempt;
        EXPECT_EQ(windows_.pageCount(), 1) << attempt;
    }
    EXPECT_EQ(windows_.recentFileSaves, 0);
    EXPECT_EQ(workbench().maps().windows(), &windows_);
}

TEST_F(MapFlows, NothingIsSavedWhileNoClientDataAreLoaded)
{
    const std::string path = sampleMap("sample.otbm");
    ASSERT_TRUE(workbench().maps().loadMap(path));
    drawOnCurrentMap();
    // A lambda called at once, so that the bytes are a constant and the stream is closed before
    // the Workbench is asked to save to the same file.
    const std::string before = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    setLoadedClientReleaseId(0);
    EXPECT_FALSE(workbench().maps().saveCurrentMapInPlace());
    EXPECT_EQ(captions(), std::vector<std::string>{"Error"});
    // The close asks first and fails only in the save, so it needs one answer for the question and
    // one for the error.
    frontEnd_->messageAnswers = {DIALOG_YES, DIALOG_OK};
    EXPECT_FALSE(workbench().maps().confirmCloseCurrentMap(true));
    EXPECT_EQ(windows_.pageCount(), 1);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

TEST_F(MapFlows, TwoViewsOfAChangedMapAreAskedAboutOnceAtTheLastView)
{
    ASSERT_TRUE(workbench().maps().newMap());
    drawOnCurrentMap();
    // Page 1 becomes a second view of the document on page 0, and page 2 is no map at all. Closing
    // one of the two views loses nothing, so the single No queued below has to be enough for both.
    windows_.addViewOf(0);
    windows_.addOtherPage("log");
    frontEnd_->messageAnswers.push_back(DIALOG_NO);
    EXPECT_TRUE(workbench().maps().closeAllMaps());
    EXPECT_EQ(captions(), std::vector<std::string>{"Save changes"});
    EXPECT_EQ(windows_.labels(), std::vector<std::string>{"log"});
}

TEST_F(MapFlows, ShutDownCancelledKeepsEveryMapAndWritesNothing)
{
    ASSERT_TRUE(workbench().maps().newMap());
    drawOnCurrentMap();
    ASSERT_TRUE(workbench().maps().newMap());
    drawOnCurrentMap();
    // One Cancel for two changed maps: the shut-down stops at the first question, so the other map
    // is not asked about and the message count below is 1.
    frontEnd_->messageAnswers.push_back(DIALOG_CANCEL);
    EXPECT_FALSE(workbench().shutDownEditor());
    EXPECT_EQ(windows_.pageCount(), 2);
    EXPECT_EQ(windows_.recentFileSaves, 0);
    EXPECT_EQ(frontEnd_->messages.size(), 1u);
}

TEST_F(MapFlows, TitlesAndFloorsFollowTheCurrentPage)
{
    workbench().maps().updateTitles();
    EXPECT_EQ(windows_.frameTitle, "Ostrel's Map Editor");
    ASSERT_TRUE(workbench().maps().loadMap(sampleMap("a.otbm")));
    windows_.addOtherPage("log");
    ASSERT_TRUE(workbench().maps().loadMap(sampleMap("b.otbm")));
    drawOnCurrentMap();
    // Page 0 is not the current one. Its label is spoiled to show that updateTitles also renews
    // labels behind the current page, while the frame's title follows the current page alone.
    windows_.pages[0].label = "stale";
    workbench().maps().updateTitles();
    EXPECT_EQ(windows_.frameTitle, "b.otbm* - Ostrel's Map Editor");
    EXPECT_EQ(windows_.labels(), (std::vector<std::string>{"a.otbm", "log", "b.otbm*"}));

    // Floors run from 0 to 15, so -1 and 16 are dropped, and 7 is the floor already shown. 3, 15
    // and 0 each differ from the floor before and are passed on. The later request for 4 comes
    // while the log page is current, so the count stays at 3.
    for (int floor : {-1, 16, 7, 3, 15, 0}) {
        workbench().maps().changeFloor(floor);
    }
    EXPECT_EQ(windows_.floorsShown, (std::vector<int>{3, 15, 0}));
    windows_.selectPage(1);
    workbench().maps().changeFloor(4);
    EXPECT_EQ(windows_.floorsShown.size(), 3u);
}

TEST_F(MapFlows, EditModeSwitchesAreAnnouncedOnce)
{
    ASSERT_EQ(workbench().brush().getEditMode(), SELECTION_MODE);
    // Traced from selection mode: this call changes nothing, the toggle goes to drawing, the next
    // switch changes nothing, and the last toggle goes back to selection. Two changes, so two
    // entries in modes.
    workbench().brush().switchToSelectionMode();
    workbench().brush().toggleEditMode();
    workbench().brush().switchToDrawingMode();
    workbench().brush().toggleEditMode();
    EXPECT_EQ(windows_.modes, (std::vector<int>{DRAWING_MODE, SELECTION_MODE}));
}

namespace {

// A brush that places nothing, for the Workbench's brush state.
class NamedTestBrush : public Brush {
public:
    explicit NamedTestBrush(std::string name) : name_(std::move(name)) {}
    void draw(BaseMap&, Tile&, const DrawArguments&) override {}
    void erase(BaseMap&, Tile&) override {}
    bool canDrawAt(const BaseMap&, const Position&) const override { return true; }
    std::string getName() const override { return name_; }
    int getLookId() const override { return 0; }

private:
    std::string name_;
};

} // namespace

TEST_F(MapFlows, SelectingABrushRemembersThePreviousOneAndStartsDrawing)
{
    NamedTestBrush grass("grass");
    NamedTestBrush stone("stone");
    workbench().brush().selectBrush(&grass);
    workbench().brush().selectBrush(&stone);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), &stone);
    EXPECT_EQ(workbench().brush().getPreviousBrush(), &grass);
    // The brush already current keeps the previous one.
    workbench().brush().selectBrush(&stone);
    EXPECT_EQ(workbench().brush().getPreviousBrush(), &grass);
    EXPECT_EQ(workbench().brush().getEditMode(), DRAWING_MODE);
    // Without variations of its own, the brush keeps the variation at 0.
    workbench().brush().setBrushVariation(3);
    EXPECT_EQ(workbench().brush().getBrushVariation(), 0);
    // Selecting no brush leaves the previous one at grass; stone, which was current until now,
    // does not move there.
    workbench().brush().selectBrush(nullptr);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), nullptr);
    EXPECT_EQ(workbench().brush().getPreviousBrush(), &grass);
    EXPECT_EQ(workbench().brush().getSecondaryMap(), nullptr);
}

TEST_F(MapFlows, DrawingModeEmptiesEachDocumentsSelectionAsOneUndoStep)
{
    ASSERT_TRUE(workbench().maps().loadMap(sampleMap("a.otbm")));
    // Three pages for two documents: pages 0 and 1 both show a.otbm, page 2 shows b.otbm. The
    // loops take pages 0 and 2 to reach each document once.
    windows_.addViewOf(0);
    ASSERT_TRUE(workbench().maps().loadMap(sampleMap("b.otbm")));
    // Both queues' clocks hold a reference to it, so moving it on once below moves the time for
    // both documents.
    int64_t now = 1000;
    for (int page : {0, 2}) {
        MapDocument& document = *windows_.pages[page].document;
        // Steps apart in time, so that the deselection groups with nothing.
        document.getActionQueue().setClock([&now] { return now; });
        Selection& selection = document.getSelection();
        selection.start();
        selection.addTile(document.getMap().getTile(Position(110, 110, 7)));
        selection.finish();
        ASSERT_EQ(selection.size(), 1u);
    }
    // Page 1 shows the same document, so a switch that went page by page could handle it twice.
    // Exactly one step more than this count shows that it was handled once.
    const size_t stepsBefore = windows_.pages[0].document->getActionQueue().size();
    now += 100;
    workbench().brush().switchToDrawingMode();
    for (int page : {0, 2}) {
        MapDocument& document = *windows_.pages[page].document;
        EXPECT_TRUE(document.getSelection().empty()) << page;
    }
    EXPECT_EQ(windows_.pages[0].document->getActionQueue().size(), stepsBefore + 1);
}

TEST_F(MapFlows, PastingShowsTheCopyBufferOnlyOverAMap)
{
    workbench().brush().startPasting();
    EXPECT_FALSE(workbench().brush().isPasting());
    ASSERT_TRUE(workbench().maps().newMap());
    workbench().brush().startPasting();
    EXPECT_TRUE(workbench().brush().isPasting());
    EXPECT_EQ(workbench().brush().getSecondaryMap(), &workbench().getCopyBuffer().getTiles());
    workbench().brush().endPasting();
    EXPECT_FALSE(workbench().brush().isPasting());
    EXPECT_EQ(workbench().brush().getSecondaryMap(), nullptr);
}

TEST_F(MapFlows, CentringCyclingAndNewViews)
{
    workbench().maps().setScreenCenterPosition(100, 100, 5);
    EXPECT_TRUE(windows_.centred.empty()) << "no map tab";
    ASSERT_TRUE(workbench().maps().newMap());
    workbench().maps().setScreenCenterPosition(0, 0, 0);
    workbench().maps().setScreenCenterPosition(100, 100, 5);
    workbench().maps().setScreenCenterPosition(100, 100, 9);
    // A tile is 32 pixels wide. Floor 5 lies two above floor 7 and the view shifts by one tile for
    // each, so 100 becomes (100 - 2) * 32 = 3136. Floor 9 gets no shift: 100 * 32 = 3200. The
    // request for (0, 0, 0) left no entry.
    EXPECT_EQ(windows_.centred, (std::vector<std::pair<int, int>>{{3136, 3136}, {3200, 3200}}));
    EXPECT_EQ(windows_.floorsShown, (std::vector<int>{5, 9}));

    workbench().maps().newMapView();
    EXPECT_EQ(frontEnd_->statusTexts.back(), "Created newd view");
    ASSERT_EQ(windows_.pageCount(), 2);
    EXPECT_EQ(windows_.pages[0].document, windows_.pages[1].document);
    EXPECT_EQ(workbench().maps().countOpenMaps(), 1);
    EXPECT_EQ(windows_.selected, 1);
    workbench().maps().cycleMapTab();
    EXPECT_EQ(windows_.selected, 0);
    workbench().maps().cycleMapTab();
    EXPECT_EQ(windows_.selected, 1);
}

TEST_F(MapFlows, ARelativePathOpensAsAFullPath)
{
    const std::string path = sampleMap("sample.otbm");
    fs::create_directories(maps_.path() / "sub");
    ScopedWorkingDirectory inSub(maps_.path() / "sub");
    ASSERT_TRUE(workbench().maps().loadMap("../sample.otbm"));
    EXPECT_EQ(workbench().maps().getCurrentDocument()->getMap().getPath(), path);
    EXPECT_EQ(windows_.recentFiles, std::vector<std::string>{path});
}

TEST_F(MapFlows, AMapAlreadyOpenShowsItsTabHoweverItIsSpelled)
{
    const std::string path = sampleMap("sample.otbm");
    fs::create_directories(maps_.path() / "sub");
    // A symbolic link can be resolved to the path it points to, but a hard link is an equal name
    // for the same file, so comparing paths is not enough to recognise it.
    fs::create_symlink(path, maps_.file("link.otbm"));
    fs::create_hard_link(path, maps_.file("hard.otbm"));
    ASSERT_TRUE(workbench().maps().loadMap(path));
    drawOnCurrentMap();
    ASSERT_TRUE(workbench().maps().loadMap(sampleMap("other.otbm")));
    ScopedWorkingDirectory inSub(maps_.path() / "sub");
    for (const std::string& spelling :
         {path, maps_.file("sub/../sample.otbm"), std::string("../sample.otbm"), maps_.file("link.otbm"),
          maps_.file("hard.otbm")}) {
        // Brings other.otbm to the front, so that page 0 can be current below only if loadMap
        // chose it.
        windows_.selectPage(1);
        EXPECT_TRUE(workbench().maps().loadMap(spelling)) << spelling;
        EXPECT_EQ(windows_.pageCount(), 2) << spelling;
        EXPECT_EQ(windows_.selected, 0) << spelling;
        // The tile was drawn but never saved, so finding it shows that the open document was kept
        // and not read again from the file.
        EXPECT_EQ(workbench().maps().getCurrentDocument()->getMap().getTileAt(100, 100, 7) != nullptr, true) << spelling;
    }
    EXPECT_EQ(windows_.recentFiles.size(), 2u);
    EXPECT_TRUE(frontEnd_->messages.empty());
}

TEST_F(MapFlows, AMapInAFolderNamedInLatin1OpensSavesAndIsRemembered)
{
    // "café" in Latin-1: no UTF-8 text, but a folder name Linux allows.
    const fs::path folder = maps_.path() / "caf\xe9";
    const std::string written = sampleMap("sample.otbm");
    fs::create_directories(folder);
    const std::string path = (folder / "sample.otbm").string();
    for (const char* file : {"sample.otbm", "sample-house.xml", "sample-spawn.xml"}) {
        if (fs::exists(maps_.path() / file)) {
            fs::rename(maps_.path() / file, folder / file);
        }
    }
    ASSERT_FALSE(fs::exists(written));
    ASSERT_TRUE(workbench().maps().loadMap(path));
    // What follows << is evaluated only when the check fails, so messages[0] is read only when
    // there is a message.
    EXPECT_TRUE(frontEnd_->messages.empty()) << frontEnd_->messages[0].text;
    EXPECT_EQ(workbench().maps().getCurrentDocument()->getMap().getPath(), path);
    EXPECT_EQ(windows_.recentFiles, std::vector<std::string>{path});
    drawOnCurrentMap();
    fs::remove(path);
    workbench().maps().saveCurrentMapInPlace();
    EXPECT_TRUE(frontEnd_->messages.empty()) << frontEnd_->messages[0].text;
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_FALSE(workbench().maps().getCurrentDocument()->getMap().hasChanged());
}
