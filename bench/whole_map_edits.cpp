// The edits a map maker runs on a whole map, one after the other as in a
// session: select all, copy, paste at an offset and its undo, borderize the
// selection and its undo, move the selection and its undo, then clearing the
// history. Each step in seconds and tiles a second, and the resident bytes a
// tile after it, with the block pool's share of them (the rest is the
// heap's). Generated maps of one, two and five million tiles, each in a
// fresh process, give the growth as a ratio of seconds a tile; then the
// first real map of the data folder.
//
//   bench_whole_map_edits                every size and the real map
//   bench_whole_map_edits generated N    one generated map of N tiles
//   bench_whole_map_edits real           the first real map only
#include "editing/box_selection.h"
#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "model/block_pool.h"
#include "model/loaded_release.h"
#include "model/settings.h"

#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <time.h>

namespace {

constexpr uint64_t sizes[] = {1'000'000, 2'000'000, 5'000'000};
// Pasted and moved by a few tiles, so that most destinations replace tiles.
constexpr int32_t shift = 8;

struct Extent {
    int32_t minX = mapMaxCoordinate, minY = mapMaxCoordinate, maxX = 0, maxY = 0;
};

Extent extentOf(const Map& map)
{
    Extent extent;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        extent.minX = std::min<int32_t>(extent.minX, it->x);
        extent.minY = std::min<int32_t>(extent.minY, it->y);
        extent.maxX = std::max<int32_t>(extent.maxX, it->x);
        extent.maxY = std::max<int32_t>(extent.maxY, it->y);
    }
    return extent;
}

double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class Session {
public:
    Session(MapDocument& document, const std::string& name) : document_(document), name_(name) {}

    // Times the step and prints its seconds, the processor seconds of all
    // its threads (on a busy machine the steadier figure), the seconds until
    // what it dropped from the history is deleted too, its rate over the
    // tiles it handles and the resident bytes a tile after it, all and the
    // block pool's.
    template <typename Step>
    void run(const std::string& step, Step body)
    {
        const Clock::time_point start = Clock::now();
        const double processorStart = processorSeconds();
        const double handled = body();
        const double seconds = secondsSince(start);
        // The history deletes what the step dropped on a thread of its own
        // after the step has returned: its processor time and the memory it
        // gives back count with the step.
        document_.getActionQueue().settleDroppedBatches();
        const double settledSeconds = secondsSince(start);
        const double processor = processorSeconds() - processorStart;
        const double tiles = double(document_.getMap().getTileCount());
        std::printf("%s_%s_seconds %.3f s\n", name_.c_str(), step.c_str(), seconds);
        std::printf("%s_%s_processor_seconds %.3f s\n", name_.c_str(), step.c_str(), processor);
        std::printf("%s_%s_settled_seconds %.3f s\n", name_.c_str(), step.c_str(), settledSeconds);
        std::printf("%s_%s_tiles_per_second %.0f tiles/s\n", name_.c_str(), step.c_str(), handled / seconds);
        std::printf("%s_%s_resident_bytes_per_tile %.1f B\n", name_.c_str(), step.c_str(), residentBytes() / tiles);
        std::printf("%s_%s_block_pool_bytes_per_tile %.1f B\n", name_.c_str(), step.c_str(),
                    double(BlockPool::heldChunkBytes()) / tiles);
        std::fflush(stdout);
    }

private:
    MapDocument& document_;
    std::string name_;
};

void benchDocument(MapDocument& document, const std::string& name)
{
    Map& map = document.getMap();
    Selection& selection = document.getSelection();
    ActionQueue& history = document.getActionQueue();
    const double tiles = double(map.getTileCount());
    std::printf("%s_tiles %.0f tiles\n", name.c_str(), tiles);
    std::printf("%s_loaded_resident_bytes_per_tile %.1f B\n", name.c_str(), residentBytes() / tiles);
    std::printf("%s_loaded_block_pool_bytes_per_tile %.1f B\n", name.c_str(), double(BlockPool::heldChunkBytes()) / tiles);
    const Extent extent = extentOf(map);
    const auto selectAll = [&] {
        selectBox(document, extent.minX, extent.minY, extent.maxX, extent.maxY, 0);
        return double(selection.size());
    };
    const auto undo = [&] {
        history.undo();
        return tiles;
    };
    Session session(document, name);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    for (const int workers : {1, cores}) {
        settings().setInteger(SettingId::WORKER_THREADS, workers);
        session.run("select_all_" + std::to_string(workers) + "_workers", selectAll);
        history.undo();
    }
    session.run("select_all", selectAll);
    CopyBuffer buffer;
    session.run("copy", [&] {
        buffer.copy(document, groundFloor);
        return double(buffer.getTiles().getTileCount());
    });
    session.run("paste", [&] {
        const Position& origin = buffer.getOrigin();
        pasteCopyBuffer(document, buffer, Position(origin.x + shift, origin.y + shift, origin.z));
        return double(buffer.getTiles().getTileCount());
    });
    session.run("paste_undo", undo);
    session.run("borderize", [&] {
        const double selected = double(selection.size());
        document.borderizeSelection();
        return selected;
    });
    session.run("borderize_undo", undo);
    session.run("move", [&] {
        const double selected = double(selection.size());
        document.moveSelection(Position(-shift, -shift, 0));
        return selected;
    });
    session.run("move_undo", undo);
    session.run("clear_history", [&] {
        history.clear();
        return tiles;
    });
}

int benchGenerated(uint64_t tiles)
{
    installSampleMapItemTypes();
    ScratchFolder folder;
    if (!loadSampleMapMaterials(folder)) {
        return 1;
    }
    CopyBuffer documentsBuffer;
    MapDocument document(documentsBuffer);
    buildSampleMap(document.getMap(), largeSampleMapOptions(tiles));
    benchDocument(document, "generated_" + std::to_string(tiles / 1'000'000) + "m");
    return 0;
}

int benchRealMap()
{
    const std::filesystem::path data = realDataFolder();
    const std::vector<std::filesystem::path> maps = realMapsIn(data);
    if (maps.empty() || !loadRealItemTypes(data)) {
        std::fprintf(stderr, "no real map in %s\n", data.string().c_str());
        return 1;
    }
    CopyBuffer documentsBuffer;
    MapDocument document(documentsBuffer);
    if (!openMapFile(document.getMap(), maps.front().string(), false)) {
        std::fprintf(stderr, "%s: %s\n", maps.front().string().c_str(), document.getMap().getError().c_str());
        return 1;
    }
    benchDocument(document, "real_" + maps.front().stem().string());
    return 0;
}

// The name and value of each "name value unit" line.
std::vector<std::pair<std::string, double>> figuresOf(const std::string& output)
{
    std::vector<std::pair<std::string, double>> figures;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name;
        double value = 0;
        if (fields >> name >> value) {
            figures.emplace_back(name, value);
        }
    }
    return figures;
}

// Each size in a process of its own, whose heap no other size has touched;
// then the seconds a tile of each step at the largest size over those at the
// smallest, which is 1 for a step linear in the tiles.
int benchEverySize()
{
    std::map<uint64_t, std::map<std::string, double>> secondsPerTile;
    for (const uint64_t tiles : sizes) {
        std::string output;
        if (!runThisProgram({"generated", std::to_string(tiles)}, output)) {
            std::fprintf(stderr, "the run of %llu tiles failed\n", (unsigned long long)tiles);
            return 1;
        }
        std::fputs(output.c_str(), stdout);
        const std::string prefix = "generated_" + std::to_string(tiles / 1'000'000) + "m_";
        for (const auto& [key, value] : figuresOf(output)) {
            const std::string suffix = "_tiles_per_second";
            if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                value > 0) {
                secondsPerTile[tiles][key.substr(prefix.size(), key.size() - prefix.size() - suffix.size())] =
                    1.0 / value;
            }
        }
    }
    for (const auto& [step, smallest] : secondsPerTile[sizes[0]]) {
        const auto largest = secondsPerTile[sizes[2]].find(step);
        if (largest != secondsPerTile[sizes[2]].end()) {
            std::printf("growth_%s_5m_over_1m %.2f ratio\n", step.c_str(), largest->second / smallest);
        }
    }
    std::fflush(stdout);
    std::string output;
    if (!runThisProgram({"real"}, output)) {
        std::fputs(output.c_str(), stdout);
        return 1;
    }
    std::fputs(output.c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    setLoadedClientReleaseId(settings().getInteger(SettingId::DEFAULT_CLIENT_VERSION));
    // The current floor and every floor below it, the box taken as drawn.
    settings().setInteger(SettingId::SELECTION_TYPE, 1);
    settings().setInteger(SettingId::COMPENSATED_SELECT, 0);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "generated" && argc > 2) {
        return benchGenerated(std::strtoull(argv[2], nullptr, 10));
    }
    if (mode == "real") {
        return benchRealMap();
    }
    return benchEverySize();
}
