#pragma once
// What the map properties window offers and what its OK does, without a
// window: the map-version entries and the client releases each one offers,
// the reading of the size fields, and the checks and writes of OK.
#include <string>
#include <vector>

class MapDocument;
class Workbench;

// The map-version entries, by OTBM version (0 to 3).
const std::vector<std::string>& mapVersionEntries();
// The entry shown for an OTBM version; any other version shows the first.
int mapVersionEntryIndex(unsigned otbmVersion);
// The OTBM version an entry names (the first version its text contains);
// -1 for a text that names none.
int otbmVersionOfEntry(const std::string& entryText);

// The names of the client releases a map-version entry offers, in order.
std::vector<std::string> clientEntriesFor(const std::string& mapVersionEntry);
// The entry that stays selected after a refill: the one named like the
// remembered text, else the first (-1 for an empty list).
int keptClientEntry(const std::vector<std::string>& entries, const std::string& remembered);

// The range the size fields read within.
inline constexpr int leastMapSizeField = 256;
inline constexpr int greatestMapSizeField = 65000;

// A size field's value as the map's new width or height: a field still
// showing the map's own size keeps it (so a map smaller than the fields'
// least value is never enlarged behind the user's back); any other value is
// held to 256 to 65000.
int readMapSizeField(int fieldValue, int mapSize);

// The window's fields when OK is pressed.
struct MapPropertiesForm {
    std::string mapVersionEntry;
    std::string clientEntry;
    std::string description;
    std::string houseFilename;
    std::string spawnFilename;
    int widthField = 0;
    int heightField = 0;
};

enum class MapPropertiesOutcome {
    Applied,      // everything written: the window closes
    StayOpen,     // refused or declined: nothing written, the window stays
    SwitchFailed, // the release switch failed: the maps have to be closed
};

// OK: switches and converts the release when another one is chosen (with the
// RenderLock raised while it does), then writes the fields into the map.
// Every box goes through the Workbench's front end.
MapPropertiesOutcome applyMapProperties(Workbench& bench, MapDocument& document, const MapPropertiesForm& form);

// After a failed release switch no item types are loaded, so the maps can
// neither be shown nor saved: every map tab closes without a question.
void closeMapsAfterFailedSwitch(Workbench& bench);
