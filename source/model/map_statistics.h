#pragma once
// The figures of the statistics report of a map: what its tiles hold and how
// its towns and houses are made up. Collecting them walks the whole map under
// the load bar; turning them into the report's text is a separate step
// (map_statistics_report.h), so the text can be checked without a window.
#include <cstdint>
#include <string>

class Map;

struct MapStatistics {
    // Tiles that hold something, and how many of them block or hold details.
    uint64_t tiles = 0;
    uint64_t pathableTiles = 0;
    uint64_t unpathableTiles = 0;
    uint64_t detailedTiles = 0;
    // Grounds and stacked items of those tiles; contents of containers are
    // not counted. The rest counts detail items only (see isDetailItem).
    uint64_t items = 0;
    uint64_t moveableItems = 0;
    uint64_t depots = 0;
    uint64_t containers = 0;
    uint64_t actionIdItems = 0;
    uint64_t uniqueIdItems = 0;
    uint64_t creatures = 0;
    uint64_t spawns = 0;
    uint32_t towns = 0;
    uint32_t houses = 0;
    // The sum of the houses' sizes (their non-blocking tiles).
    uint64_t houseTiles = 0;

    // The largest house and town by size; a size of 0 means there is none.
    std::string largestHouseName;
    uint64_t largestHouseSize = 0;
    std::string largestTownName;
    uint64_t largestTownSize = 0;
};

// Counts the map's figures; the load bar "Collecting data..." shows the walk
// when showProgress is set.
MapStatistics collectMapStatistics(const Map& map, bool showProgress);
