/*
 * Turns a file-name pattern and a floor option into the list of pictures to write, then writes
 * them under one load bar. A chosen path becomes a pattern in minimapPatternOfChosenFile,
 * checkMinimapFilePattern judges it, minimapExportFiles splits it into one entry per floor, and
 * exportMinimapFiles hands the entries to the document one by one. The steps before the last work
 * on strings and numbers alone; only the last uses the reporter and the document.
 */
#include "gui/core/minimap_export_plan.h"

#include "editing/map_document.h"
#include "model/reporter.h"

#include <new>

namespace {

const std::string FLOOR_MARK = "%d";
const char* const REFUSED_CHARACTERS = "*?:\"<>|";
constexpr int FLOOR_COUNT = 16;

MinimapExportFile fileOfFloor(const std::string& before, const std::string& after, int floor,
                              const std::string& floorText)
{
    MinimapExportFile file;
    file.floor = floor;
    file.fileName = before + floorText + after;
    return file;
}

} // namespace

const std::vector<std::string>& minimapFloorOptionLabels()
{
    static const std::vector<std::string> labels = {"All floors", "Ground floor", "Specific floor"};
    return labels;
}

bool floorFieldEnabled(int choice)
{
    return choice == int(MinimapFloorOption::SpecificFloor);
}

std::string minimapPatternOfChosenFile(const std::string& path)
{
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the name starts at the
    // beginning of the path.
    const size_t nameStart = path.rfind('/') + 1;
    const size_t dot = path.rfind('.');
    // A name that starts with its only dot has no extension.
    const size_t insertAt = dot == std::string::npos || dot <= nameStart ? path.size() : dot;
    // "/tmp/map.bmp" gives "/tmp/map_%d.bmp"; in "/a.b/map" the last dot lies in the folder name,
    // before nameStart, so the result is "/a.b/map_%d".
    return path.substr(0, insertAt) + "_" + FLOOR_MARK + path.substr(insertAt);
}

std::string checkMinimapFilePattern(const std::string& pattern)
{
    if (pattern.find(FLOOR_MARK) == std::string::npos) {
        return "You need to put a %d in the filename (this will be replaced by the floor number)";
    }
    if (pattern.find_first_of(REFUSED_CHARACTERS) != std::string::npos) {
        return "File name contains invalid characters.";
    }
    // front() needs a non-empty pattern, which the search for the mark above has already ensured.
    if (pattern.front() != '/') {
        return "Output filename must be absolute.";
    }
    return std::string();
}

std::vector<MinimapExportFile> minimapExportFiles(const std::string& pattern, MinimapFloorOption option,
                                                  int specificFloor)
{
    const size_t mark = pattern.find(FLOOR_MARK);
    // Without this return, npos plus the mark's length would wrap to 1 and the second part would
    // be cut from the wrong place.
    if (mark == std::string::npos) {
        return {};
    }
    const std::string before = pattern.substr(0, mark);
    const std::string after = pattern.substr(mark + FLOOR_MARK.size());
    switch (option) {
    case MinimapFloorOption::AllFloors: {
        std::vector<MinimapExportFile> files;
        for (int floor = 0; floor < FLOOR_COUNT; ++floor) {
            MinimapExportFile file = fileOfFloor(before, after, floor, std::to_string(floor));
            // Sixteen equal parts of the bar, 6.25 each, cut to whole steps.
            file.loadFrom = floor * 100 / FLOOR_COUNT;
            // Equals the next floor's loadFrom, so the ranges join without gaps: floor 7 fills 43
            // to 50, floor 8 fills 50 to 56, and floor 15 ends at 100.
            file.loadTo = (floor + 1) * 100 / FLOOR_COUNT;
            files.push_back(file);
        }
        return files;
    }
    case MinimapFloorOption::GroundFloor:
        return {fileOfFloor(before, after, 7, "ground")};
    case MinimapFloorOption::SpecificFloor:
        break;
    }
    return {fileOfFloor(before, after, specificFloor, std::to_string(specificFloor))};
}

void exportMinimapFiles(const MapDocument& document, const std::vector<MinimapExportFile>& files)
{
    reporter().createLoadBar("Exporting minimap");
    std::string failures;
    try {
        for (const MinimapExportFile& file : files) {
            if (file.loadFrom != file.loadTo) {
                reporter().setLoadScale(file.loadFrom, file.loadTo);
            }
            const MinimapExportResult result = document.exportMinimap(file.fileName, file.floor, true);
            if (result == MinimapExportResult::CannotCreateFile || result == MinimapExportResult::WriteFailed) {
                failures += (failures.empty() ? "" : "\n") + describeMinimapExport(result, file.fileName);
            }
        }
    } catch (const std::bad_alloc&) {
        reporter().popupDialog("Error", "There is not enough memory available to complete the operation.",
                               DIALOG_STYLE_OK);
    }
    // Reached after a memory failure too, since the catch does not leave the function, so the bar
    // is closed either way.
    reporter().destroyLoadBar();
    // The floors that were written stay; the user learns which were not.
    reporter().popupDialog("Error", failures, DIALOG_STYLE_OK);
}
