// Map documents: new maps, opening files with and without a release switch,
// the failures of opening, and destruction.
#include "editing_fixture.h"

#include "files/iomap_otbm.h"
#include "model/item_type_table.h"
#include "model/settings.h"
#include "sample/sample_map.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <fstream>
#include <stdexcept>

namespace {

class MapDocumentTest : public testing::Test {
protected:
    // A sample map of the sample client's item types (which stay loaded),
    // saved for the release.
    std::string writeMap(const std::string& name, uint32_t releaseId)
    {
        const std::string path = folder.file(name);
        std::string error;
        // EXPECT rather than ASSERT, since an ASSERT returns without a value and does not compile
        // in a function that returns a string.
        EXPECT_TRUE(writeSampleClientMap(path, SampleMapOptions(), error)) << error;
        // The file just written is already one of release 20. For another release a second map is
        // saved over it at the same path, using the item types the first write loaded.
        if (releaseId != 20) {
            Map map;
            SampleMapOptions options;
            options.items = sampleClientMapItems();
            buildSampleMap(map, options);
            map.setVersion(MapVersion{2, releaseId});
            // A map file names the release of the items.otb it was saved with.
            const uint32_t loadedRelease = itemTypes().minorVersion;
            itemTypes().minorVersion = releaseId;
            IOMapOTBM io(map.getVersion());
            EXPECT_TRUE(io.saveMap(map, wxFileName(wxString::FromUTF8(path)), false)) << io.getError();
            // Put back at once, because the item type table outlives this call: the open that
            // follows has to meet the types as they were loaded, not the release borrowed for the
            // file. The EXPECT above does not return on failure, so this line is reached either
            // way.
            itemTypes().minorVersion = loadedRelease;
        }
        return path;
    }

    // Opening can fail in two ways, and the tests tell them apart: the document comes back with
    // isLoaded() false, or the constructor throws std::runtime_error when the other maps are not
    // closed.
    std::unique_ptr<MapDocument> open(const std::string& path)
    {
        return std::make_unique<MapDocument>(copyBuffer, wxFileName(wxString::FromUTF8(path)));
    }

    ScopedDefaultSettings defaultSettings;
    ScopedScriptedFrontEnd frontEnd;
    ScopedItemTypes itemTypeTable;
    ScopedDocumentHost host;
    // Each document is built with this buffer. The documents are locals of the tests, so they are
    // destroyed before it.
    CopyBuffer copyBuffer;
    TempDir folder;
};

TEST_F(MapDocumentTest, NewMapsAreNumberedOnEvenWithClosesBetween)
{
    auto first = std::make_unique<MapDocument>(copyBuffer);
    const std::string name = first->getMap().getName();
    ASSERT_EQ(name.rfind("Untitled-", 0), 0u);
    // "Untitled-" is 9 characters long and stoi stops at the first character that is no digit, so
    // "Untitled-4.otbm" gives 4. The number is read rather than assumed, as maps made earlier in
    // the same process may have moved the count on.
    const int number = std::stoi(name.substr(9));
    first.reset();
    auto second = std::make_unique<MapDocument>(copyBuffer);
    second.reset();
    MapDocument third(copyBuffer);
    // The second map took number + 1 and closing it did not hand that number back, so the third
    // has number + 2.
    const std::string untitled = "Untitled-" + std::to_string(number + 2);
    EXPECT_EQ(third.getMap().getName(), untitled + ".otbm");
    EXPECT_EQ(third.getMap().getSpawnFilename(), untitled + "-spawn.xml");
    EXPECT_EQ(third.getMap().getHouseFilename(), untitled + "-house.xml");
    EXPECT_TRUE(third.getMap().sideFilesFollowMapName());
    EXPECT_EQ(third.getMap().getDescription(), "No map description available.");
    EXPECT_EQ(third.getMap().getWidth(), 2048);
    EXPECT_EQ(third.getMap().getHeight(), 2048);
    EXPECT_TRUE(third.getMap().hasChanged());
    // The name alone does not make a file: the map has never been saved, and it counts as changed
    // from the start.
    EXPECT_FALSE(third.getMap().hasFile());
    // The release was loaded already: nothing was closed or loaded.
    EXPECT_EQ(host->closeAllMapsCalls, 0);
    EXPECT_TRUE(host->releaseLoads.empty());
}

TEST_F(MapDocumentTest, NewMapTakesTheOtbmVersionOfTheDefaultRelease)
{
    const struct {
        int release;
        uint32_t otbmVersion;
    } cases[] = {{20, 2}, {12, 2}, {7, 1}, {11, 1}, {3, 0}, {1, 0}};
    for (const auto& test : cases) {
        // 0 is none of the releases in the table, so each round has to load its default release,
        // and the last entry of releaseLoads belongs to this round.
        host->loadedRelease = 0;
        settings().setInteger(SettingId::DEFAULT_CLIENT_VERSION, test.release);
        MapDocument document(copyBuffer);
        EXPECT_EQ(host->releaseLoads.back(), test.release);
        EXPECT_EQ(document.getMap().getVersion(), (MapVersion{test.otbmVersion, uint32_t(test.release)}))
            << test.release;
    }
    EXPECT_TRUE(frontEnd->messages.empty());
}

TEST_F(MapDocumentTest, NewMapFailures)
{
    // A loaded release other than the default one forces a switch, and a switch first asks for all
    // open maps to be closed.
    host->loadedRelease = 15;
    host->closeAllMapsAnswer = false;
    try {
        MapDocument document(copyBuffer);
        FAIL() << "a map of the old release stayed open";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "All maps of different versions were not closed.");
    }
    // The refusal comes before any load, so the release of the maps that stay open is left in
    // place.
    EXPECT_TRUE(host->releaseLoads.empty());

    host->closeAllMapsAnswer = true;
    // From here closing is agreed to and the load itself fails. The exception carries only a
    // general text, while the reason reaches the user as a message.
    host->failingReleases[20] = "Couldn't load tibia.dat: no such file";
    host->loadWarnings = {"a warning"};
    try {
        MapDocument document(copyBuffer);
        FAIL() << "the release did not load";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Couldn't load client version");
    }
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Error");
    EXPECT_EQ(frontEnd->messages[0].text, "Couldn't load tibia.dat: no such file");
    // Warnings gathered by a load are shown even when that load failed.
    ASSERT_EQ(frontEnd->lists.size(), 1u);
    EXPECT_EQ(frontEnd->lists[0].title, "Warnings");
}

TEST_F(MapDocumentTest, AnUnreadableFileShowsOneErrorAndChangesNothing)
{
    const std::string path = folder.file("not a map.otbm");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the document opens it.
    std::ofstream(path) << "plain text";
    // The loaded release differs from the default, so that a switch begun by mistake would show up
    // in the host's counters below.
    host->loadedRelease = 15;
    auto document = open(path);
    EXPECT_FALSE(document->isLoaded());
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Error");
    EXPECT_EQ(frontEnd->messages[0].text, "Could not open file \"" + path +
                                              "\".\nCouldn't open file for reading\nThe error reported was: Node "
                                              "file syntax error");
    EXPECT_EQ(host->closeAllMapsCalls, 0);
    EXPECT_TRUE(host->releaseLoads.empty());
    EXPECT_EQ(host->loadedRelease, 15);
}

TEST_F(MapDocumentTest, ADamagedMapSaysWhyItCannotBeOpened)
{
    // A node file: its zero identifier, then the root node from its type byte.
    const auto nodeFile = [](const std::string& root) { return std::string(4, '\0') + "\xFE" + root + "\xFF"; };
    // The length is given because the text holds zero bytes: built from the bare literal, the
    // string would end after its first byte. The last case uses these bytes twice, as the OTBM
    // version and again after the size, where the header then ends short of the release.
    const std::string version2 = std::string("\x02\0\0\0", 4);
    const std::string size = std::string("\x10\0\x10\0", 4);
    const struct {
        const char* what;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"no root node", std::string(4, '\0'), "Couldn't open file for reading\nThe error reported was: Node file syntax error"},
        {"a root cut before the version", nodeFile(std::string(1, '\0')),
         "The map file is damaged: its header ends before the OTBM version"},
        {"an OTBM version above 3", nodeFile(std::string("\0\x04\0\0\0", 5)),
         "Unsupported OTBM version, could not load map"},
        {"a root cut before the release", nodeFile(std::string(1, '\0') + version2 + size + version2),
         "The map file is damaged: its header ends before the items.otb version"},
    };
    for (const auto& damaged : cases) {
        // Cleared for each case, so that the count of one below means one message for this file
        // and not one for all files so far.
        frontEnd->messages.clear();
        const std::string path = folder.file("damaged.otbm");
        // The path is the same for each case: trunc drops the bytes of the case before, and binary
        // keeps the control bytes from being translated.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged.bytes;
        EXPECT_FALSE(open(path)->isLoaded()) << damaged.what;
        ASSERT_EQ(frontEnd->messages.size(), 1u) << damaged.what;
        EXPECT_EQ(frontEnd->messages[0].text, "Could not open file \"" + path + "\".\n" + damaged.reason)
            << damaged.what;
    }
    frontEnd->messages.clear();
    EXPECT_FALSE(open(folder.file("missing.otbm"))->isLoaded());
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].text, "Could not open file \"" + folder.file("missing.otbm") +
                                              "\".\nCouldn't open file for reading\nThe error reported was: Could "
                                              "not open file");
}

TEST_F(MapDocumentTest, AReleaseWhoseClientCannotBeFoundClosesNoMap)
{
    const std::string path = writeMap("old.otbm", 3);
    // This failure is known before a load is tried, unlike one listed in failingReleases, which
    // shows up only after the load has been counted in releaseLoads.
    host->releasesWithoutClient[3] = "Couldn't load relevant data files";
    auto document = open(path);
    EXPECT_FALSE(document->isLoaded());
    // Nothing was asked about the open maps, nothing was loaded or unloaded.
    EXPECT_EQ(host->closeAllMapsCalls, 0);
    EXPECT_TRUE(host->releaseLoads.empty());
    EXPECT_EQ(host->loadedRelease, 20);
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Error");
    EXPECT_EQ(frontEnd->messages[0].text, "Couldn't load relevant data files");
}

TEST_F(MapDocumentTest, OpeningAMapOfTheLoadedRelease)
{
    const std::string path = writeMap("sample.otbm", 20);
    auto document = open(path);
    ASSERT_TRUE(document->isLoaded()) << document->getMap().getError();
    EXPECT_GT(document->getMap().getTileCount(), 0u);
    EXPECT_EQ(document->getMap().getName(), "sample.otbm");
    // Reading the tiles in goes through the map as well, but must not leave it marked as edited.
    EXPECT_FALSE(document->getMap().hasChanged());
    EXPECT_EQ(host->closeAllMapsCalls, 0);
    EXPECT_TRUE(host->releaseLoads.empty());
    EXPECT_TRUE(frontEnd->messages.empty());
    EXPECT_TRUE(frontEnd->lists.empty());
}

TEST_F(MapDocumentTest, OpeningAMapOfAnotherReleaseSwitchesIt)
{
    const std::string path = writeMap("sample.otbm", 20);
    host->loadedRelease = 15;
    auto document = open(path);
    ASSERT_TRUE(document->isLoaded()) << document->getMap().getError();
    EXPECT_EQ(host->closeAllMapsCalls, 1);
    // A switch that works loads the new release once and never goes back to 15.
    EXPECT_EQ(host->releaseLoads, std::vector<int>{20});
    EXPECT_TRUE(frontEnd->messages.empty());
}

TEST_F(MapDocumentTest, AFailedOpenLeavesTheLoadedReleaseAsItWas)
{
    const std::string path = writeMap("sample.otbm", 20);
    host->loadedRelease = 15;

    // An unknown release: found out before anything is closed.
    host->knownReleases.erase(20);
    // The three opens share one host and one front end, so the counts below add up: one message
    // after this open, two after the next, and two release loads that the last one leaves at two.
    EXPECT_FALSE(open(path)->isLoaded());
    EXPECT_EQ(host->closeAllMapsCalls, 0);
    EXPECT_TRUE(host->releaseLoads.empty());
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].text, "Unsupported client version! (8)");

    // A release that fails to load: the one before is loaded again.
    host->knownReleases.insert(20);
    host->failingReleases[20] = "Couldn't load items.otb: damaged";
    EXPECT_FALSE(open(path)->isLoaded());
    // 20 is the attempt that failed and 15 the way back. Without the second load no release would
    // be properly loaded for the rest of the program.
    EXPECT_EQ(host->releaseLoads, (std::vector<int>{20, 15}));
    EXPECT_EQ(host->loadedRelease, 15);
    ASSERT_EQ(frontEnd->messages.size(), 2u);
    EXPECT_EQ(frontEnd->messages[1].text, "Couldn't load items.otb: damaged");

    // The other maps stay open when the user says so, and nothing loads.
    host->closeAllMapsAnswer = false;
    // Refusing to close the maps is answered by an exception, not by a document that is not
    // loaded.
    EXPECT_THROW(open(path), std::runtime_error);
    EXPECT_EQ(host->releaseLoads.size(), 2u);
}

TEST_F(MapDocumentTest, AMapThatCannotBeReadAfterASwitchRestoresTheRelease)
{
    const std::string path = writeMap("sample.otbm", 20);
    // The map's items.otb is newer than the loaded one, and the user does not
    // go on.
    itemTypes().majorVersion = 1;
    host->loadedRelease = 15;
    auto document = open(path);
    EXPECT_FALSE(document->isLoaded());
    EXPECT_FALSE(document->getMap().getError().empty());
    // The release is switched before the map is read, so this failure comes after 20 has loaded,
    // and 15 has to be loaded a second time.
    EXPECT_EQ(host->releaseLoads, (std::vector<int>{20, 15}));
    EXPECT_EQ(host->loadedRelease, 15);
}

TEST_F(MapDocumentTest, AMapOfTheBadOtbReleaseIsConvertedOnYes)
{
    const std::string path = writeMap("bad otb.otbm", 16);
    // The map's release is the loaded one, so no switch gets in the way and the question about the
    // item types is the only message.
    host->loadedRelease = 16;
    // No answer is queued for this open. An unanswered question does not count as yes, so the map
    // opens with release 16 kept.
    auto kept = open(path);
    ASSERT_TRUE(kept->isLoaded()) << kept->getMap().getError();
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Incorrect OTB");
    EXPECT_EQ(kept->getMap().getVersion().clientReleaseId, 16u);

    // The queued answer is used up by the question of the next open. Only the release changes,
    // from 16 to 17; the OTBM version stays 2.
    frontEnd->messageAnswers.push_back(DIALOG_YES);
    auto converted = open(path);
    ASSERT_TRUE(converted->isLoaded());
    EXPECT_EQ(converted->getMap().getVersion(), (MapVersion{2, 17}));
}

TEST_F(MapDocumentTest, DestroyingADocumentWithHistoryAndSelectionFreesEverything)
{
    // The item types have to be there before the grass items are created from them.
    installSampleMapItemTypes();
    auto document = std::make_unique<MapDocument>(copyBuffer);
    Map& map = document->getMap();
    Selection& selection = document->getSelection();
    for (int x = 0; x < 4; ++x) {
        // Put straight on the map, past the history, so the copies held by the history come from
        // the selection steps alone.
        map.getOrCreateTile(x, 0, 7)->addItem(Item::create(SampleMapItem::grass));
    }
    selection.start();
    for (int x = 0; x < 4; ++x) {
        selection.addTile(map.getTileAt(x, 0, 7));
    }
    selection.finish();
    // A step left open holds copies of its own.
    selection.start();
    selection.removeTile(map.getTileAt(0, 0, 7));
    // A removal in a step still open has not taken effect: the tile counts as selected, and the
    // size stays 4.
    EXPECT_EQ(selection.size(), 4u);
    // The step is never finished, so the document has to take it down along with the finished one.
    // The references to the map and the selection above are dead after this.
    document.reset();
    EXPECT_EQ(host->renderLock, 0);
}

} // namespace
