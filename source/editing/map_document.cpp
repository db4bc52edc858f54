/*
 * Creates or opens a map and brings the loaded client release in line with it. Opening reads the
 * version from the file first, switches the release if it differs, which closes the open maps, and
 * only then loads the map. A new map takes its release from the settings instead. A file that
 * cannot be opened leaves loaded_ false, while maps that stay open make either path throw. Later
 * edits reach the action queue through addAction.
 */
#include "editing/map_document.h"

#include "editing/map_document_host.h"
#include "files/iomap_otbm.h"
#include "files/map_conversion.h"
#include "files/map_open_file.h"
#include "model/path_text.h"
#include "model/reporter.h"
#include "model/settings.h"

#include <wx/filename.h>

#include <stdexcept>

namespace {

constexpr int badOtbRelease = 16;
constexpr int repairedOtbRelease = 17;
constexpr int newMapSize = 2048;
constexpr const char* otherMapsStayOpen = "All maps of different versions were not closed.";

// The OTBM version new maps of a release are written in.
uint32_t otbmVersionOfRelease(int releaseId)
{
    // Release 6 gives 0, release 7 gives 1, and release 12 gives 2, as does any number outside
    // both ranges.
    if (releaseId >= 1 && releaseId <= 6) {
        return 0;
    }
    if (releaseId >= 7 && releaseId <= 11) {
        return 1;
    }
    return 2;
}

void showError(const std::string& error)
{
    reporter().popupDialog("Error", error, DIALOG_STYLE_OK);
}

} // namespace

// A failed open does not throw by itself, so the caller has to look at the loaded state
// afterwards.
MapDocument::MapDocument(CopyBuffer& copyBuffer, const wxFileName& fileName)
    : actionQueue_(std::make_unique<ActionQueue>(*this)), copyBuffer_(copyBuffer), selection_(*this)
{
    open(fileName);
}

MapDocument::MapDocument(CopyBuffer& copyBuffer)
    : actionQueue_(std::make_unique<ActionQueue>(*this)), copyBuffer_(copyBuffer), selection_(*this)
{
    createNew();
}

// Rendering stays locked while the selection and the action queue are taken down, so nothing is
// drawn from a half-dismantled document. The selection is cleared while the queue still exists.
MapDocument::~MapDocument()
{
    MapDocumentHost& host = mapDocumentHost();
    host.lockRendering();
    selection_.deselectAll();
    actionQueue_.reset();
    host.unlockRendering();
}

void MapDocument::addAction(std::unique_ptr<Action> action, int delaySeconds)
{
    // The kind is read here because the next line gives the action away.
    std::unique_ptr<BatchAction> batch = actionQueue_->createBatch(action->getKind());
    batch->addAndCommitAction(std::move(action));
    actionQueue_->addBatch(std::move(batch), delaySeconds);
    reporter().postUpdateMenus();
}

void MapDocument::open(const wxFileName& fileName)
{
    std::string reason;
    const MapVersion version = peekMapVersion(fileName, reason);
    // Release 0 means that no version could be read from the file.
    if (version.clientReleaseId == 0) {
        // The reason tells a damaged file from one that is missing or unreadable.
        showError("Could not open file \"" + pathFromWxString(fileName.GetFullPath()) + "\"." + (reason.empty() ? "" : "\n" + reason));
        loaded_ = false;
        return;
    }
    const int releaseId = int(version.clientReleaseId);
    // Read before the switch, which replaces the loaded release; a failed map load needs it to go
    // back.
    const int previousRelease = mapDocumentHost().loadedClientReleaseId();
    if (!switchClientRelease(releaseId)) {
        loaded_ = false;
        return;
    }
    loaded_ = openMapFile(map_, pathFromWxString(fileName.GetFullPath()), true);
    if (!loaded_) {
        restoreClientRelease(previousRelease);
        return;
    }
    // Only the release number changes, from 16 to 17, and the OTBM version is kept. Declining or a
    // failed conversion still leaves the map open, since loaded_ is already true.
    if (releaseId == badOtbRelease &&
        reporter().popupDialog("Incorrect OTB",
                                "This map has been saved with an incorrect OTB version, do you want to "
                                "convert it to the newd OTB version?\n\nIf you are not sure, click Yes.",
                                DIALOG_STYLE_YES_NO) == DIALOG_YES) {
        std::string error;
        if (!convertMapVersion(map_, MapVersion{version.otbmVersion, repairedOtbRelease}, true, error)) {
            reporter().popupDialog("Error", error, DIALOG_STYLE_OK);
        }
    }
}

void MapDocument::createNew()
{
    static int untitledMaps = 0;
    const int releaseId = settings().getInteger(SettingId::DEFAULT_CLIENT_VERSION);
    if (mapDocumentHost().loadedClientReleaseId() != releaseId) {
        if (!mapDocumentHost().closeAllMaps()) {
            throw std::runtime_error(otherMapsStayOpen);
        }
        if (!loadClientRelease(releaseId)) {
            throw std::runtime_error("Couldn't load client version");
        }
    }
    // Asked again because the release may have been loaded just above.
    const int loadedRelease = mapDocumentHost().loadedClientReleaseId();
    // An empty map takes any version its release can hold.
    std::string ignored;
    convertMapVersion(map_, MapVersion{otbmVersionOfRelease(loadedRelease), uint32_t(loadedRelease)}, false, ignored);
    // The counter is shared by all documents and rises only once the release is in place, so a
    // failed attempt uses up no number. The first map is "Untitled-1.otbm", with side files named
    // to match.
    const std::string untitled = "Untitled-" + std::to_string(++untitledMaps);
    map_.setWidth(newMapSize);
    map_.setHeight(newMapSize);
    map_.setName(untitled + ".otbm");
    map_.setSpawnFilename(untitled + "-spawn.xml");
    map_.setHouseFilename(untitled + "-house.xml");
    map_.setSideFilesFollowMapName(true);
    map_.setDescription("No map description available.");
    map_.setChanged();
}

// Returns false when the release is unknown, its files are not found or it fails to load, and
// throws when the other maps stay open.
bool MapDocument::switchClientRelease(int releaseId)
{
    MapDocumentHost& host = mapDocumentHost();
    if (host.loadedClientReleaseId() == releaseId) {
        return true;
    }
    // Checked before any map is closed, so an unknown release changes nothing.
    if (!host.isKnownClientRelease(releaseId)) {
        showError("Unsupported client version! (8)");
        return false;
    }
    // The client files are looked for before the maps are closed, so a client
    // that cannot be found leaves every open map as it was.
    std::string error;
    if (!host.findClientFiles(releaseId, error)) {
        showError(error);
        return false;
    }
    const int previousRelease = host.loadedClientReleaseId();
    if (!host.closeAllMaps()) {
        throw std::runtime_error(otherMapsStayOpen);
    }
    // The maps are already closed at this point, so a failure can bring back the earlier release
    // but not the maps.
    if (!loadClientRelease(releaseId)) {
        restoreClientRelease(previousRelease);
        return false;
    }
    return true;
}

bool MapDocument::loadClientRelease(int releaseId)
{
    std::string error;
    std::vector<std::string> warnings;
    const bool loaded = mapDocumentHost().loadClientRelease(releaseId, error, warnings, false);
    showError(error);
    reporter().showListDialog("Warnings", warnings);
    return loaded;
}

void MapDocument::restoreClientRelease(int releaseId)
{
    // A release of 0 means none was loaded before, so there is nothing to return to. A release
    // that is still loaded is not loaded twice.
    if (releaseId != 0 && mapDocumentHost().loadedClientReleaseId() != releaseId) {
        loadClientRelease(releaseId);
    }
}
