/*
 * Builds towns and houses on the heap and hands their ownership to the map's own lists.
 */
#include "support/map_records.h"

#include "model/map.h"
#include "model/tile.h"

#include <memory>

void addTownTo(Map& map, uint32_t id, const std::string& name)
{
    auto town = std::make_unique<Town>(id);
    town->setName(name);
    map.towns().addTown(std::move(town));
}

House* addHouseTo(Map& map, uint32_t id, const std::string& name, uint32_t townId)
{
    auto house = std::make_unique<House>(&map);
    house->id = id;
    house->name = name;
    house->townId = townId;
    // Taken before the move, which leaves house null.
    House* placed = house.get();
    map.houses().addHouse(std::move(house));
    return placed;
}
