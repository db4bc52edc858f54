// A brush stroke of ten thousand tiles on a generated map: the seconds to
// deep-copy and change the tiles, to commit the stroke into the history, to
// undo and to redo it, and what the history keeps per changed tile, both as
// its own estimate and as the growth of the process's resident size.
#include "editing/map_document.h"
#include "editing/copy_buffer.h"
#include "model/item.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "sample/sample_map.h"

#include "bench_support.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr uint64_t mapTiles = 1'000'000;
constexpr int strokeSide = 100;

} // namespace

int main()
{
    installSampleMapItemTypes();
    setLoadedClientReleaseId(settings().getInteger(SettingId::DEFAULT_CLIENT_VERSION));
    CopyBuffer copyBuffer;
    MapDocument document(copyBuffer);
    buildSampleMap(document.getMap(), largeSampleMapOptions(mapTiles));
    Map& map = document.getMap();

    const double residentBefore = residentBytes();
    Clock::time_point start = Clock::now();
    std::unique_ptr<Action> stroke = document.getActionQueue().createAction(ActionKind::draw);
    for (int x = 0; x < strokeSide; ++x) {
        for (int y = 0; y < strokeSide; ++y) {
            // The generated map leaves some positions empty, as real maps do.
            const Tile* placed = map.getTileAt(200 + x, 200 + y, groundFloor);
            std::unique_ptr<Tile> copy =
                placed ? placed->deepCopy() : Tile::create(map.getOrCreateTileCell(200 + x, 200 + y, groundFloor));
            copy->addItem(Item::create(SampleMapItem::rock));
            stroke->addTile(std::move(copy));
        }
    }
    const double copySeconds = secondsSince(start);
    const size_t changedTiles = stroke->size();

    start = Clock::now();
    document.addAction(std::move(stroke), 2);
    const double commitSeconds = secondsSince(start);
    const double residentAfter = residentBytes();
    start = Clock::now();
    document.getActionQueue().undo();
    const double undoSeconds = secondsSince(start);
    start = Clock::now();
    document.getActionQueue().redo();
    const double redoSeconds = secondsSince(start);

    std::printf("stroke_tiles %zu tiles\n", changedTiles);
    std::printf("stroke_copy %.6f seconds\n", copySeconds);
    std::printf("stroke_commit %.6f seconds\n", commitSeconds);
    std::printf("stroke_undo %.6f seconds\n", undoSeconds);
    std::printf("stroke_redo %.6f seconds\n", redoSeconds);
    std::printf("undo_estimate_per_tile %.1f bytes\n",
                double(document.getActionQueue().getMemoryTotal()) / double(changedTiles));
    std::printf("undo_resident_per_tile %.1f bytes\n", (residentAfter - residentBefore) / double(changedTiles));
    return 0;
}
