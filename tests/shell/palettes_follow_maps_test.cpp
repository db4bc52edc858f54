// The palettes show the contents of the current map: every palette is handed
// the map when maps open, close or change and after creature imports, and
// the active palette's brush becomes current again after it.
#include "support/recording_palette.h"
#include "workbench_with_maps.h"

#include "editing/flag_brush.h"
#include "sample/sample_map.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Activating second and then first leaves first in front, with zone as its selected brush; the
// tests rely on both. The destructor takes the palettes out of the shared list and clears the
// brush before these members are destroyed.
class PalettesFollowMaps : public WorkbenchWithMaps {
protected:
    PalettesFollowMaps()
    {
        list().activatePalette(&second);
        list().activatePalette(&first);
        first.selected = &zone;
    }
    ~PalettesFollowMaps() override
    {
        list().removePalette(&first);
        list().removePalette(&second);
        workbench().brush().selectBrush(nullptr);
        workbench().brush().switchToSelectionMode();
    }
    static PaletteList& list() { return workbench().palettes(); }
    // Needs an open map, as the current document is dereferenced without a check.
    static Map* currentMap() { return &workbench().maps().getCurrentDocument()->getMap(); }

    FlagBrush zone{0x01};
    // Only first offers a brush. Having second without one lets a test show that an active palette
    // with no brush clears the current one.
    RecordingPalette first{{&zone}}, second;
};

} // namespace

TEST_F(PalettesFollowMaps, EveryPaletteGetsTheMapAndTheActiveBrushBecomesCurrent)
{
    ASSERT_TRUE(workbench().maps().newMap());
    Map* one = currentMap();
    EXPECT_EQ(first.maps.back(), one);
    EXPECT_EQ(second.maps.back(), one);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), &zone);

    ASSERT_TRUE(workbench().maps().newMap());
    Map* two = currentMap();
    struct Case {
        Map* given;
        bool useCurrent;
        Map* shown;
    };
    // The flag matters only when no map is given: null with true falls back to the current map,
    // null with false shows none. A given map wins either way, even though one is not the current
    // map here.
    const Case cases[] = {{nullptr, true, two}, {nullptr, false, nullptr}, {one, true, one}, {one, false, one}};
    for (const Case& c : cases) {
        // Cleared in each round, so finding zone afterwards proves that the update selected it
        // again.
        workbench().brush().selectBrush(nullptr);
        list().updatePalettes(c.given, c.useCurrent);
        EXPECT_EQ(first.maps.back(), c.shown);
        EXPECT_EQ(second.maps.back(), c.shown);
        EXPECT_EQ(workbench().brush().getCurrentBrush(), &zone);
    }
    // An active palette without a brush clears the current one.
    list().activatePalette(&second);
    list().updatePalettes(nullptr, true);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), nullptr);
}

TEST_F(PalettesFollowMaps, AfterAPaletteChangedTheMapOnlyTheOthersAreRefilled)
{
    ASSERT_TRUE(workbench().maps().newMap());
    // Opening the map has already filled both palettes, so the records are emptied to leave only
    // the calls made by the rebuild.
    first.maps.clear();
    second.maps.clear();
    workbench().brush().selectBrush(nullptr);
    list().rebuildPalettesExcept(&first);
    EXPECT_TRUE(first.maps.empty());
    EXPECT_EQ(second.maps, std::vector<Map*>{currentMap()});
    // The palette left out of the refill is still the active one, and its brush is made current
    // all the same.
    EXPECT_EQ(workbench().brush().getCurrentBrush(), &zone);
}

TEST_F(PalettesFollowMaps, ChangedPreferencesReachEveryPaletteWithTheCurrentMap)
{
    // Without an open map the reload still reaches the palettes, with a null map.
    list().reloadPalettes();
    EXPECT_EQ(first.reloadedWith, std::vector<Map*>{nullptr});
    ASSERT_TRUE(workbench().maps().newMap());
    list().reloadPalettes();
    EXPECT_EQ(first.reloadedWith.back(), currentMap());
    EXPECT_EQ(second.reloadedWith.back(), currentMap());
}

TEST_F(PalettesFollowMaps, NoPaletteKeepsTheMapOfAClosedTab)
{
    ASSERT_TRUE(workbench().maps().newMap());
    ASSERT_TRUE(workbench().maps().newMap());
    Map* one = &windows_.pages[0].document->getMap();
    workbench().maps().closeCurrentTab();
    // The tab that stays is the current one now (the fake book, as the
    // toolkit, makes the page before it current).
    ASSERT_EQ(currentMap(), one);
    EXPECT_EQ(first.maps.back(), one);
    // Closes the last tab. The palettes must be given null, or they would go on pointing at a map
    // that is no longer open.
    workbench().maps().closeCurrentTab();
    EXPECT_EQ(first.maps.back(), nullptr);
    EXPECT_EQ(second.maps.back(), nullptr);

    ASSERT_TRUE(workbench().maps().newMap());
    ASSERT_TRUE(workbench().maps().newMap());
    ASSERT_TRUE(workbench().maps().closeAllMaps());
    EXPECT_EQ(first.maps.back(), nullptr);
}

// A refill rebuilds every page of every palette: each change of the current
// map, and each step that only shows the same map anew, costs exactly one.
TEST_F(PalettesFollowMaps, EachChangeOfTheCurrentMapRefillsThePalettesOnce)
{
    TempDir folder;
    const std::string file = folder.file("sample.otbm");
    std::string error;
    SampleMapOptions options;
    options.spawns = 0;
    ASSERT_TRUE(writeSampleClientMap(file, options, error)) << error;
    OpenMaps& maps = workbench().maps();
    // Looks the page up when called, because opening and closing tabs shifts what a page number
    // refers to.
    const auto pageMap = [&](int page) { return &windows_.pages[std::size_t(page)].document->getMap(); };
    struct Step {
        const char* what;
        std::function<void()> act;
        int refills;
        // The page whose map the palettes show after it; -1: none.
        int shownPage;
    };
    // Each step starts from the tabs the one before left, so the order matters. The file replaces
    // the untouched map on page 0, its second view is page 1 and the second new map page 2;
    // cycling from page 2 wraps to page 0. Moving between pages 0 and 1 costs no refill, as both
    // show the same map. Closing page 0 moves the other view there, again without a refill.
    const Step steps[] = {
        {"a new map, untouched as at start-up", [&] {
             ASSERT_TRUE(maps.newMap());
             currentMap()->clearChanged();
         }, 1, 0},
        {"a file in place of the untouched new map", [&] { ASSERT_TRUE(maps.loadMap(file)); }, 1, 0},
        {"another view of the map", [&] { maps.newMapView(); }, 1, 1},
        {"the tab of the other view", [&] { maps.cycleMapTab(); }, 0, 0},
        {"a second new map", [&] { ASSERT_TRUE(maps.newMap()); }, 1, 2},
        {"the next tab", [&] { maps.cycleMapTab(); }, 1, 0},
        {"the next tab, of the same map", [&] { maps.cycleMapTab(); }, 0, 1},
        {"the next tab, of the second map", [&] { maps.cycleMapTab(); }, 1, 2},
        {"the open file opened again", [&] { ASSERT_TRUE(maps.loadMap(file)); }, 1, 0},
        {"imported creatures", [&] { maps.importMonsterFiles({}); }, 1, 0},
        {"closing one of two views of the map", [&] { maps.closeCurrentTab(); }, 0, 0},
        {"closing the current tab", [&] { maps.closeCurrentTab(); }, 1, 0},
        {"closing the last tab", [&] { maps.closeCurrentTab(); }, 1, -1},
    };
    for (const Step& step : steps) {
        // Emptied before the step, so the size afterwards is the number of refills this step alone
        // caused.
        first.maps.clear();
        second.maps.clear();
        step.act();
        // Worked out after the step has run, since the page may not have existed before it.
        Map* shown = step.shownPage < 0 ? nullptr : pageMap(step.shownPage);
        EXPECT_EQ(first.maps.size(), std::size_t(step.refills)) << step.what;
        EXPECT_EQ(second.maps.size(), std::size_t(step.refills)) << step.what;
        if (step.refills > 0) {
            EXPECT_EQ(first.maps.back(), shown) << step.what;
        }
        // After the last tab is closed there is no current document for currentMap() to
        // dereference.
        if (shown) {
            EXPECT_EQ(currentMap(), shown) << step.what;
        }
    }
    EXPECT_EQ(windows_.pageCount(), 0);
}

TEST_F(PalettesFollowMaps, ImportedCreaturesReachThePalettes)
{
    ASSERT_TRUE(workbench().maps().newMap());
    first.maps.clear();
    // Even an empty list of files ends in one refill with the current map.
    workbench().maps().importMonsterFiles({});
    EXPECT_EQ(first.maps, std::vector<Map*>{currentMap()});
}

TEST_F(PalettesFollowMaps, ANewPaletteShowsTheOpenMapAtOnce)
{
    ASSERT_TRUE(workbench().maps().newMap());
    RecordingPalette made;
    list().setWindowMaker([&](const std::string&) -> PaletteView* { return &made; }, nullptr);
    EXPECT_EQ(list().createPalette(), &made);
    // The new palette gets the current map exactly once, as part of being created.
    EXPECT_EQ(made.maps, std::vector<Map*>{currentMap()});
    // made is a local, so it has to leave the shared list before the test returns; the maker that
    // refers to it is cleared for the same reason.
    list().removePalette(&made);
    list().setWindowMaker(nullptr, nullptr);
}
