// Loading and unloading a client release's data on a sample release laid out
// as the editor finds it: the steps behind the load bar, what fails the load
// and what only warns, and the user's creature list.
#include "files/client_data_loading.h"
#include "files/client_release_table.h"
#include "files/release_materials_hook.h"
#include "files/sprite_store.h"
#include "model/creature_type_table.h"
#include "model/item_type_table.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "sample/sample_editor_folder.h"
#include "sample/sample_map.h"
#include "shell/core/workbench.h"
#include "support/file_contents.h"
#include "support/scoped_environment.h"
#include "support/scoped_settings.h"
#include "support/scripted_front_end.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The id that stands for the release in calls such as loadClientRelease. It is not the version
// number, which names the data folder 860.
constexpr int release860 = 20;

// Records what a load asks of the editing layer; materials.xml fails.
class RecordingMaterials : public ReleaseMaterialsHook {
public:
    // Always fails, to show that a load goes on without brushes: the error text set here must come
    // back inside a warning. Only the file name is recorded because the folder in front of it is a
    // temporary one.
    bool loadMaterials(const std::string& fileName, std::string& error, std::vector<std::string>&) override
    {
        calls.push_back("materials " + fs::path(fileName).filename().string());
        error = "no brushes today";
        return false;
    }
    void loadExtensions(const std::string&, std::string&, std::vector<std::string>&) override
    {
        calls.push_back("extensions");
    }
    void finishLoading() override { calls.push_back("finish"); }
    void unload() override { calls.push_back("unload"); }

    // In the order the calls arrive, so a test can compare the whole sequence at once.
    std::vector<std::string> calls;
};

// Gives each test its own editor folder with a sample release, and makes it the working directory.
// The sprite store, item types and creature types live outside the fixture, so TearDown has to
// empty them for the next test.
class ClientDataLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The files have to be in place before the settings and the release table are read.
        ASSERT_TRUE(writeSampleEditorFolder(editor.string(), release860));
        std::string error;
        ASSERT_TRUE(settings().load(error)) << error;
        ClientReleaseTable::load();
    }
    // Runs while the members still exist. That matters because unloading writes the user's
    // creature list, which belongs in the temporary folder.
    void TearDown() override
    {
        // A test's hook is gone by now: the unload must not call it.
        installReleaseMaterialsHook(nullptr);
        unloadClientRelease(sprites());
    }

    static SpriteStore& sprites() { return workbench().spriteStore(); }
    // Clears the results of the previous call first, so error and warnings describe the latest
    // load only.
    bool load(int releaseId, bool force = false)
    {
        error.clear();
        warnings.clear();
        return loadClientRelease(sprites(), releaseId, error, warnings, force);
    }
    fs::path data() const { return editor / "data" / "860"; }
    fs::path userCreatures() const { return editor / "data" / "user" / "data" / "860" / "creatures.xml"; }

    // The order of the members counts: editor is built from temp, and the working directory from
    // editor. They are destroyed in reverse, so the working directory is given back before the
    // temporary folder goes.
    TempDir temp;
    const fs::path editor = temp.path() / "editor";
    ScopedUserFolders userFolders;
    // The comma expression creates the folder and then yields its path, so the folder exists by
    // the time it becomes the working directory.
    ScopedWorkingDirectory workingDirectory{(fs::create_directories(editor), editor)};
    ScopedDefaultSettings defaults;
    ScopedScriptedFrontEnd frontEnd;
    std::string error;
    std::vector<std::string> warnings;
};

} // namespace

// Follows one load from start to end with one file missing, then loads again with and without
// force, and last with an unusable id.
TEST_F(ClientDataLoading, EveryStepRunsUnderItsCaptionAndAFailedItemsXmlOnlyWarns)
{
    fs::remove(data() / "items.xml");
    ASSERT_TRUE(load(release860)) << error;
    EXPECT_EQ(getLoadedClientReleaseId(), release860);
    // The missing items.xml does not cut the list short: the creature, materials and extension
    // steps still run after it.
    EXPECT_EQ(frontEnd->loadBarTexts,
              (std::vector<std::string>{"Loading data files(0%)", "Loading Tibia.dat ... (0%)",
                                        "Loading Tibia.spr ... (10%)", "Loading items.otb ... (20%)",
                                        "Loading items.xml ... (30%)", "Loading creatures.xml ... (45%)",
                                        "Loading user creatures.xml ... (45%)", "Loading materials.xml ... (50%)",
                                        "Loading extensions... (70%)", "Finishing... (70%)"}));
    EXPECT_EQ(frontEnd->loadBarsClosed, 1);
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 can only match at the start, so this checks the beginning of the
    // message and leaves the reason after it open.
    EXPECT_EQ(warnings[0].rfind("Couldn't load items.xml: ", 0), 0u) << warnings[0];
    // The types themselves do not depend on items.xml, so a ground item of the sample map is still
    // known.
    EXPECT_TRUE(itemTypes().typeExists(sampleClientMapItems().ground));
    EXPECT_GT(creatureTypes().size(), 0u);
    EXPECT_NE(sprites().getGameSprite(100), nullptr);

    // Loaded already: nothing is read again, unless forced.
    frontEnd->loadBarsOpened = 0;
    EXPECT_TRUE(load(release860));
    EXPECT_EQ(frontEnd->loadBarsOpened, 0);
    EXPECT_TRUE(load(release860, true));
    EXPECT_EQ(frontEnd->loadBarsOpened, 1);

    // An id no release has fails and keeps the loaded one.
    EXPECT_FALSE(load(2));
    // The id is turned down before the loaded release is touched, which is why the types below
    // still exist.
    EXPECT_EQ(error, "Unsupported client version! (8)");
    EXPECT_EQ(getLoadedClientReleaseId(), release860);
    EXPECT_TRUE(itemTypes().typeExists(sampleClientMapItems().ground));
}

// A forced reload first unloads the release and then fails at items.otb. Whatever the new load had
// read by then must be gone too.
TEST_F(ClientDataLoading, AMissingItemsOtbLeavesNoReleaseAndTheUsersListAlone)
{
    ASSERT_TRUE(load(release860)) << error;
    // Adds a creature that the release does not have, as a mark to look for in the user's list.
    creatureTypes().addMissing("Unknown Beast", false);
    fs::remove(data() / "items.otb");
    EXPECT_FALSE(load(release860, true));
    EXPECT_EQ(error.rfind("Couldn't load items.otb: ", 0), 0u) << error;
    EXPECT_EQ(getLoadedClientReleaseId(), 0);
    EXPECT_FALSE(itemTypes().typeExists(sampleClientMapItems().ground));
    EXPECT_EQ(creatureTypes().size(), 0u);
    // Tibia.dat comes before items.otb in the order of steps, so sprites had already been read
    // when the load failed.
    EXPECT_EQ(sprites().getGameSprite(100), nullptr);
    // A failed load closes its load bar as well.
    EXPECT_EQ(frontEnd->loadBarsOpened, frontEnd->loadBarsClosed);
    // The release that was loaded wrote its list when it went; the failed
    // load, which never read the list, did not overwrite it.
    EXPECT_NE(readFile(userCreatures()).find("Unknown Beast"), std::string::npos);
}

// Three loads in a row: one that writes the list, one that reads it back, and one that meets a
// damaged list. Overwriting the damaged file would lose whatever the user could still rescue from
// it.
TEST_F(ClientDataLoading, UnloadingWritesTheUsersCreatureListButNeverOverABadOne)
{
    ASSERT_TRUE(load(release860)) << error;
    creatureTypes().addMissing("Unknown Beast", false);
    unloadClientRelease(sprites());
    EXPECT_EQ(getLoadedClientReleaseId(), 0);
    EXPECT_EQ(creatureTypes().size(), 0u);
    const std::string written = readFile(userCreatures());
    EXPECT_NE(written.find("Unknown Beast"), std::string::npos);

    // Read back by the next load; a damaged list loads silently and stays.
    ASSERT_TRUE(load(release860)) << error;
    // Found under a lower-case name although it was added as "Unknown Beast".
    EXPECT_NE(creatureTypes().find("unknown beast"), nullptr);
    unloadClientRelease(sprites());
    // Cut off in the middle of a tag, so it cannot be parsed as XML.
    writeFile(userCreatures(), "<creatures><creature");
    ASSERT_TRUE(load(release860)) << error;
    EXPECT_TRUE(warnings.empty());
    unloadClientRelease(sprites());
    // Compared byte for byte: the unload just before must not have written anything here.
    EXPECT_EQ(readFile(userCreatures()), "<creatures><creature");
}

TEST_F(ClientDataLoading, TheEditingLayersStepsRunThroughItsHook)
{
    RecordingMaterials materials;
    installReleaseMaterialsHook(&materials);
    ASSERT_TRUE(load(release860)) << error;
    // Even the first load begins with an unload. The failing materials step holds back neither the
    // extensions nor the finish.
    EXPECT_EQ(materials.calls, (std::vector<std::string>{"unload", "materials materials.xml", "extensions", "finish"}));
    EXPECT_EQ(warnings, std::vector<std::string>{"Couldn't load materials.xml: no brushes today"});
    // Cleared so that the next check sees the calls of the unload alone.
    materials.calls.clear();
    unloadClientRelease(sprites());
    EXPECT_EQ(materials.calls, std::vector<std::string>{"unload"});
    // The hook goes with this test; the fixture's clean-up must not reach it.
    installReleaseMaterialsHook(nullptr);
}

TEST_F(ClientDataLoading, ACancelledClientFolderLeavesNoRelease)
{
    // With the file gone from the client folder, the load has to ask the user for another folder.
    fs::remove(editor / "client" / "Tibia.dat");
    std::vector<std::string> windows;
    // The first function runs before the switch and the second after it, with the outcome. Both
    // must run even when the load fails, or whatever the first one put away would not come back.
    const ReleaseSwitchWindows switching{[&] { windows.push_back("before"); },
                                         [&](bool loaded) { windows.push_back(loaded ? "loaded" : "failed"); }};
    EXPECT_FALSE(loadClientRelease(sprites(), release860, error, warnings, false, switching));
    EXPECT_EQ(error, "Couldn't load relevant data files");
    EXPECT_EQ(getLoadedClientReleaseId(), 0);
    // Asked once only: without a folder the load gives up instead of asking again.
    EXPECT_EQ(frontEnd->directoryQuestions.size(), 1u);
    EXPECT_EQ(windows, (std::vector<std::string>{"before", "failed"}));
}
