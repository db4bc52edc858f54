/*
 * Switches the global tables from one client release to another. loadClientRelease unloads the old
 * release, makes the new id current, checks the client folder and hands over to loadDataFiles,
 * which runs the list from loadSteps in order. The current release id ties these together: loading
 * and unloading both find their folders through it, so it must be set before a load and cleared
 * only at the end of an unload. The userCreaturesRead flag carries one fact from a load to the
 * next unload, namely whether the user's creature list may be written back.
 */
#include "files/client_data_loading.h"

#include "files/client_release_table.h"
#include "files/release_materials_hook.h"
#include "files/sprite_store.h"
#include "model/creature_type_table.h"
#include "model/item_type_table.h"
#include "model/loaded_release.h"
#include "model/program_folders.h"
#include "model/render_lock.h"
#include "model/reporter.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr char userCreatureFile[] = "creatures.xml";

// Whether the user's creature list of the loaded release was read (or the
// user has none yet), so that writing the table back loses nothing.
bool userCreaturesRead = false;

// Fatal ends the load and unloads everything, warning adds a text and goes on, and ignored drops
// the failure without a word.
enum class OnFailure { fatal, warning, ignored };

// One entry of the load: the bar's position and caption, the reader, and what a false answer from
// the reader leads to. The message is put in front of the reader's error text.
struct LoadStep {
    int progress;
    const char* caption;
    OnFailure onFailure;
    const char* message;
    std::function<bool(std::string& error, std::vector<std::string>& warnings)> read;
};

// Runs on every way out of the scope it guards.
class AtExit {
public:
    explicit AtExit(std::function<void()> action) : action_(std::move(action)) {}
    ~AtExit() { action_(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    std::function<void()> action_;
};

bool readUserCreatures(const std::string& fileName)
{
    std::error_code missing;
    // A user without a file counts as read, so the next unload may write one.
    if (!std::filesystem::exists(fileName, missing)) {
        return true;
    }
    std::string error;
    std::vector<std::string> warnings;
    // The texts stay in this function. The caller learns of a failure only through the answer,
    // which ends up in userCreaturesRead.
    return creatureTypes().loadFromXml(fileName, error, warnings, false);
}

// Builds the steps in the order they run. The readers hold copies of the folder names, so they do
// not depend on the release record, but they refer to the sprite store, which must outlive the
// list. The fatal steps stand before the user's creature list, so a fatal failure always finds
// userCreaturesRead false and leaves the user's file alone.
std::vector<LoadStep> loadSteps(SpriteStore& sprites, const ClientRelease& release)
{
    const std::string client = release.getClientPath();
    const std::string data = release.getDataPath();
    const std::string user = release.getLocalDataPath();
    const std::string extensions = getExtensionsDirectory();
    ReleaseMaterialsHook* materials = releaseMaterialsHook();
    return {
        {0, "Loading Tibia.dat ...", OnFailure::fatal, "Couldn't load tibia.dat: ",
         [&sprites, client](std::string& error, std::vector<std::string>& warnings) {
             return sprites.loadDat(error, warnings, client + "Tibia.dat");
         }},
        {10, "Loading Tibia.spr ...", OnFailure::fatal, "Couldn't load tibia.spr: ",
         [&sprites, client](std::string& error, std::vector<std::string>& warnings) {
             return sprites.loadSpr(error, warnings, client + "Tibia.spr");
         }},
        {20, "Loading items.otb ...", OnFailure::fatal, "Couldn't load items.otb: ",
         [data](std::string& error, std::vector<std::string>& warnings) {
             return itemTypes().loadFromOtb(data + "items.otb", ItemTypeTable::OtbReading::ofProcess(), error,
                                            warnings);
         }},
        {30, "Loading items.xml ...", OnFailure::warning, "Couldn't load items.xml: ",
         [data](std::string& error, std::vector<std::string>&) {
             return itemTypes().loadFromXml(data + "items.xml", error);
         }},
        {45, "Loading creatures.xml ...", OnFailure::warning, "Couldn't load creatures.xml: ",
         [data](std::string& error, std::vector<std::string>& warnings) {
             return creatureTypes().loadFromXml(data + "creatures.xml", CreatureTypeTable::installedSpriteLookup(),
                                                error, warnings, true);
         }},
        {45, "Loading user creatures.xml ...", OnFailure::ignored, "",
         [user](std::string&, std::vector<std::string>&) {
             // The outcome goes into the flag instead of the return value: a list that fails to
             // load does not stop the release, it only keeps the next unload from writing over it.
             userCreaturesRead = readUserCreatures(user + userCreatureFile);
             return true;
         }},
        {50, "Loading materials.xml ...", OnFailure::warning, "Couldn't load materials.xml: ",
         [materials, data](std::string& error, std::vector<std::string>& warnings) {
             // Without an installed hook the step counts as done, so no warning appears.
             return !materials || materials->loadMaterials(data + "materials.xml", error, warnings);
         }},
        {70, "Loading extensions...", OnFailure::ignored, "",
         [materials, extensions](std::string& error, std::vector<std::string>& warnings) {
             if (materials) {
                 materials->loadExtensions(extensions, error, warnings);
             }
             return true;
         }},
        {70, "Finishing...", OnFailure::ignored, "",
         [materials](std::string&, std::vector<std::string>&) {
             // Runs after both materials and extensions have been read, even when one of them
             // failed.
             if (materials) {
                 materials->finishLoading();
             }
             return true;
         }},
    };
}

} // namespace

bool loadClientRelease(SpriteStore& sprites, int releaseId, std::string& error, std::vector<std::string>& warnings,
                       bool force, const ReleaseSwitchWindows& windows)
{
    ClientRelease* release = ClientReleaseTable::findById(releaseId);
    if (!release) {
        error = "Unsupported client version! (8)";
        return false;
    }
    if (releaseId == getLoadedClientReleaseId() && !force) {
        return true;
    }
    // The map views draw nothing while the tables are half filled.
    const RenderLockGuard noDrawing;
    if (windows.beforeSwitch) {
        windows.beforeSwitch();
    }
    bool loaded = false;
    // Declared after the lock and after loaded, so it is destroyed before them: afterSwitch runs
    // while drawing is still held and reads the final value of loaded. It must also follow
    // beforeSwitch, so that the two calls come as a pair.
    const AtExit rebuildWindows([&] {
        if (windows.afterSwitch) {
            windows.afterSwitch(loaded);
        }
    });
    // Needs the old id to be current still, as the user's creature list is saved into the old
    // release's folder. With force and the same id, the list is thus saved first and then read
    // again.
    unloadClientRelease(sprites);
    // Has to follow the unload, which sets the id to 0, and precede loadDataFiles, which finds its
    // release by this id.
    setLoadedClientReleaseId(releaseId);
    if (!findClientReleaseFiles(releaseId, error)) {
        setLoadedClientReleaseId(0);
        return false;
    }
    loaded = loadDataFiles(sprites, error, warnings);
    if (!loaded) {
        setLoadedClientReleaseId(0);
    }
    return loaded;
}

bool findClientReleaseFiles(int releaseId, std::string& error)
{
    ClientRelease* release = ClientReleaseTable::findById(releaseId);
    if (!release) {
        error = "Unsupported client version! (8)";
        return false;
    }
    // The user is asked only when the present folder fails the check.
    if (!release->hasValidClientFiles() && !release->askClientPath()) {
        error = "Couldn't load relevant data files";
        return false;
    }
    return true;
}

bool loadDataFiles(SpriteStore& sprites, std::string& error, std::vector<std::string>& warnings)
{
    const ClientRelease* release = getLoadedClientRelease();
    if (!release) {
        error = "Unsupported client version! (8)";
        return false;
    }
    // Cleared before the first step, so a load that stops early cannot leave the answer of an
    // earlier one.
    userCreaturesRead = false;
    reporter().createLoadBar("Loading data files");
    for (const LoadStep& step : loadSteps(sprites, *release)) {
        reporter().setLoadDone(step.progress, step.caption);
        if (step.read(error, warnings)) {
            continue;
        }
        if (step.onFailure == OnFailure::fatal) {
            error = step.message + error;
            reporter().destroyLoadBar();
            unloadClientRelease(sprites);
            return false;
        }
        if (step.onFailure == OnFailure::warning) {
            warnings.push_back(step.message + error);
        }
    }
    reporter().destroyLoadBar();
    return true;
}

void unloadClientRelease(SpriteStore& sprites)
{
    // loadClientRelease already holds such a guard when it calls this, so guards must be able to
    // nest.
    const RenderLockGuard noDrawing;
    sprites.clear();
    if (ReleaseMaterialsHook* materials = releaseMaterialsHook()) {
        materials->unload();
    }
    // With no release current there is no user folder to save into. Only the sprites and
    // materials, emptied above, are cleared in that case.
    if (getLoadedClientReleaseId() == 0) {
        return;
    }
    itemTypes().clear();
    const ClientRelease* release = getLoadedClientRelease();
    if (release && userCreaturesRead) {
        const std::string fileName = release->getLocalDataPath() + userCreatureFile;
        // Must come before the creature table is cleared, or an empty list would be written. A
        // failed save is reported and the unload goes on.
        if (!creatureTypes().saveToXml(fileName)) {
            reporter().popupDialog("Warning", "Could not save the user's creature list to " + fileName + ".",
                                   DIALOG_STYLE_OK);
        }
    }
    userCreaturesRead = false;
    creatureTypes().clear();
    // Comes last because the release and its user folder are looked up through this id.
    setLoadedClientReleaseId(0);
}
