#pragma once
// The walk of the map-wide passes: every tile that holds something, in the
// index's order, with a step of the open load bar every progressInterval
// such tiles (counted ones over the map's tile count, scaled to
// progressScale percent).
#include "model/base_map.h"
#include "model/tile.h"
#include "model/reporter.h"

#include <cstdint>

template <typename Visit>
void forEachTileWithContents(const BaseMap& map, bool showProgress, Visit visit,
                             uint64_t progressInterval = 65536, int progressScale = 100)
{
    uint64_t counted = 0;
    for (TileIterator it = map.begin(); it != map.end(); ++it) {
        Tile& tile = *it->tile;
        if (tile.size() == 0) {
            continue;
        }
        visit(tile);
        if (++counted % progressInterval == 0 && showProgress) {
            reporter().setLoadDone(int(counted * progressScale / map.getTileCount()));
        }
    }
}
