#pragma once
// What the house page shows and decides, apart from its controls: the town
// choice with "No Town" last, the houses of the town shown, the controls that
// are enabled and the toggle that is pressed, the brush the page offers, and
// the adding and removing of houses.
#include <cstdint>
#include <string>
#include <vector>

class Brush;
class House;
class HouseBrush;
class HouseExitBrush;
class Map;
class Town;
class TownList;

struct TownEntry {
    std::string name; // UTF-8
    const Town* town = nullptr; // none for "No Town"
};

// One entry per town in id order, then "No Town"; no entries at all for a
// map without towns.
std::vector<TownEntry> townEntries(const TownList& towns);
// The entry shown after the choice was refilled: the one shown before while
// it is still an entry, the last ("No Town") when the list got shorter, the
// first when none or the first was shown.
int townEntryAfterRefill(int shownBefore, int entryCount);
// The first entry that is "No Town" or the house's town.
int townEntryOfHouse(const std::vector<TownEntry>& entries, const House& house);

struct HouseRow {
    std::string text; // House::getDescription, UTF-8
    House* house = nullptr;
};

// The houses of the town, or with none ("No Town") the houses whose town id
// names no town of the map, sorted by text (equal texts in id order).
std::vector<HouseRow> houseRows(const Map& map, const Town* town);
// The row selected after the row at removed went: the one now at that
// index, or the new last one; -1 when no rows are left.
int rowAfterRemoval(int removed, int rowsLeft);

// The page's controls and which brush toggle is pressed.
class HousePageState {
public:
    enum class Mode { None, HouseTiles, Exit };

    // A map with towns enables the choice and the list; without, the whole
    // page is disabled and both toggles released.
    void showTowns(bool any);
    // Add is enabled exactly for a real town (not "No Town").
    void showTown(bool realTown);
    // A list with rows enables Edit, Remove and both toggles and presses
    // "House tiles"; an empty one disables them and releases both.
    void showHouses(bool anyRows);
    // "House tiles" clicked, or the page asked for its first brush.
    void pressHouseTiles(bool anyRows);
    // "Select Exit" clicked: pressed only while there are rows.
    void pressExit(bool anyRows);

    bool listsEnabled = false;
    bool addEnabled = false;
    bool editEnabled = false;
    bool removeEnabled = false;
    bool togglesEnabled = false;
    Mode mode = Mode::None;
};

// The brush the page offers in that mode for the selected house (none): the
// exit brush takes the house's id, the house brush the house; none is
// offered without a house of an id other than 0.
Brush* houseBrushOffered(HousePageState::Mode mode, House* selected, HouseBrush& houseBrush,
                         HouseExitBrush& exitBrush);

// "Unnamed House #" followed by the id.
std::string unnamedHouseName(uint32_t id);
// A new house of the town under the id after the highest one, rent 0, no
// tiles and no exit; the map is marked changed. None, and nothing changes,
// when the highest id is the largest there is.
House* addUnnamedHouse(Map& map, uint32_t townId);
// The house leaves the map (its tiles and exit freed) after the house brush
// (when there is one) let go of it; the map is marked changed.
void removeHouse(Map& map, House& house, HouseBrush* houseBrush);
