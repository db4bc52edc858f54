// Saving maps the way the save commands do (new files beside the old ones,
// "~" backups, the crash-recovery record, every file flushed) beside the
// plain map write of the OTBM writer, for the real maps of the data folder
// (OTBM_REAL_DATA, else the shared 8.60 data beside the repository) and a
// generated map of millions of tiles. Prints one line per figure: name,
// value, unit.
//
//   bench_map_save [TILES]    the generated map's size, 5.2 million by default
#include "files/iomap_otbm.h"
#include "files/save_map_with_backups.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_map.h"

#include "bench_support.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The machine may be shared: each figure is the best of a few runs.
constexpr int runs = 3;

// The fewest seconds of a few runs of the save; none when one failed.
double bestSeconds(const std::function<bool()>& save)
{
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        if (!save()) {
            return 0;
        }
        best = std::min(best, secondsSince(start));
    }
    return best;
}

bool benchSaves(Map& map, const std::filesystem::path& folder, const std::string& name)
{
    const std::filesystem::path plainPath = folder / (name + "-plain.otbm");
    const double plain = bestSeconds([&] {
        IOMapOTBM io(map.getVersion());
        const bool saved = io.saveMap(map, wxFileName(wxString::FromUTF8(plainPath.string())), false);
        if (!saved) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), io.getError().c_str());
        }
        return saved;
    });
    MapSaveOptions options;
    options.recoveryFolder = folder.string() + "/";
    const std::string target = (folder / (name + ".otbm")).string();
    auto saveWithBackups = [&] {
        std::string error;
        std::vector<std::string> warnings;
        if (!saveMapWithBackups(map, target, options, error, warnings)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
            return false;
        }
        return true;
    };
    // The first save makes the files that the timed saves back up.
    if (plain == 0 || !saveWithBackups()) {
        return false;
    }
    const double withBackups = bestSeconds(saveWithBackups);
    if (withBackups == 0) {
        return false;
    }
    const double tiles = double(map.getTileCount());
    std::printf("%s_tiles %.0f tiles\n", name.c_str(), tiles);
    std::printf("%s_plain_write_tiles_per_second %.0f tiles/s\n", name.c_str(), tiles / plain);
    std::printf("%s_save_with_backups_tiles_per_second %.0f tiles/s\n", name.c_str(), tiles / withBackups);
    std::printf("%s_save_with_backups_to_plain_write %.3f ratio\n", name.c_str(), withBackups / plain);
    return true;
}

bool benchGeneratedMap(const std::filesystem::path& folder, uint64_t tiles)
{
    installSampleMapItemTypes();
    Map map;
    buildSampleMap(map, largeSampleMapOptions(tiles));
    map.setSideFilesFollowMapName(true);
    return benchSaves(map, folder, "generated");
}

} // namespace

int main(int argc, char** argv)
{
    const uint64_t tiles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5200000;
    ScratchFolder folder;
    setLoadedClientReleaseId(20);
    bool ok = forEachRealMap(realDataFolder(), [&folder](const std::filesystem::path&, Map& map,
                                                         const std::string& name) {
        map.setSideFilesFollowMapName(true);
        return benchSaves(map, folder.path, name);
    });
    ok = benchGeneratedMap(folder.path, tiles) && ok;
    return ok ? 0 : 1;
}
