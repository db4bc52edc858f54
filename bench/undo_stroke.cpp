// A brush stroke of ten thousand tiles on a generated map: the seconds to
// deep-copy and change the tiles, to commit the stroke into the history, to
// undo and to redo it, and what the history keeps per changed tile, both as
// its own estimate and as the growth of the process's resident size. Then
// the same for a ground brush's stroke through the drawing path, which
// also re-borders the ring around it.
#include "editing/brush_footprint.h"
#include "editing/brush_registry.h"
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

// Paints stone over a square of ten thousand tiles with the ground brush,
// borders and all, then undoes and redoes it.
bool groundStroke(MapDocument& document)
{
    ScratchFolder folder;
    if (!loadSampleMapMaterials(folder)) {
        return false;
    }
    BrushContext context;
    context.currentBrush = brushRegistry().getBrush("stone");
    const Position corner(400, 400, groundFloor);
    BrushFootprint footprint = collectRectangleFootprint(
        corner, Position(corner.x + strokeSide - 1, corner.y + strokeSide - 1, groundFloor), MapBounds{});
    // A history of its own: the stroke is not grouped with the one before.
    ActionQueue& history = document.getActionQueue();
    history.clear();
    const uint64_t memoryBefore = history.getMemoryTotal();
    Clock::time_point start = Clock::now();
    document.applyBrushWithBorders(context, footprint.painted, footprint.ring, false, true);
    const double strokeSeconds = secondsSince(start);
    const BatchAction& batch = history.getBatch(history.size() - 1);
    size_t changedTiles = 0;
    for (const auto& action : batch.getActions()) {
        changedTiles += action->size();
    }
    start = Clock::now();
    history.undo();
    const double undoSeconds = secondsSince(start);
    start = Clock::now();
    history.redo();
    const double redoSeconds = secondsSince(start);
    std::printf("ground_stroke_painted %zu tiles\n", footprint.painted.size());
    std::printf("ground_stroke_changed %zu tiles\n", changedTiles);
    std::printf("ground_stroke_commit %.6f seconds\n", strokeSeconds);
    std::printf("ground_stroke_undo %.6f seconds\n", undoSeconds);
    std::printf("ground_stroke_redo %.6f seconds\n", redoSeconds);
    std::printf("ground_stroke_undo_estimate_per_tile %.1f bytes\n",
                double(history.getMemoryTotal() - memoryBefore) / double(changedTiles));
    unloadMaterials();
    return true;
}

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
    return groundStroke(document) ? 0 : 1;
}
