#include "model/map.h"
#include "model/tile.h"
#include "model/reporter.h"

#include <vector>

namespace {

// Removes the houses whose town the map does not have; answers how many.
size_t removeHousesWithoutTown(Map& map)
{
    std::vector<House*> orphans;
    for (const auto& [id, house] : map.houses()) {
        if (!map.towns().getTown(house->townId)) {
            orphans.push_back(house.get());
        }
    }
    for (House* house : orphans) {
        map.houses().removeHouse(house);
    }
    return orphans.size();
}

} // namespace

void Map::clearInvalidHouseTiles()
{
    reporter().createLoadBar("Clearing invalid house tiles...");
    bool changedAny = removeHousesWithoutTown(*this) != 0;
    // Every tile, also one that holds nothing else: its house id is all
    // that is looked at.
    constexpr uint64_t progressInterval = 4096;
    uint64_t visited = 0;
    for (TileIterator it = begin(); it != end(); ++it, ++visited) {
        if (visited % progressInterval == 0) {
            reporter().setLoadDone(int(visited * 100 / getTileCount()));
        }
        Tile& tile = *it->tile;
        if (tile.houseId != 0 && !houses().getHouse(tile.houseId)) {
            tile.houseId = 0;
            changedAny = true;
        }
    }
    reporter().destroyLoadBar();
    if (changedAny) {
        setChanged();
    }
}
