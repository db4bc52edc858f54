#pragma once
// The walk of the map-wide passes: every tile that holds something, in the
// index's order, with a step of the open load bar every 65536 such tiles
// (counted ones over the map's tile count).
#include "model/base_map.h"
#include "model/tile.h"
#include "model/reporter.h"

#include <cstdint>

template <typename Visit>
void forEachTileWithContents(BaseMap& map, bool showProgress, Visit visit)
{
    constexpr uint64_t progressInterval = 65536;
    uint64_t counted = 0;
    for (TileIterator it = map.begin(); it != map.end(); ++it) {
        Tile& tile = *it->tile;
        if (tile.size() == 0) {
            continue;
        }
        visit(tile);
        if (++counted % progressInterval == 0 && showProgress) {
            reporter().setLoadDone(int(counted * 100 / map.getTileCount()));
        }
    }
}
