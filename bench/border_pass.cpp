// The ground border pass over every tile of a generated map of a million
// tiles, grounds of two brushes mixed as densely as painted maps get: tiles
// bordered a second.
#include "editing/ground_brush.h"
#include "model/settings.h"
#include "sample/sample_map.h"

#include "bench_support.h"

#include <cstdio>

namespace {

constexpr uint64_t mapTiles = 1'000'000;

} // namespace

int main()
{
    installSampleMapItemTypes();
    ScratchFolder folder;
    if (!loadSampleMapMaterials(folder)) {
        return 1;
    }
    Map map;
    buildSampleMap(map, largeSampleMapOptions(mapTiles));
    std::vector<Tile*> tiles;
    tiles.reserve(map.getTileCount());
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        tiles.push_back(it->tile.get());
    }
    const Clock::time_point start = Clock::now();
    for (Tile* tile : tiles) {
        GroundBrush::borderizeTile(map, *tile);
    }
    const double seconds = secondsSince(start);
    uint64_t borders = 0;
    for (const Tile* tile : tiles) {
        borders += tile->items.empty() || !tile->items.front()->isBorder() ? 0 : 1;
    }
    std::printf("border_pass_tiles %zu tiles\n", tiles.size());
    std::printf("border_pass_bordered_tiles %llu tiles\n", static_cast<unsigned long long>(borders));
    std::printf("border_pass_seconds %.6f seconds\n", seconds);
    std::printf("border_pass_rate %.0f tiles/s\n", double(tiles.size()) / seconds);
    unloadMaterials();
    return 0;
}
