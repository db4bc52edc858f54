/*
 * Puts a spawn straight on the tile it is handed or takes it off, reading the map only to tell
 * whether a spot is free.
 */
#include "editing/spawn_brush.h"

#include "model/base_map.h"
#include "model/tile.h"

#include <algorithm>

bool SpawnBrush::canDrawAt(const BaseMap& map, const Position& position) const
{
    const Tile* tile = map.getTile(position);
    return !tile || !tile->spawn;
}

void SpawnBrush::draw(BaseMap&, Tile& tile, const DrawArguments& arguments)
{
    if (!tile.spawn) {
        tile.spawn = std::make_unique<Spawn>(std::max(arguments.spawnRadius, 1));
    }
}

void SpawnBrush::erase(BaseMap&, Tile& tile)
{
    tile.spawn.reset();
}
