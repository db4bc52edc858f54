#pragma once
// Towns and houses put into a test's map in one call.
#include <cstdint>
#include <string>

class House;
class Map;

void addTownTo(Map& map, uint32_t id, const std::string& name);
// A house without tiles, listed in the map's HouseList.
House* addHouseTo(Map& map, uint32_t id, const std::string& name, uint32_t townId);
