// The map properties window's decisions without a window: the client
// releases each map version offers, the size fields, and the checks, order
// and writes of OK.
#include "workbench_with_maps.h"

#include "editing/action_queue.h"
#include "editing/map_document.h"
#include "editing/selection.h"
#include "files/client_release_table.h"
#include "model/item.h"
#include "model/map.h"
#include "model/render_lock.h"
#include "model/tile.h"
#include "shell/core/map_properties_form.h"
#include "shell/core/workbench.h"
#include "support/recording_palette.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// clientEntriesFor reads its releases from this table, so a test has to load it before asking for
// entries. The reporter only takes what the load has to say.
void loadBuiltInReleases()
{
    RecordingReporter quiet;
    ClientReleaseTable::load({}, quiet);
}

TEST(MapPropertiesForm, EachMapVersionOffersItsReleasesAndNeverTheFaultyOrOldOnes)
{
    loadBuiltInReleases();
    const struct {
        const char* entry;
        Names offered;
    } cases[] = {
        {"OTServ 0.5.0", {"7.40", "7.60"}},
        {"OTServ 0.6.0", {"8.00", "8.10", "8.20 - 8.31"}},
        {"OTServ 0.6.1", {"8.40", "8.50", "8.54", "8.60"}},
        {"OTServ 0.7.0 (revscriptsys)", {"8.50", "8.54", "8.60"}},
        {"no version", {}},
    };
    for (const auto& expected : cases) {
        EXPECT_EQ(clientEntriesFor(expected.entry), expected.offered) << expected.entry;
    }
    ASSERT_EQ(mapVersionEntries().size(), 4u);
    for (const std::string& entry : mapVersionEntries()) {
        // An entry's version is also its index, counted from 0, so turning one into the other and
        // back must end at the same number for all four.
        EXPECT_EQ(otbmVersionOfEntry(entry), mapVersionEntryIndex(unsigned(otbmVersionOfEntry(entry))));
    }
    // The indices run from 0 to 3, so a version of 7 has no entry and falls back to the first.
    EXPECT_EQ(mapVersionEntryIndex(7), 0);
}

TEST(MapPropertiesForm, ARefillKeepsTheSelectedReleaseWhenStillOfferedElseTheFirst)
{
    loadBuiltInReleases();
    const Names oldest = clientEntriesFor("OTServ 0.5.0");
    const struct {
        const char* remembered;
        int kept;
    } cases[] = {{"7.60", 1}, {"7.40", 0}, {"8.60", 0}, {"", 0}};
    for (const auto& expected : cases) {
        // The offered list is 7.40, 7.60, so 7.60 is kept at index 1. 8.60 and the empty name are
        // not in it and give index 0, the first entry.
        EXPECT_EQ(keptClientEntry(oldest, expected.remembered), expected.kept) << expected.remembered;
    }
    EXPECT_EQ(keptClientEntry({}, "7.60"), -1);
    // A map stored for the faulty 8.54 finds no entry of its own name.
    EXPECT_EQ(keptClientEntry(clientEntriesFor("OTServ 0.6.1"), "8.54 (bad)"), 0);
}

TEST(MapPropertiesForm, SizeFieldsReadWithinTheirRangeAndAnUntouchedFieldKeepsTheMapsSize)
{
    const struct {
        int field;
        int mapSize;
        int read;
    } cases[] = {
        {10, 2048, 256},    {70000, 2048, 65000}, {4096, 2048, 4096}, {100, 100, 100},
        {256, 100, 256},    {65000, 65000, 65000}, {0, 64, 256},
    };
    // The field is held between 256 and 65000: 10 becomes 256 and 70000 becomes 65000. A field
    // equal to the map's size is left alone even below that range, so 100 over a map of 100 stays
    // 100, while 0 over a map of 64 is raised to 256.
    for (const auto& expected : cases) {
        EXPECT_EQ(readMapSizeField(expected.field, expected.mapSize), expected.read)
            << expected.field << " over " << expected.mapSize;
    }
}

// Each test starts from one unchanged map with an undo step and a selected tile, so that any
// write, lost history or lost selection shows up. Tests edit a copy of the untouched fields and
// pass it to applyMapProperties.
class MapPropertiesOk : public WorkbenchWithMaps {
protected:
    void SetUp() override
    {
        loadBuiltInReleases();
        ASSERT_TRUE(workbench().maps().newMap());
        document_ = workbench().maps().getCurrentDocument();
        Map& map = document_->getMap();
        map.setVersion(MapVersion{2, uint32_t(SAMPLE_RELEASE)});
        // A width below the field's minimum of 256 and a height above it, so that an untouched
        // small size can be told from one that was corrected.
        map.setWidth(100);
        map.setHeight(300);
        itemTypes_.add(ground).group = ItemGroup::Ground;
        Tile* tile = map.getOrCreateTile(10, 10, 7);
        tile->ground = Item::create(ground);
        Selection& selection = document_->getSelection();
        selection.start();
        selection.addTile(tile);
        selection.finish();
        // The selection made above is itself the undo step; without it the checks on the kept
        // history would mean nothing.
        ASSERT_TRUE(document_->getActionQueue().canUndo());
        // Done after the tile and the selection, so that a changed mark seen later comes from the
        // form.
        map.clearChanged();
        description_ = map.getDescription();
    }

    // The fields as the window first shows them.
    MapPropertiesForm untouched() const
    {
        const Map& map = document_->getMap();
        // The values stand in the order of the form's members. The two entries match the version
        // that SetUp gave the map, so they ask for no change.
        return {"OTServ 0.6.1", "8.60", map.getDescription(), map.getHouseFilename(), map.getSpawnFilename(),
                map.getWidth(), map.getHeight()};
    }

    bool historyAndSelectionKept() const
    {
        return document_->getActionQueue().canUndo() && !document_->getSelection().empty();
    }

    static constexpr uint16_t ground = 100;
    // Not owned: the document belongs to its map tab and must not be used once that tab is closed.
    MapDocument* document_ = nullptr;
    std::string description_;
};

TEST_F(MapPropertiesOk, UntouchedFieldsChangeNothingNotEvenASmallMapsSize)
{
    EXPECT_EQ(applyMapProperties(workbench(), *document_, untouched()), MapPropertiesOutcome::Applied);
    const Map& map = document_->getMap();
    EXPECT_EQ(map.getWidth(), 100);
    EXPECT_EQ(map.getHeight(), 300);
    EXPECT_FALSE(map.hasChanged());
    EXPECT_TRUE(frontEnd_->messages.empty());
    EXPECT_TRUE(historyAndSelectionKept());
}

TEST_F(MapPropertiesOk, FieldsAreWrittenByteForByteAndMarkTheMapChanged)
{
    MapPropertiesForm form = untouched();
    // Holds characters of two, three and four bytes in UTF-8, so that a conversion on the way
    // would show.
    form.description = "Caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x97\xba north";
    form.houseFilename = "north-house.xml";
    form.spawnFilename = "north-spawn.xml";
    form.widthField = 10;
    form.mapVersionEntry = "OTServ 0.7.0 (revscriptsys)";
    // Set first so that the test can see it go: file names given by the user no longer follow the
    // map's name.
    document_->getMap().setSideFilesFollowMapName(true);
    RecordingPalette palette;
    workbench().palettes().activatePalette(&palette);
    EXPECT_EQ(applyMapProperties(workbench(), *document_, form), MapPropertiesOutcome::Applied);
    // The palette is a local object, so it has to be taken out again before the test ends.
    workbench().palettes().removePalette(&palette);
    // The palettes show the map anew, once.
    EXPECT_EQ(palette.maps, std::vector<Map*>{&document_->getMap()});
    const Map& map = document_->getMap();
    EXPECT_EQ(map.getDescription(), form.description);
    EXPECT_EQ(map.getHouseFilename(), "north-house.xml");
    EXPECT_EQ(map.getSpawnFilename(), "north-spawn.xml");
    EXPECT_FALSE(map.sideFilesFollowMapName());
    EXPECT_EQ(map.getWidth(), 256);
    EXPECT_EQ(map.getHeight(), 300);
    EXPECT_EQ(map.getVersion(), (MapVersion{3, uint32_t(SAMPLE_RELEASE)}));
    EXPECT_TRUE(map.hasChanged());
    // The same release: no question, and the history stays.
    EXPECT_TRUE(frontEnd_->messages.empty());
    EXPECT_TRUE(historyAndSelectionKept());
}

TEST_F(MapPropertiesOk, WithTwoMapsOpenAReleaseChangeIsRefusedButOtherFieldsApply)
{
    // The new map becomes the current one, while document_ still points to the first, which is the
    // one the form is applied to.
    ASSERT_TRUE(workbench().maps().newMap());
    ASSERT_EQ(workbench().maps().countOpenMaps(), 2);
    MapPropertiesForm form = untouched();
    form.description = "changed";
    form.clientEntry = "8.40";
    EXPECT_EQ(applyMapProperties(workbench(), *document_, form), MapPropertiesOutcome::StayOpen);
    ASSERT_EQ(frontEnd_->messages.size(), 1u);
    EXPECT_EQ(frontEnd_->messages[0].caption, "Error");
    EXPECT_EQ(frontEnd_->messages[0].text, "You can not change editor version with multiple maps open");
    // The refusal comes before the first write, so even the description, which was free to change,
    // is still the old one.
    EXPECT_EQ(document_->getMap().getDescription(), description_);
    EXPECT_TRUE(historyAndSelectionKept());

    form.clientEntry = "8.60";
    EXPECT_EQ(applyMapProperties(workbench(), *document_, form), MapPropertiesOutcome::Applied);
    EXPECT_EQ(document_->getMap().getDescription(), "changed");
    EXPECT_EQ(frontEnd_->messages.size(), 1u);
}

TEST_F(MapPropertiesOk, DecliningTheDowngradeKeepsMapHistoryAndSelection)
{
    MapPropertiesForm form = untouched();
    // The map is at 8.60, so 8.40 is a step back and brings up the question.
    form.clientEntry = "8.40";
    form.description = "changed";
    frontEnd_->messageAnswers = {DIALOG_NO};
    EXPECT_EQ(applyMapProperties(workbench(), *document_, form), MapPropertiesOutcome::StayOpen);
    ASSERT_EQ(frontEnd_->messages.size(), 1u);
    EXPECT_EQ(frontEnd_->messages[0].caption, "Notice");
    EXPECT_EQ(frontEnd_->messages[0].text, "Converting to a previous version may have serious side-effects, are "
                                           "you sure you want to do this?");
    EXPECT_EQ(document_->getMap().getVersion(), (MapVersion{2, uint32_t(SAMPLE_RELEASE)}));
    EXPECT_EQ(document_->getMap().getDescription(), description_);
    EXPECT_TRUE(historyAndSelectionKept());
}

TEST_F(MapPropertiesOk, AFailedSwitchTellsWhyLowersTheLockAndClosesTheMapsWithoutAQuestion)
{
    windows_.addOtherPage("Live log");
    const int lockBefore = renderLockCount();
    MapPropertiesForm form = untouched();
    form.clientEntry = "8.40";
    form.description = "changed";
    // A changed map would normally be asked about when it closes. The mark is set to show that the
    // close after a failed switch asks nothing.
    document_->getMap().setChanged();
    frontEnd_->messageAnswers = {DIALOG_YES};
    // No client folder is set for 8.40 and the folder question is cancelled.
    EXPECT_EQ(applyMapProperties(workbench(), *document_, form), MapPropertiesOutcome::SwitchFailed);
    EXPECT_EQ(renderLockCount(), lockBefore);
    EXPECT_EQ(getLoadedClientReleaseId(), 0);
    // At least two: the question about the older release and the final error. Messages about the
    // failed load may stand between them, so only the last one is looked at.
    ASSERT_GE(frontEnd_->messages.size(), 2u);
    EXPECT_EQ(frontEnd_->messages.back().caption, "Conversion Error");
    EXPECT_EQ(frontEnd_->messages.back().text, "Could not convert map. The map will now be closed.");
    EXPECT_FALSE(document_->getActionQueue().canUndo());
    EXPECT_EQ(document_->getMap().getDescription(), description_);

    const size_t shown = frontEnd_->messages.size();
    // Activated only after the failed switch, so that it records the closing alone: one call, with
    // no map.
    RecordingPalette palette;
    workbench().palettes().activatePalette(&palette);
    closeMapsAfterFailedSwitch(workbench());
    workbench().palettes().removePalette(&palette);
    // No palette keeps showing a map that went.
    EXPECT_EQ(palette.maps, std::vector<Map*>{nullptr});
    EXPECT_EQ(workbench().maps().countOpenMaps(), 0);
    EXPECT_EQ(windows_.pageCount(), 1);
    EXPECT_EQ(frontEnd_->messages.size(), shown);
}

} // namespace
