// Opening OTBM files for reading and writing around the node reader and
// writer, and the quick look at a file's version.
#include "files/iomap_otbm.h"

#include "files/otbm_nodes.h"
#include "model/map.h"
#include "model/node_file.h"
#include "model/settings.h"
#include "model/tile.h"
#include "model/loaded_release.h"
#include "model/reporter.h"

#include <wx/filename.h>

#include <optional>

namespace {

// What of the map outside its tiles is too long for the 16-bit length of its
// field, if anything. The texts of items are checked as the tiles are written.
std::optional<std::string> findOverlongText(const Map& map)
{
    if (map.getDescription().size() > longestOtbmString) {
        return "map description";
    }
    if (map.getSpawnFilename().size() > longestOtbmString) {
        return "spawn file name";
    }
    if (map.getHouseFilename().size() > longestOtbmString) {
        return "house file name";
    }
    for (const auto& [id, town] : map.towns()) {
        if (town->getName().size() > longestOtbmString) {
            return "name of town " + std::to_string(id);
        }
    }
    for (const auto& [key, waypoint] : map.waypoints()) {
        if (waypoint->name.size() > longestOtbmString) {
            return "name of a waypoint";
        }
    }
    return std::nullopt;
}

} // namespace

bool IOMapOTBM::loadMap(Map& map, const wxFileName& fileName, bool showProgress)
{
    if (showProgress) {
        reporter().createLoadBar("Loading OTBM map...");
    }
    DiskNodeFileReadHandle file(fileName.GetFullPath().utf8_string());
    if (!file.isOk()) {
        setError("Couldn't open file for reading\nThe error reported was: %s", file.getErrorMessage().c_str());
        file.close();
        if (showProgress) {
            reporter().destroyLoadBar();
        }
        return false;
    }
    const bool loaded = readMapNodes(map, file, fileName, showProgress);
    if (showProgress) {
        reporter().destroyLoadBar();
    }
    file.close();
    return loaded;
}

bool IOMapOTBM::saveMap(Map& map, const wxFileName& fileName, bool showProgress)
{
    // Side files staged by an earlier call, or by a failed save, are dropped
    // with their temporary files.
    stagedSideFiles_.clear();
    const bool saved = writeReplacements(map, fileName, showProgress);
    stagedSideFiles_.clear();
    return saved;
}

bool IOMapOTBM::writeReplacements(Map& map, const wxFileName& fileName, bool showProgress)
{
    if (const std::optional<std::string> what = findOverlongText(map)) {
        refuseOverlongText(*what);
        return false;
    }
    const std::string target = fileName.GetFullPath().utf8_string();
    ReplacementFile replacement;
    std::string reason;
    if (!replacement.create(target, reason)) {
        setError("Can not open file %s for writing", target.c_str());
        return false;
    }
    DiskNodeFileWriteHandle file(replacement.path());
    if (!file.isOk()) {
        setError("Can not open file %s for writing", target.c_str());
        file.close();
        return false;
    }
    if (showProgress) {
        reporter().createLoadBar("Saving OTBM map...");
    }
    const bool written = writeMapNodes(map, file, fileName, showProgress);
    if (showProgress) {
        reporter().destroyLoadBar();
    }
    // Only the close writes out the last buffered bytes, so only its result
    // tells whether the whole file reached the disk.
    if (!file.close() && written) {
        setError("Could not write the map file %s: %s", target.c_str(), file.getErrorMessage().c_str());
        return false;
    }
    return written && commitReplacements(replacement);
}

void IOMapOTBM::refuseOverlongText(const std::string& what)
{
    setError("The map cannot be saved: the %s is longer than 65535 bytes", what.c_str());
}

bool IOMapOTBM::stageSideFile(const std::string& path, const std::string& bytes)
{
    auto replacement = std::make_unique<ReplacementFile>();
    std::string ignoredReason;
    if (!replacement->create(path, ignoredReason) || !replacement->write(bytes, ignoredReason)) {
        return false;
    }
    stagedSideFiles_.push_back(std::move(replacement));
    return true;
}

// Every target is checked before the first file moves, so that the map and
// its side files are replaced together; the map file moves last.
bool IOMapOTBM::commitReplacements(ReplacementFile& mapFile)
{
    std::vector<ReplacementFile*> files;
    for (const std::unique_ptr<ReplacementFile>& sideFile : stagedSideFiles_) {
        files.push_back(sideFile.get());
    }
    files.push_back(&mapFile);
    std::string reason;
    for (ReplacementFile* file : files) {
        if (!file->canReplaceTarget(reason)) {
            setError("Could not write the file %s: %s", file->target().c_str(), reason.c_str());
            return false;
        }
    }
    for (ReplacementFile* file : files) {
        if (!file->commit(reason)) {
            setError("Could not write the file %s: %s", file->target().c_str(), reason.c_str());
            return false;
        }
    }
    return true;
}

bool mapsHaveHouseFile()
{
    return getLoadedClientReleaseId() > 3 || settings().getBoolean(SettingId::USE_760_HOUSES);
}

MapVersion peekMapVersion(const wxFileName& fileName)
{
    DiskNodeFileReadHandle file(fileName.GetFullPath().utf8_string());
    if (!file.isOk()) {
        return MapVersion();
    }
    FileNode* root = file.getRootNode();
    uint32_t otbmVersion = 0;
    if (!root || !root->skip(1) || !root->getU32(otbmVersion) || otbmVersion > highestKnownOtbmVersion) {
        return MapVersion();
    }
    MapVersion version;
    version.otbmVersion = otbmVersion;
    uint32_t clientReleaseId = 0;
    if (root->skip(2 + 2 + 4) && root->getU32(clientReleaseId)) {
        version.clientReleaseId = clientReleaseId;
    }
    return version;
}
