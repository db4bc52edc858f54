/*
 * Turns the fields of the map properties window into changes of the map. applyMapProperties
 * resolves the two chosen entries into a target version, converts the map directly when the client
 * release stays the same and otherwise goes through switchAndConvert. Only when that step succeeds
 * does writeFields store the remaining fields. The tables are tied together by position: the index
 * of a version key is the OTBM version, the row of releases offered for it and the place of its
 * entry text. A failed release switch is passed back as an outcome, and closeMapsAfterFailedSwitch
 * is the separate step that then empties the window of maps.
 */
#include "shell/core/map_properties_form.h"

#include "editing/action_queue.h"
#include "editing/map_document.h"
#include "editing/selection.h"
#include "files/client_release.h"
#include "files/client_release_table.h"
#include "files/map_conversion.h"
#include "model/map.h"
#include "model/render_lock.h"
#include "shell/core/workbench.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The index is the OTBM version, so a new key needs its row in releasesByVersion and its text in
// mapVersionEntries at the same place. An entry text must contain only its own key, because
// otbmVersionOfEntry stops at the first hit.
const std::array<const char*, 4> versionKeys = {"0.5.0", "0.6.0", "0.6.1", "0.7.0"};

// The releases a map version can be stored for; the faulty 8.54 and the old
// 8.60 are never offered.
const std::array<std::vector<int>, 4> releasesByVersion = {{
    {1, 3},
    {7, 8, 10},
    {12, 15, 17, 20},
    {15, 17, 20},
}};

const char* const downgradeQuestion =
    "Converting to a previous version may have serious side-effects, are you sure you want to do this?";

// Any answer other than DIALOG_YES counts as a refusal.
bool askYes(FrontEndReporter& frontEnd, const std::string& caption, const std::string& question)
{
    return frontEnd.popupDialog(caption, question, DIALOG_STYLE_YES_NO) == DIALOG_YES;
}

void tellSwitchFailure(FrontEndReporter& frontEnd, const std::string& error, const std::vector<std::string>& warnings)
{
    frontEnd.showListDialog("Warnings", warnings);
    frontEnd.popupDialog("Map Loader Error", error, DIALOG_STYLE_OK);
    frontEnd.popupDialog("Conversion Error", "Could not convert map. The map will now be closed.", DIALOG_STYLE_OK);
}

// Shows the reason for a refused conversion itself, so a caller that gets false only decides how
// to go on.
bool convertTo(FrontEndReporter& frontEnd, Map& map, MapVersion target)
{
    std::string error;
    if (!convertMapVersion(map, target, true, error)) {
        frontEnd.popupDialog("Error", error, DIALOG_STYLE_OK);
        return false;
    }
    return true;
}

// Switches the editor to the chosen release and converts the map to it; an
// older release is converted to while the current one's data is still loaded.
MapPropertiesOutcome switchAndConvert(Workbench& bench, Map& map, MapVersion target, bool newer)
{
    // A refused downgrade returns before loadClientRelease, so the editor still has the map's
    // current release loaded.
    if (!newer && !convertTo(bench.frontEnd(), map, target)) {
        return MapPropertiesOutcome::StayOpen;
    }
    // Held until the function returns, so it covers the loading and the work on the map that
    // follows it.
    RenderLockGuard lock;
    std::string error;
    std::vector<std::string> warnings;
    if (!bench.loadClientRelease(int(target.clientReleaseId), error, warnings, false)) {
        tellSwitchFailure(bench.frontEnd(), error, warnings);
        return MapPropertiesOutcome::SwitchFailed;
    }
    if (newer) {
        convertTo(bench.frontEnd(), map, target);
    } else {
        // The conversion to the older release was done before the load; what counts as invalid can
        // be judged only now, against the release just loaded.
        map.removeInvalidItems();
    }
    return MapPropertiesOutcome::Applied;
}

void writeFields(OpenMaps& maps, MapDocument& document, const MapPropertiesForm& form)
{
    Map& map = document.getMap();
    const int width = readMapSizeField(form.widthField, map.getWidth());
    const int height = readMapSizeField(form.heightField, map.getHeight());
    // Compared before the setters run: afterwards the map would equal the form and no change could
    // be seen.
    const bool changed = form.description != map.getDescription() || form.houseFilename != map.getHouseFilename() ||
                         form.spawnFilename != map.getSpawnFilename() || width != map.getWidth() ||
                         height != map.getHeight();
    map.setDescription(form.description);
    map.setHouseFilename(form.houseFilename);
    map.setSpawnFilename(form.spawnFilename);
    // The map still has its old size here, because the setters above touch only the texts. Both
    // new sizes were read before either is written.
    if (width != map.getWidth() || height != map.getHeight()) {
        map.setWidth(width);
        map.setHeight(height);
        // windows() can be null, and then there are no views to fit to the new size.
        if (WorkbenchWindows* windows = maps.windows()) {
            windows->fitDocumentViews(document);
        }
    }
    // When none of these five values differs, this step neither marks the map as changed nor
    // renews the titles.
    if (changed) {
        map.setChanged();
        maps.updateTitles();
    }
}

} // namespace

const std::vector<std::string>& mapVersionEntries()
{
    static const std::vector<std::string> entries = {"OTServ 0.5.0", "OTServ 0.6.0", "OTServ 0.6.1",
                                                     "OTServ 0.7.0 (revscriptsys)"};
    return entries;
}

int mapVersionEntryIndex(unsigned otbmVersion)
{
    // The parameter is unsigned, so the upper bound is the only check needed: 3 gives 3, while 4
    // and above give 0.
    return otbmVersion < versionKeys.size() ? int(otbmVersion) : 0;
}

int otbmVersionOfEntry(const std::string& entryText)
{
    // The key may stand anywhere in the text: "OTServ 0.7.0 (revscriptsys)" holds none of the
    // first three keys and gives 3.
    for (size_t version = 0; version < versionKeys.size(); ++version) {
        if (entryText.find(versionKeys[version]) != std::string::npos) {
            return int(version);
        }
    }
    return -1;
}

std::vector<std::string> clientEntriesFor(const std::string& mapVersionEntry)
{
    std::vector<std::string> names;
    const int version = otbmVersionOfEntry(mapVersionEntry);
    if (version < 0) {
        return names;
    }
    // An id that the release table does not know is left out, so the list can be shorter than its
    // row. "OTServ 0.6.0" is version 1 and asks for the ids 7, 8 and 10.
    for (int id : releasesByVersion[size_t(version)]) {
        if (const ClientRelease* release = ClientReleaseTable::findById(id)) {
            names.push_back(release->getName());
        }
    }
    return names;
}

// The comparison is exact, and of equal names the first wins. With two entries and the second one
// remembered the result is 1; with a name that is gone it is 0.
int keptClientEntry(const std::vector<std::string>& entries, const std::string& remembered)
{
    const auto kept = std::find(entries.begin(), entries.end(), remembered);
    if (kept != entries.end()) {
        return int(kept - entries.begin());
    }
    return entries.empty() ? -1 : 0;
}

// The equality test has to come before the clamp. On a map 100 wide a field showing 100 stays 100,
// but 101 becomes 256; 70000 becomes 65000.
int readMapSizeField(int fieldValue, int mapSize)
{
    if (fieldValue == mapSize) {
        return mapSize;
    }
    return std::clamp(fieldValue, leastMapSizeField, greatestMapSizeField);
}

MapPropertiesOutcome applyMapProperties(Workbench& bench, MapDocument& document, const MapPropertiesForm& form)
{
    Map& map = document.getMap();
    // The version as it was before any conversion; the comparisons below choose the path from it.
    const MapVersion current = map.getVersion();
    const ClientRelease* chosen = ClientReleaseTable::findByName(form.clientEntry);
    const int otbmVersion = otbmVersionOfEntry(form.mapVersionEntry);
    // An entry that matches no release or no version ends OK without a box and before anything is
    // touched.
    if (!chosen || otbmVersion < 0) {
        return MapPropertiesOutcome::StayOpen;
    }
    const MapVersion target{uint32_t(otbmVersion), uint32_t(chosen->getId())};
    // With the release unchanged only the OTBM version can differ, so no client data is loaded,
    // nothing is asked, and the selection and history stay.
    if (target.clientReleaseId == current.clientReleaseId) {
        if (!convertTo(bench.frontEnd(), map, target)) {
            return MapPropertiesOutcome::StayOpen;
        }
    } else {
        if (bench.maps().countOpenMaps() > 1) {
            bench.frontEnd().popupDialog("Error", "You can not change editor version with multiple maps open",
                                         DIALOG_STYLE_OK);
            return MapPropertiesOutcome::StayOpen;
        }
        // Newer means the greater release id: going from 8 to 10 asks nothing, going from 10 to 8
        // asks first.
        const bool newer = target.clientReleaseId > current.clientReleaseId;
        // Asked before anything is emptied: a No keeps the history and the
        // selection.
        if (!newer && !askYes(bench.frontEnd(), "Notice", downgradeQuestion)) {
            return MapPropertiesOutcome::StayOpen;
        }
        // The conversion works on the map directly and not through the action queue, so recorded
        // steps and selected tiles from before must not outlive it.
        document.getSelection().clear();
        document.getActionQueue().clear();
        const MapPropertiesOutcome switched = switchAndConvert(bench, map, target, newer);
        if (switched != MapPropertiesOutcome::Applied) {
            return switched;
        }
    }
    // Reached only after the version step succeeded, so a refused or failed one leaves the
    // description, file names and size as they were.
    writeFields(bench.maps(), document, form);
    // The palettes show the map's contents again (after a release switch,
    // with the new release's brushes).
    bench.maps().retellCurrentMap();
    bench.maps().refreshViews();
    return MapPropertiesOutcome::Applied;
}

void closeMapsAfterFailedSwitch(Workbench& bench)
{
    WorkbenchWindows* windows = bench.maps().windows();
    if (!windows) {
        return;
    }
    // Runs from the last page to the first, because closing a page moves the later ones down. With
    // three pages the order is 2, 1, 0, and no index still to come shifts. Pages without a
    // document stay open.
    for (int page = windows->pageCount() - 1; page >= 0; --page) {
        if (windows->pageDocument(page)) {
            bench.maps().closePage(page);
        }
    }
    bench.maps().updateTitles();
    bench.frontEnd().postUpdateMenus();
}
