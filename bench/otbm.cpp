// Saves and loads a generated map of millions of tiles, and loads and saves
// the real maps of the data folder (OTBM_REAL_DATA, else the shared 8.60
// data beside the repository), each compared with a plain read and write of
// the same bytes. Prints one line per figure: name, value, unit.
//
//   bench_otbm [TILES]    the generated map's size, 5.2 million by default
#include "files/iomap_otbm.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_map.h"
#include "shell/core/workbench.h"

#include "bench_support.h"

#include <wx/filename.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The machine may be shared: each figure is the best of a few runs.
constexpr int runs = 3;

wxFileName fileNameOf(const std::filesystem::path& path)
{
    return wxFileName(wxString::FromUTF8(path.string()));
}

// The physical reference of a save: as many bytes as the file has written in
// large blocks and flushed to the disk, as a save is.
double plainWriteSeconds(const std::filesystem::path& path, uintmax_t bytes)
{
    std::vector<char> block(1 << 20, 'x');
    const Clock::time_point start = Clock::now();
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        return 0;
    }
    for (uintmax_t written = 0; written < bytes; written += block.size()) {
        std::fwrite(block.data(), 1, std::min<uintmax_t>(block.size(), bytes - written), file);
    }
    std::fflush(file);
    fsync(fileno(file));
    std::fclose(file);
    const double seconds = secondsSince(start);
    std::filesystem::remove(path);
    return seconds;
}

void print(const std::string& name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name.c_str(), value, unit);
}

bool saveTimed(Map& map, const std::filesystem::path& path, const std::string& name)
{
    double seconds = 1e30;
    for (int run = 0; run < runs; ++run) {
        IOMapOTBM io(map.getVersion());
        const Clock::time_point start = Clock::now();
        if (!io.saveMap(map, fileNameOf(path), false)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), io.getError().c_str());
            return false;
        }
        seconds = std::min(seconds, secondsSince(start));
    }
    const double megabytes = double(std::filesystem::file_size(path)) / 1e6;
    double plain = 1e30;
    for (int run = 0; run < runs; ++run) {
        plain = std::min(plain, plainWriteSeconds(path.string() + ".plain", std::filesystem::file_size(path)));
    }
    print(name + "_save_tiles_per_second", double(map.getTileCount()) / seconds, "tiles/s");
    print(name + "_save_throughput", megabytes / seconds, "MB/s");
    print(name + "_save_time_to_plain_write", seconds / plain, "ratio");
    return true;
}

bool loadTimed(const std::filesystem::path& path, const std::string& name)
{
    double plain = 1e30, seconds = 1e30;
    uint64_t tiles = 0;
    for (int run = 0; run < runs; ++run) {
        plain = std::min(plain, plainReadSeconds(path));
        Map map;
        const Clock::time_point start = Clock::now();
        if (!map.openFile(path.string(), false)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), map.getError().c_str());
            return false;
        }
        seconds = std::min(seconds, secondsSince(start));
        tiles = map.getTileCount();
    }
    const double megabytes = double(std::filesystem::file_size(path)) / 1e6;
    print(name + "_load_tiles_per_second", double(tiles) / seconds, "tiles/s");
    print(name + "_load_throughput", megabytes / seconds, "MB/s");
    print(name + "_load_time_to_plain_read", seconds / plain, "ratio");
    return true;
}

bool benchGeneratedMap(const std::filesystem::path& folder, uint64_t tiles)
{
    installSampleMapItemTypes();
    const std::filesystem::path path = folder / "generated.otbm";
    {
        Map map;
        buildSampleMap(map, largeSampleMapOptions(tiles));
        print("generated_tiles", double(map.getTileCount()), "tiles");
        if (!saveTimed(map, path, "generated")) {
            return false;
        }
    }
    return loadTimed(path, "generated");
}

bool benchRealMaps(const std::filesystem::path& folder, const std::filesystem::path& data)
{
    return forEachRealMap(data, [&folder](const std::filesystem::path& path, Map& map, const std::string& name) {
        return loadTimed(path, name) && saveTimed(map, folder / path.filename(), name);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const uint64_t tiles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5200000;
    ScratchFolder folder;
    workbench().loadedClientReleaseId = 20;
    bool ok = benchGeneratedMap(folder.path, tiles);
    ok = benchRealMaps(folder.path, realDataFolder(argv[0])) && ok;
    return ok ? 0 : 1;
}
