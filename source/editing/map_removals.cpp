#include "editing/map_removals.h"

#include "editing/walkable_neighbourhood.h"

#include "model/map.h"
#include "model/tile.h"
#include "model/reporter.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void reportProgress(uint64_t counted, uint64_t interval, uint64_t tileCount)
{
    if (counted % interval == 0) {
        reporter().setLoadDone(int(counted * 100 / tileCount));
    }
}

// Deletes the ground and stacked items that match and carry no attribute
// map; a tile that lost something gets its status flags again.
template <typename Matches>
uint64_t removeItemsWhere(Map& map, uint64_t progressInterval, Matches matches)
{
    auto removable = [&matches](const Item& item) { return !item.hasAttributeMap() && matches(item); };
    uint64_t removed = 0;
    uint64_t counted = 0;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance(), ++counted) {
        Tile& tile = *it->tile;
        if (tile.ground || !tile.items.empty()) {
            reportProgress(counted, progressInterval, map.getTileCount());
        }
        const uint64_t before = removed;
        if (tile.ground && removable(*tile.ground)) {
            tile.ground.reset();
            ++removed;
        }
        for (size_t index = 0; index < tile.items.size();) {
            if (removable(*tile.items[index])) {
                tile.items.erase(index);
                ++removed;
            } else {
                ++index;
            }
        }
        if (removed != before) {
            tile.update();
        }
    }
    if (removed != 0) {
        map.setChanged();
    }
    return removed;
}

// Takes the tile out of the map with its bookkeeping: its spawn's area and
// listing, and its place in its house's tile list.
void deleteTile(Map& map, Tile* tile)
{
    map.removeSpawn(tile);
    if (House* house = map.houses().getHouse(tile->houseId)) {
        house->removeTile(tile);
    }
    map.swapTile(tile->getPosition(), nullptr);
}

} // namespace

uint64_t removeItemsById(Map& map, uint16_t itemId)
{
    constexpr uint64_t progressInterval = 32768;
    return removeItemsWhere(map, progressInterval, [itemId](const Item& item) { return item.getId() == itemId; });
}

uint64_t removeCorpses(Map& map, const std::function<bool(const Item&)>& isInCorpsesTileset)
{
    constexpr uint64_t progressInterval = 2048;
    return removeItemsWhere(map, progressInterval, isInCorpsesTileset);
}

uint64_t removeUnreachableTiles(Map& map)
{
    constexpr uint64_t progressInterval = 4096;
    // Only blocking tiles go and they never keep another tile, so the
    // answers do not depend on the order: decide first, remove afterwards.
    const WalkableNeighbourhood neighbourhood(map);
    std::vector<Tile*> unreachable;
    uint64_t counted = 0;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance(), ++counted) {
        reportProgress(counted, progressInterval, map.getTileCount());
        Tile* tile = it->tile.get();
        if (!isWalkable(*tile) && !neighbourhood.hasWalkableTileNear(tile->getPosition())) {
            unreachable.push_back(tile);
        }
    }
    for (Tile* tile : unreachable) {
        deleteTile(map, tile);
    }
    if (!unreachable.empty()) {
        map.setChanged();
    }
    return unreachable.size();
}
