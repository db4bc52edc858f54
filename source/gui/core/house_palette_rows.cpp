/*
 * Works out what the house page lists, enables and offers. The town of the chosen entry selects
 * the houses in houseRows, whether there are rows drives HousePageState, and the state's mode
 * decides which brush houseBrushOffered prepares. The rows and entries hold plain pointers into
 * the map, so they have to be built again after a house or town is removed.
 */
#include "gui/core/house_palette_rows.h"

#include "editing/house_brush.h"
#include "editing/house_exit_brush.h"
#include "model/house.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/town.h"

#include <algorithm>
#include <limits>
#include <memory>

std::vector<TownEntry> townEntries(const TownList& towns)
{
    std::vector<TownEntry> entries;
    if (towns.empty()) {
        return entries;
    }
    for (const auto& [id, town] : towns) {
        entries.push_back({town->getName(), town.get()});
    }
    entries.push_back({"No Town", nullptr});
    return entries;
}

int townEntryAfterRefill(int shownBefore, int entryCount)
{
    if (shownBefore <= 0 || entryCount <= 0) {
        return 0;
    }
    // With entry 5 shown before and 4 entries now, min(5, 3) gives 3, the last one.
    return std::min(shownBefore, entryCount - 1);
}

int townEntryOfHouse(const std::vector<TownEntry>& entries, const House& house)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        // The null test comes first because "No Town" has no town to read an id from. As the last
        // entry it also catches a house whose town id matched nothing before it.
        if (!entries[i].town || entries[i].town->id == house.townId) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

std::vector<HouseRow> houseRows(const Map& map, const Town* town)
{
    std::vector<HouseRow> rows;
    for (const auto& [id, house] : map.houses()) {
        const bool belongs = town ? house->townId == town->id : map.towns().getTown(house->townId) == nullptr;
        if (belongs) {
            rows.push_back({house->getDescription(), house.get()});
        }
    }
    // A stable sort keeps houses with equal texts in the order the map listed them.
    std::stable_sort(rows.begin(), rows.end(), [](const HouseRow& a, const HouseRow& b) { return a.text < b.text; });
    return rows;
}

int rowAfterRemoval(int removed, int rowsLeft)
{
    if (rowsLeft <= 0) {
        return -1;
    }
    // Removing row 4 of 5 leaves 4 rows, so the selection becomes 3; removing row 1 keeps index 1,
    // where the following house now stands.
    return std::clamp(removed, 0, rowsLeft - 1);
}

void HousePageState::showTowns(bool any)
{
    listsEnabled = any;
    if (!any) {
        addEnabled = editEnabled = removeEnabled = togglesEnabled = false;
        mode = Mode::None;
    }
}

void HousePageState::showTown(bool realTown)
{
    addEnabled = realTown;
}

void HousePageState::showHouses(bool anyRows)
{
    editEnabled = removeEnabled = togglesEnabled = anyRows;
    // Refilling the list goes back to house tiles even when the exit toggle was pressed before.
    mode = anyRows ? Mode::HouseTiles : Mode::None;
}

void HousePageState::pressHouseTiles(bool anyRows)
{
    mode = anyRows ? Mode::HouseTiles : Mode::None;
}

void HousePageState::pressExit(bool anyRows)
{
    if (anyRows) {
        mode = Mode::Exit;
    }
}

Brush* houseBrushOffered(HousePageState::Mode mode, House* selected, HouseBrush& houseBrush,
                         HouseExitBrush& exitBrush)
{
    switch (mode) {
    case HousePageState::Mode::Exit:
        if (selected) {
            exitBrush.setHouseId(selected->id);
        }
        return exitBrush.getHouseId() != 0 ? &exitBrush : nullptr;
    case HousePageState::Mode::HouseTiles:
        // The house is set before the id is read, so the test below is about the house selected
        // now and not an earlier one.
        houseBrush.setHouse(selected);
        return houseBrush.getHouseId() != 0 ? &houseBrush : nullptr;
    case HousePageState::Mode::None: break;
    }
    return nullptr;
}

std::string unnamedHouseName(uint32_t id)
{
    return "Unnamed House #" + std::to_string(id);
}

House* addUnnamedHouse(Map& map, uint32_t townId)
{
    // One more than the largest id would wrap to 0, which houseBrushOffered takes as no house.
    if (map.houses().getHighestId() == std::numeric_limits<uint32_t>::max()) {
        return nullptr;
    }
    auto house = std::make_unique<House>(&map);
    house->id = map.houses().getHighestId() + 1;
    house->name = unnamedHouseName(house->id);
    house->townId = townId;
    // The plain pointer is taken before the move, since house is empty afterwards.
    House* added = house.get();
    map.houses().addHouse(std::move(house));
    map.setChanged();
    return added;
}

void removeHouse(Map& map, House& house, HouseBrush* houseBrush)
{
    // The brush has to let go before the removal, which frees the house and would leave it with a
    // dangling pointer.
    if (houseBrush && houseBrush->getHouse() == &house) {
        houseBrush->setHouse(nullptr);
    }
    map.houses().removeHouse(&house);
    map.setChanged();
}
