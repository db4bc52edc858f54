#pragma once
// What the export minimap dialog decides: its floor options, the checks of
// the file-name pattern (in which "%d" stands for the floor) with their
// messages, the pattern a chosen file gives, and the files and load-bar
// ranges of one export.
#include <string>
#include <vector>

class MapDocument;

enum class MinimapFloorOption : int { AllFloors = 0, GroundFloor = 1, SpecificFloor = 2 };

// In the order the dialog lists them; the first is selected at first.
const std::vector<std::string>& minimapFloorOptionLabels();
// The floor field is used only with "Specific floor".
bool floorFieldEnabled(int choice);
constexpr int MINIMAP_EXPORT_FIRST_FLOOR = 7;

// The chosen file with "_%d" put before its extension.
std::string minimapPatternOfChosenFile(const std::string& path);

// The first refusal of the pattern, empty when it may be used: it must hold
// "%d", no character that file names of other systems refuse (* ? : " < > |),
// and be absolute.
std::string checkMinimapFilePattern(const std::string& pattern);

struct MinimapExportFile {
    int floor;
    std::string fileName;
    // The part of the load bar the floor fills; none (from == to == 0) when
    // the floor is the only one.
    int loadFrom = 0;
    int loadTo = 0;
};

// The files an export writes, in order: the pattern split at its first
// "%d", with the floor number, or "ground" for the ground floor, between the
// two parts.
std::vector<MinimapExportFile> minimapExportFiles(const std::string& pattern, MinimapFloorOption option,
                                                  int specificFloor);

// Writes the files under the load bar "Exporting minimap". A picture too
// large for the memory left stops the export with a message; a file that
// cannot be written is passed over, and the files that could not be written
// are told in one box at the end.
void exportMinimapFiles(const MapDocument& document, const std::vector<MinimapExportFile>& files);
