// Selecting the whole of a map with one worker and with a worker for each
// processor, copying all of it into the copy buffer and pasting it into an
// empty map, in tiles per second; on a generated map of five million tiles
// and on the real maps of the data folder. The selection is a box over the
// map's extent on every floor, as a user drags it.
//
//   bench_copy_buffer [TILES]    the generated map's size, 5.2 million by default
#include "editing/box_selection.h"
#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "files/map_open_file.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "sample/sample_map.h"

#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

// Selects every tile of the document's map: a box over its extent with the
// floor setting that takes every floor below the top one.
void selectWholeMap(MapDocument& document)
{
    int32_t minX = mapMaxCoordinate, minY = mapMaxCoordinate, maxX = 0, maxY = 0;
    const Map& map = document.getMap();
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        minX = std::min<int32_t>(minX, it->x);
        minY = std::min<int32_t>(minY, it->y);
        maxX = std::max<int32_t>(maxX, it->x);
        maxY = std::max<int32_t>(maxY, it->y);
    }
    selectBox(document, minX, minY, maxX, maxY, 0);
}

// A buffer of its own, so that no copy of an earlier map is freed inside
// the timing.
void benchDocument(MapDocument& source, const std::string& name)
{
    CopyBuffer copyBuffer;
    std::printf("%s_tiles %llu tiles\n", name.c_str(), (unsigned long long)source.getMap().getTileCount());
    const int allWorkers = int(std::max(1u, std::thread::hardware_concurrency()));
    for (const int workers : {1, allWorkers}) {
        settings().setInteger(SettingId::WORKER_THREADS, workers);
        const Clock::time_point start = Clock::now();
        selectWholeMap(source);
        const double seconds = secondsSince(start);
        std::printf("%s_select_%d_workers_tiles_per_second %.0f tiles/s\n", name.c_str(), workers,
                    double(source.getSelection().size()) / seconds);
        source.getActionQueue().undo();
    }
    selectWholeMap(source);
    std::printf("%s_selected_tiles %zu tiles\n", name.c_str(), source.getSelection().size());

    Clock::time_point start = Clock::now();
    copyBuffer.copy(source, groundFloor);
    const double copySeconds = secondsSince(start);
    const double copied = double(copyBuffer.getTiles().getTileCount());
    std::printf("%s_copy_tiles_per_second %.0f tiles/s\n", name.c_str(), copied / copySeconds);

    MapDocument target(copyBuffer);
    const Position origin = copyBuffer.getOrigin();
    start = Clock::now();
    pasteCopyBuffer(target, copyBuffer, origin);
    const double pasteSeconds = secondsSince(start);
    std::printf("%s_paste_tiles_per_second %.0f tiles/s\n", name.c_str(), copied / pasteSeconds);
    // Every copied tile lands (with empty tiles around the pasted area).
    if (double(target.getMap().getTileCount()) < copied) {
        std::fprintf(stderr, "%s: the paste placed %llu tiles of %.0f\n", name.c_str(),
                     (unsigned long long)target.getMap().getTileCount(), copied);
    }
}

bool benchRealMaps(CopyBuffer& documentsBuffer)
{
    const std::filesystem::path data = realDataFolder();
    if (!loadRealItemTypes(data)) {
        return false;
    }
    for (const std::filesystem::path& path : realMapsIn(data)) {
        MapDocument document(documentsBuffer);
        Map& map = document.getMap();
        if (!openMapFile(map, path.string(), false)) {
            std::fprintf(stderr, "%s: %s\n", path.string().c_str(), map.getError().c_str());
            return false;
        }
        benchDocument(document, "real_" + path.stem().string());
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const uint64_t tiles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5200000;
    setLoadedClientReleaseId(settings().getInteger(SettingId::DEFAULT_CLIENT_VERSION));
    // The current floor and every floor below it, the box taken as drawn.
    settings().setInteger(SettingId::SELECTION_TYPE, 1);
    settings().setInteger(SettingId::COMPENSATED_SELECT, 0);
    // A whole map's copies are far above the default limit of the history.
    settings().setInteger(SettingId::UNDO_MEM_SIZE, 16384);
    // The buffer every document refers to; the timings copy into their own.
    CopyBuffer documentsBuffer;
    {
        installSampleMapItemTypes();
        MapDocument document(documentsBuffer);
        buildSampleMap(document.getMap(), largeSampleMapOptions(tiles));
        benchDocument(document, "generated");
    }
    return benchRealMaps(documentsBuffer) ? 0 : 1;
}
