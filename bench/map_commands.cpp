// The Map menu's whole-map commands as they run on a map: the statistics
// report (its walk and its text), and the removals of items of one id, of
// corpses and of unreachable tiles, each under the load bar it has in the
// editor. The removals change the map, so each runs once on a fresh copy:
// the generated map is built again, a real map read again. The removal by id
// looks for an id no map holds, so it walks every tile and deletes nothing.
// Prints one line per figure: name, value, unit.
//
//   bench_map_commands [TILES]    the generated map's size, 5.2 million by default
#include "editing/map_removals.h"
#include "editing/material_catalog.h"
#include "files/map_open_file.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/map_statistics.h"
#include "model/map_statistics_report.h"
#include "model/reporter.h"
#include "sample/sample_map.h"

#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr uint16_t absentItemId = 0xFFFF;

double timed(const std::function<void()>& pass)
{
    const Clock::time_point start = Clock::now();
    pass();
    return secondsSince(start);
}

void printRate(const std::string& name, const char* pass, double tiles, double seconds)
{
    std::printf("%s_%s_tiles_per_second %.0f tiles/s\n", name.c_str(), pass, tiles / seconds);
}

// Times every pass; freshMap gives a map as it was first read or built.
bool benchMap(const std::string& name, const std::function<bool(Map&)>& freshMap)
{
    Map map;
    if (!freshMap(map)) {
        return false;
    }
    const double tiles = double(map.getTileCount());
    std::printf("%s_tiles %.0f tiles\n", name.c_str(), tiles);
    size_t reportSize = 0;
    printRate(name, "statistics_report", tiles, timed([&] {
                  reportSize = formatMapStatisticsReport(map, collectMapStatistics(map, true)).size();
              }));
    uint64_t removed = 0;
    printRate(name, "remove_items_by_id", tiles, timed([&] { removed = removeItemsById(map, absentItemId); }));
    if (reportSize == 0 || removed != 0) {
        std::fprintf(stderr, "%s: unexpected report or removal\n", name.c_str());
        return false;
    }

    const auto isCorpse = [](const Item& item) { return materialCatalog().itemIsInTileset(item, "Corpses"); };
    printRate(name, "remove_corpses", tiles, timed([&] { removeCorpses(map, isCorpse); }));

    Map fresh;
    if (!freshMap(fresh)) {
        return false;
    }
    uint64_t unreachable = 0;
    printRate(name, "remove_unreachable_tiles", tiles, timed([&] { unreachable = removeUnreachableTiles(fresh); }));
    std::printf("%s_unreachable_tiles_removed %llu tiles\n", name.c_str(), (unsigned long long)unreachable);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const uint64_t tiles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5200000;
    setLoadedClientReleaseId(20);
    reporter().createLoadBar("Timing");
    installSampleMapItemTypes();
    bool ok = benchMap("generated", [tiles](Map& map) {
        buildSampleMap(map, largeSampleMapOptions(tiles));
        return true;
    });
    const std::filesystem::path data = realDataFolder();
    ok = ok && loadRealItemTypes(data);
    for (const std::filesystem::path& path : ok ? realMapsIn(data) : std::vector<std::filesystem::path>()) {
        ok = benchMap("real_" + path.stem().string(), [&path](Map& map) {
                 if (!openMapFile(map, path.string(), false)) {
                     std::fprintf(stderr, "%s: %s\n", path.string().c_str(), map.getError().c_str());
                     return false;
                 }
                 return true;
             }) &&
             ok;
    }
    reporter().destroyLoadBar();
    return ok ? 0 : 1;
}
