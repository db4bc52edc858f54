// Opening OTBM files for reading and writing around the node reader and
// writer, and the quick look at a file's version.
#include "files/iomap_otbm.h"

#include "files/otbm_nodes.h"
#include "files/replacement_set.h"
#include "model/map.h"
#include "model/node_file.h"
#include "model/path_text.h"
#include "model/settings.h"
#include "model/tile.h"
#include "model/xml_helpers.h"
#include "model/loaded_release.h"
#include "model/reporter.h"

#include <wx/filename.h>

#include <cstdio>
#include <optional>

namespace {

// What of the map outside its tiles is too long for the 16-bit length of its
// field, if anything. The texts of items are checked as the tiles are written.
std::optional<std::string> findOverlongText(const Map& map)
{
    // Each answer is a phrase without an article, because refuseOverlongText puts it after "the",
    // as in "the name of town 3 is longer than 65535 bytes". A text of exactly longestOtbmString
    // bytes still passes.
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

std::string unopenableMapFile(const FileHandle& file)
{
    return "Couldn't open file for reading\nThe error reported was: " + file.getErrorMessage();
}

} // namespace

bool IOMapOTBM::loadMap(Map& map, const wxFileName& fileName, bool showProgress)
{
    // The bar is made before the file is opened, so the early return below has to destroy it as
    // well.
    if (showProgress) {
        context().frontEnd.createLoadBar("Loading OTBM map...");
    }
    DiskNodeFileReadHandle file(pathFromWxString(fileName.GetFullPath()));
    if (!file.isOk()) {
        setError("%s", unopenableMapFile(file).c_str());
        file.close();
        if (showProgress) {
            context().frontEnd.destroyLoadBar();
        }
        return false;
    }
    const bool loaded = readMapNodes(map, file, fileName, showProgress);
    if (showProgress) {
        context().frontEnd.destroyLoadBar();
    }
    file.close();
    return loaded;
}

bool IOMapOTBM::saveMap(Map& map, const wxFileName& fileName, bool showProgress)
{
    if (!stageMap(map, fileName, showProgress)) {
        return false;
    }
    // Keeps the new files owned here until the replacement is over.
    const StagedMapFiles files = takeStagedFiles();
    ReplacementSet replacement;
    // A file that this save did not write is a null pointer, as the house file is for releases
    // that keep none.
    for (ReplacementFile* file : {files.spawn.get(), files.house.get(), files.map.get()}) {
        if (file) {
            replacement.add(*file);
        }
    }
    std::string reason;
    // Nothing is replaced unless prepare succeeded; whichever step fails leaves its text in
    // reason.
    if (!replacement.prepare(reason) || !replacement.replace(reason, [] {})) {
        setError("%s", reason.c_str());
        return false;
    }
    // The old files were only held for a failure; earlier backups stay.
    for (const std::string& backup : replacement.backups()) {
        if (!backup.empty()) {
            std::remove(backup.c_str());
        }
    }
    return true;
}

bool IOMapOTBM::stageMap(Map& map, const wxFileName& fileName, bool showProgress)
{
    // Clears what an earlier call left, so that takeStagedFiles and couldNotOpenTarget speak only
    // of this save.
    staged_ = StagedMapFiles();
    couldNotOpenTarget_ = false;
    if (writeMapFile(map, fileName, showProgress)) {
        return true;
    }
    // The temporary files of what was written go with their owners.
    staged_ = StagedMapFiles();
    return false;
}

// Checks the texts before any file is made, then writes the nodes to a temporary file, closes it
// and finishes it. The side files are staged from within writeMapNodes. On failure stageMap drops
// whatever was staged by then.
bool IOMapOTBM::writeMapFile(Map& map, const wxFileName& fileName, bool showProgress)
{
    if (const std::optional<std::string> what = findOverlongText(map)) {
        refuseOverlongText(*what);
        return false;
    }
    const std::string target = pathFromWxString(fileName.GetFullPath());
    staged_.map = std::make_unique<ReplacementFile>();
    std::string reason;
    if (!staged_.map->create(target, reason)) {
        couldNotOpenTarget_ = true;
        setError("Can not open file %s for writing: %s", target.c_str(), reason.c_str());
        return false;
    }
    // The writer opens the temporary path, never the target, so a failure from here on leaves the
    // old map untouched.
    DiskNodeFileWriteHandle file(staged_.map->path());
    if (!file.isOk()) {
        // Set for this failure and the one above, but not for later write errors, so a caller can
        // tell the two kinds apart.
        couldNotOpenTarget_ = true;
        setError("Can not open file %s for writing", target.c_str());
        file.close();
        return false;
    }
    if (showProgress) {
        context().frontEnd.createLoadBar("Saving OTBM map...");
    }
    const bool written = writeMapNodes(map, file, fileName, showProgress);
    if (showProgress) {
        context().frontEnd.destroyLoadBar();
    }
    // Only the close writes out the last buffered bytes, so only its result
    // tells whether the whole file reached the disk.
    if (!file.close() && written) {
        setError("Could not write the map file %s: %s", target.c_str(), file.getErrorMessage().c_str());
        return false;
    }
    // Must follow the close, because before it the temporary file may still lack buffered bytes.
    if (written && !staged_.map->finish(reason)) {
        setError("Could not write the map file %s: %s", target.c_str(), reason.c_str());
        return false;
    }
    return written;
}

void IOMapOTBM::refuseOverlongText(const std::string& what)
{
    setError("The map cannot be saved: the %s is longer than 65535 bytes", what.c_str());
}

// The XML text is made in memory before a file is created. Failures go to sideFileFailure_ and not
// to the error text, so the caller has to report them.
bool IOMapOTBM::stageSideFile(SideFile kind, const std::string& path, xmlDoc* document)
{
    std::string bytes;
    if (!formatXmlDocument(document, bytes)) {
        sideFileFailure_ = "its XML text could not be made";
        return false;
    }
    auto replacement = std::make_unique<ReplacementFile>();
    // The steps depend on each other and stop at the first failure. The new file is handed to
    // staged_ only after all three, so a half-written one is never staged and goes with its local
    // owner.
    if (!replacement->create(path, sideFileFailure_) || !replacement->write(bytes, sideFileFailure_) ||
        !replacement->finish(sideFileFailure_)) {
        return false;
    }
    (kind == SideFile::house ? staged_.house : staged_.spawn) = std::move(replacement);
    return true;
}

bool mapsHaveHouseFile()
{
    // Release id 4 keeps a house file whatever the setting says; id 3 does so only with
    // USE_760_HOUSES on.
    return getLoadedClientReleaseId() > 3 || settings().getBoolean(SettingId::USE_760_HOUSES);
}

MapVersion peekMapVersion(const wxFileName& fileName)
{
    std::string ignored;
    return peekMapVersion(fileName, ignored);
}

// There are three outcomes: {0, 0} with a reason, an OTBM version without a client release and
// with a reason, or both versions. In the last case reason is not touched, so pass in an empty
// string to tell a full answer by it.
MapVersion peekMapVersion(const wxFileName& fileName, std::string& reason)
{
    DiskNodeFileReadHandle file(pathFromWxString(fileName.GetFullPath()));
    if (!file.isOk()) {
        reason = unopenableMapFile(file);
        return MapVersion();
    }
    FileNode* root = file.getRootNode();
    if (!root) {
        // With the handle still fine, the file was readable but gave no root node; otherwise the
        // handle's own error says more.
        reason = file.isOk() ? std::string("Could not read root node.") : unopenableMapFile(file);
        return MapVersion();
    }
    uint32_t otbmVersion = 0;
    if (!root->skip(1) || !root->getU32(otbmVersion)) {
        reason = "The map file is damaged: its header ends before the OTBM version";
        return MapVersion();
    }
    // Version 3 passes and 4 is refused, and the refused number is not handed back.
    if (otbmVersion > highestKnownOtbmVersion) {
        reason = "Unsupported OTBM version, could not load map";
        return MapVersion();
    }
    MapVersion version;
    version.otbmVersion = otbmVersion;
    uint32_t clientReleaseId = 0;
    // Eight bytes lie between the two versions, so the client release id starts 1 + 4 + 8 = 13
    // bytes into the root node's data. A header that ends before it still yields the OTBM version.
    if (root->skip(2 + 2 + 4) && root->getU32(clientReleaseId)) {
        version.clientReleaseId = clientReleaseId;
    } else {
        reason = "The map file is damaged: its header ends before the items.otb version";
    }
    return version;
}
