// Selecting the whole of a generated map of five million tiles with one
// worker and with a worker for each processor, in tiles per second of the
// whole selection step (the workers' copies and the commit).
#include "editing/box_selection.h"
#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "sample/sample_map.h"

#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

constexpr uint64_t mapTiles = 5'000'000;

double tilesPerSecond(MapDocument& document, const SampleMapOptions& options, int workers)
{
    settings().setInteger(SettingId::WORKER_THREADS, workers);
    const Clock::time_point start = Clock::now();
    selectBox(document, options.originX, options.originY, options.originX + options.width - 1,
              options.originY + options.height - 1, groundFloor);
    const double seconds = secondsSince(start);
    const double selected = double(document.getSelection().size());
    document.getActionQueue().undo();
    return selected / seconds;
}

} // namespace

int main()
{
    installSampleMapItemTypes();
    setLoadedClientReleaseId(settings().getInteger(SettingId::DEFAULT_CLIENT_VERSION));
    // The current floor and those below it: the type that spreads over workers.
    settings().setInteger(SettingId::SELECTION_TYPE, 1);
    // A whole map's copies are far above the default limit of the history.
    settings().setInteger(SettingId::UNDO_MEM_SIZE, 16384);
    CopyBuffer copyBuffer;
    MapDocument document(copyBuffer);
    const SampleMapOptions options = largeSampleMapOptions(mapTiles);
    buildSampleMap(document.getMap(), options);
    const int allWorkers = int(std::max(1u, std::thread::hardware_concurrency()));

    std::printf("select_map_tiles %llu tiles\n", (unsigned long long)document.getMap().getTileCount());
    std::printf("select_map_1_worker %.0f tiles/s\n", tilesPerSecond(document, options, 1));
    std::printf("select_map_%d_workers %.0f tiles/s\n", allWorkers, tilesPerSecond(document, options, allWorkers));
    return 0;
}
