// The first load and save of a map in a fresh process, as a user meets them:
// a generated map of millions of tiles as dense as a real one, and the real
// maps of the data folder (OTBM_REAL_DATA, else the shared 8.60 data beside
// the repository). Each measurement runs in a child process of its own, so no
// earlier map has warmed the heap; each figure is the median of a few runs.
// Prints one line per figure: name, value, unit.
//
//   bench_otbm [TILES]    the generated map's size, 5.2 million by default
#include "files/map_open_file.h"
#include "model/loaded_release.h"
#include "files/iomap_otbm.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_map.h"
#include "model/reporter.h"

#include "bench_support.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The machine may be shared: each figure is the median of this many runs.
constexpr int runs = 5;

constexpr const char* loadSampleMode = "--load-sample";
constexpr const char* loadRealMode = "--load-real";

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

// The child's side: loads the map once, then saves it once, and reports what
// it measured as "key value" lines for the parent.
int measureInChild(const std::filesystem::path& mapPath, const std::filesystem::path& savePath)
{
    setLoadedClientReleaseId(20);
    const double residentBefore = residentBytes();
    Map map;
    const double cpuBefore = processorSeconds();
    const Clock::time_point start = Clock::now();
    if (!openMapFile(map, mapPath.string(), false)) {
        std::fprintf(stderr, "%s: %s\n", mapPath.string().c_str(), map.getError().c_str());
        return 1;
    }
    const double loadSeconds = secondsSince(start);
    const double loadProcessorSeconds = processorSeconds() - cpuBefore;
    const double residentAfter = residentBytes();
    uint64_t items = 0, houseTiles = 0;
    for (TileIterator it = map.begin(); it != map.end(); ++it) {
        const Tile& tile = *it->tile;
        items += tile.items.size() + (tile.ground ? 1 : 0);
        houseTiles += tile.isHouseTile() ? 1 : 0;
    }
    IOMapOTBM io(map.getVersion());
    const Clock::time_point saveStart = Clock::now();
    if (!io.saveMap(map, fileNameOf(savePath), false)) {
        std::fprintf(stderr, "%s: %s\n", savePath.string().c_str(), io.getError().c_str());
        return 1;
    }
    const double saveSeconds = secondsSince(saveStart);
    std::printf("tiles %llu\n", static_cast<unsigned long long>(map.getTileCount()));
    std::printf("items %llu\n", static_cast<unsigned long long>(items));
    std::printf("house_tiles %llu\n", static_cast<unsigned long long>(houseTiles));
    std::printf("load_seconds %.9f\n", loadSeconds);
    std::printf("load_processor_seconds %.9f\n", loadProcessorSeconds);
    std::printf("resident_bytes %.0f\n", residentAfter - residentBefore);
    std::printf("save_seconds %.9f\n", saveSeconds);
    std::printf("save_bytes %llu\n", static_cast<unsigned long long>(std::filesystem::file_size(savePath)));
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

using ChildFigures = std::map<std::string, std::vector<double>>;

// Runs the child measurement `runs` times and gathers its figures by key.
bool measureInChildren(const std::vector<std::string>& arguments, ChildFigures& figures)
{
    for (int run = 0; run < runs; ++run) {
        std::string output;
        if (!runThisProgram(arguments, output)) {
            return false;
        }
        for (const auto& [key, value] : parseKeyValueLines(output)) {
            figures[key].push_back(value);
        }
    }
    return !figures["tiles"].empty();
}

bool benchMap(const std::string& name, const std::filesystem::path& mapPath, std::vector<std::string> arguments,
              const std::filesystem::path& folder)
{
    const std::filesystem::path savePath = folder / ("saved-" + mapPath.filename().string());
    arguments.push_back(mapPath.string());
    arguments.push_back(savePath.string());
    ChildFigures figures;
    if (!measureInChildren(arguments, figures)) {
        std::fprintf(stderr, "%s: the measuring process failed\n", name.c_str());
        return false;
    }
    std::vector<double> plainReads, plainWrites;
    for (int run = 0; run < runs; ++run) {
        plainReads.push_back(plainReadSeconds(mapPath));
        plainWrites.push_back(plainWriteSeconds(folder / "plain-write", uintmax_t(median(figures["save_bytes"]))));
    }
    const double tiles = median(figures["tiles"]);
    const double loadSeconds = median(figures["load_seconds"]);
    const double saveSeconds = median(figures["save_seconds"]);
    print(name + "_tiles", tiles, "tiles");
    print(name + "_items_per_tile", median(figures["items"]) / tiles, "items");
    print(name + "_house_tile_share", median(figures["house_tiles"]) / tiles, "ratio");
    print(name + "_load_tiles_per_second", tiles / loadSeconds, "tiles/s");
    // What the load costs the processor, user and system time together: on a
    // busy machine it varies less than the time on the clock.
    print(name + "_load_tiles_per_processor_second", tiles / median(figures["load_processor_seconds"]), "tiles/s");
    print(name + "_load_resident_bytes_per_tile", median(figures["resident_bytes"]) / tiles, "bytes");
    print(name + "_load_time_to_plain_read", loadSeconds / median(plainReads), "ratio");
    print(name + "_save_tiles_per_second", tiles / saveSeconds, "tiles/s");
    print(name + "_save_time_to_plain_write", saveSeconds / median(plainWrites), "ratio");
    return true;
}

bool benchGeneratedMap(const std::filesystem::path& folder, uint64_t tiles)
{
    installSampleMapItemTypes();
    const std::filesystem::path path = folder / "generated.otbm";
    {
        Map map;
        buildSampleMap(map, largeSampleMapOptions(tiles));
        IOMapOTBM io(map.getVersion());
        if (!io.saveMap(map, fileNameOf(path), false)) {
            std::fprintf(stderr, "generated: %s\n", io.getError().c_str());
            return false;
        }
    }
    return benchMap("generated", path, {loadSampleMode}, folder);
}

bool benchRealMaps(const std::filesystem::path& folder, const std::filesystem::path& data)
{
    const std::vector<std::filesystem::path> maps = realMapsIn(data);
    if (maps.empty()) {
        std::fprintf(stderr, "no real maps in %s (set OTBM_REAL_DATA)\n", data.string().c_str());
        return false;
    }
    bool ok = true;
    for (const std::filesystem::path& map : maps) {
        ok = benchMap("real_" + map.stem().string(), map, {loadRealMode, data.string()}, folder) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], loadSampleMode) == 0) {
        installSampleMapItemTypes();
        return measureInChild(argv[2], argv[3]);
    }
    if (argc == 5 && std::strcmp(argv[1], loadRealMode) == 0) {
        return loadRealItemTypes(argv[2]) ? measureInChild(argv[3], argv[4]) : 1;
    }
    const uint64_t tiles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5200000;
    ScratchFolder folder;
    bool ok = benchGeneratedMap(folder.path, tiles);
    ok = benchRealMaps(folder.path, realDataFolder()) && ok;
    return ok ? 0 : 1;
}
