// Exports floor 7 of a generated map of millions of tiles and of the real
// maps of the data folder as minimap bitmaps. Prints one line per figure:
// name, value, unit.
//
//   bench_minimap_export [TILES]    the generated map's size, 5.2 million by default
#include "model/loaded_release.h"
#include "files/minimap_export.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_map.h"
#include "model/reporter.h"

#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int runs = 3;

bool benchExport(const Map& map, const std::filesystem::path& file, const std::string& name)
{
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        if (exportMinimapBitmap(map, file.string(), 7, true) != MinimapExportResult::Written) {
            std::fprintf(stderr, "%s: the export failed\n", name.c_str());
            return false;
        }
        best = std::min(best, secondsSince(start));
    }
    std::printf("%s_tiles %.0f tiles\n", name.c_str(), double(map.getTileCount()));
    std::printf("%s_minimap_export_tiles_per_second %.0f tiles/s\n", name.c_str(), double(map.getTileCount()) / best);
    std::printf("%s_minimap_export_throughput %.3f MB/s\n", name.c_str(),
                double(std::filesystem::file_size(file)) / 1e6 / best);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const uint64_t tiles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5200000;
    ScratchFolder folder;
    setLoadedClientReleaseId(20);
    reporter().createLoadBar("Exporting minimap");
    bool ok = true;
    {
        installSampleMapItemTypes();
        Map map;
        buildSampleMap(map, largeSampleMapOptions(tiles));
        ok = benchExport(map, folder.path / "generated.bmp", "generated");
    }
    ok = forEachRealMap(realDataFolder(),
                        [&folder](const std::filesystem::path&, Map& map, const std::string& name) {
                            return benchExport(map, folder.path / "real.bmp", name);
                        }) &&
         ok;
    reporter().destroyLoadBar();
    return ok ? 0 : 1;
}
