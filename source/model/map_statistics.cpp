/*
 * Gathers the map's figures in one walk over its tiles and then one pass over its houses, all into
 * a single MapStatistics. Each tile passes its ground and stacked items to countItem, which sends
 * only detail items on to countDetail. Items inside containers are not counted, since no step
 * opens them.
 */
#include "model/map_statistics.h"

#include "model/container.h"
#include "model/item_type.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/tile_pass.h"
#include "model/reporter.h"

#include <map>

namespace {

// An item that adds detail to a tile: neither plain floor nor a border.
bool isDetailItem(const Item& item)
{
    const ItemType& type = item.getItemType();
    return !type.isGroundTile() && !type.isBorder;
}

void countDetail(const Item& item, MapStatistics& statistics)
{
    const ItemType& type = item.getItemType();
    statistics.moveableItems += type.moveable ? 1 : 0;
    statistics.depots += type.isDepot() ? 1 : 0;
    const auto* container = dynamic_cast<const Container*>(&item);
    // Only containers that hold something count; the null test comes first because most casts may
    // fail.
    statistics.containers += container && container->getItemCount() != 0 ? 1 : 0;
    statistics.actionIdItems += item.getActionId() != 0 ? 1 : 0;
    statistics.uniqueIdItems += item.getUniqueId() != 0 ? 1 : 0;
}

// Counts one item; answers whether it is a detail item.
bool countItem(const Item& item, MapStatistics& statistics)
{
    ++statistics.items;
    if (!isDetailItem(item)) {
        return false;
    }
    countDetail(item, statistics);
    return true;
}

void countTile(const Tile& tile, MapStatistics& statistics)
{
    ++statistics.tiles;
    bool detailed = tile.ground && countItem(*tile.ground, statistics);
    for (const Item* item : tile.items) {
        // The call stands left of the ||, so it runs for every item. The other way round, counting
        // would stop after the first detail item.
        detailed = countItem(*item, statistics) || detailed;
    }
    statistics.creatures += tile.creature ? 1 : 0;
    statistics.spawns += tile.spawn ? 1 : 0;
    // Each tile falls on one side, so the two figures add up to the tiles counted.
    if (tile.isBlocking()) {
        ++statistics.unpathableTiles;
    } else {
        ++statistics.pathableTiles;
    }
    statistics.detailedTiles += detailed ? 1 : 0;
}

// The house figures; the first house and the lowest town id win a tie.
void countHouses(const Map& map, MapStatistics& statistics)
{
    // Sizes are summed per town before any comparison: houses of 30 and 20 in one town beat a
    // single 40 elsewhere, though the 40 is the largest house.
    std::map<uint32_t, uint64_t> tilesPerTown;
    for (const auto& [id, house] : map.houses()) {
        const uint64_t size = uint64_t(house->getSize());
        if (size > statistics.largestHouseSize) {
            statistics.largestHouseSize = size;
            statistics.largestHouseName = house->name;
        }
        statistics.houseTiles += size;
        tilesPerTown[house->townId] += size;
    }
    for (const auto& [townId, size] : tilesPerTown) {
        const Town* town = map.towns().getTown(townId);
        // Houses naming a town that does not exist still count in houseTiles, but their sum cannot
        // win here.
        if (town && size > statistics.largestTownSize) {
            statistics.largestTownSize = size;
            statistics.largestTownName = town->getName();
        }
    }
}

} // namespace

MapStatistics collectMapStatistics(const Map& map, bool showProgress)
{
    MapStatistics statistics;
    if (showProgress) {
        reporter().createLoadBar("Collecting data...");
    }
    // The walk fills 95 percent of the bar; the houses the rest.
    constexpr uint64_t progressInterval = 8192;
    forEachTileWithContents(
        map, showProgress, [&statistics](const Tile& tile) { countTile(tile, statistics); }, progressInterval, 95);
    statistics.towns = uint32_t(map.towns().size());
    statistics.houses = uint32_t(map.houses().size());
    countHouses(map, statistics);
    if (showProgress) {
        reporter().destroyLoadBar();
    }
    return statistics;
}
