// The passes over a whole map that only read it: the statistics and a search
// by item id that walks every tile (the id is on none, so the result limit
// never ends the walk early). On a generated map of millions of tiles and on
// the real maps of the data folder. Prints one line per figure: name, value,
// unit.
//
//   bench_map_wide [TILES]    the generated map's size, 5.2 million by default
#include "editing/item_search.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/map_statistics.h"
#include "model/tile.h"
#include "sample/sample_map.h"
#include "model/reporter.h"

#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int runs = 3;
constexpr uint16_t absentItemId = 0xFFFF;

template <typename Pass>
double bestSeconds(Pass pass)
{
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        pass();
        best = std::min(best, secondsSince(start));
    }
    return best;
}

void benchMap(const Map& map, const std::string& name)
{
    const double tiles = double(map.getTileCount());
    std::printf("%s_tiles %.0f tiles\n", name.c_str(), tiles);
    uint64_t counted = 0;
    const double statistics = bestSeconds([&] { counted = collectMapStatistics(map, true).tiles; });
    std::printf("%s_statistics_tiles_per_second %.0f tiles/s\n", name.c_str(), tiles / statistics);
    size_t found = 0;
    const double search = bestSeconds([&] {
        ItemSearch record;
        record.itemId = absentItemId;
        searchItemsById(map, record);
        found = record.results.size();
    });
    std::printf("%s_search_by_id_tiles_per_second %.0f tiles/s\n", name.c_str(), tiles / search);
    if (counted == 0 || found != 0) {
        std::fprintf(stderr, "%s: unexpected counts\n", name.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const uint64_t tiles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5200000;
    setLoadedClientReleaseId(20);
    // The passes step a load bar, as they do in the editor.
    reporter().createLoadBar("Timing");
    {
        installSampleMapItemTypes();
        Map map;
        buildSampleMap(map, largeSampleMapOptions(tiles));
        benchMap(map, "generated");
    }
    const bool ok = forEachRealMap(realDataFolder(), [](const std::filesystem::path&, Map& map,
                                                              const std::string& name) {
        benchMap(map, name);
        return true;
    });
    reporter().destroyLoadBar();
    return ok ? 0 : 1;
}
