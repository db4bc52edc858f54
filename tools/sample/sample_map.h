#pragma once
// Our own sample maps: small ones that use every feature a map file holds,
// for tests, and large ones of millions of tiles, for timing. The same
// options always give the same map.
#include <cstdint>
#include <string>

class Map;

// The server ids of the item types sample maps are made of.
namespace SampleMapItem {
constexpr uint16_t grass = 101;
constexpr uint16_t stone = 102;
// A border that stands for the grass ground.
constexpr uint16_t grassBorder = 103;
constexpr uint16_t coins = 110;
constexpr uint16_t bottle = 111;
constexpr uint16_t splash = 112;
constexpr uint16_t bag = 113;
constexpr uint16_t teleport = 114;
constexpr uint16_t door = 115;
constexpr uint16_t depot = 116;
constexpr uint16_t wand = 117;
constexpr uint16_t rock = 118;
constexpr uint16_t first = grass;
constexpr uint16_t last = rock;
} // namespace SampleMapItem

// Fills the item-type table with the sample map's item types (items.otb
// version 3.20, client release 8.60), clearing what it held.
void installSampleMapItemTypes();

struct SampleMapOptions {
    // The format the map is meant for: what the version cannot hold
    // (waypoints before 2, custom item attributes before 3) is left out
    // unless everything is set.
    uint32_t otbmVersion = 2;
    bool everything = false;
    // The tiles: a rectangle from (originX, originY) on floors 7 downwards.
    int originX = 100;
    int originY = 100;
    int width = 48;
    int height = 40;
    int floors = 2;
    int houses = 4;
    int towns = 2;
    int spawns = 6;
    int waypoints = 3;
    uint32_t seed = 1;
};

// Builds the map into an empty Map (its version set to the options' one).
void buildSampleMap(Map& map, const SampleMapOptions& options);

// Builds the map with the sample item types installed and saves it, with its
// side files, to the path. False with the error text when it cannot be saved.
bool writeSampleMap(const std::string& path, const SampleMapOptions& options, std::string& error);

// A map of about tileCount tiles on floor 7 with houses, spawns, towns,
// waypoints and containers, for timing.
SampleMapOptions largeSampleMapOptions(uint64_t tileCount);
