// Timing of the map view: full redraws of a 1920 x 1080 canvas over the
// densest part of the real maps of the data folder (OTBM_REAL_DATA, else the
// shared 8.60 folder) at zooms 1, 4, 10, 16 and the widest, and the minimap
// redraw. Each frame time is the median of its frames, printed beside the
// median frame of an empty map at the same zoom: the floor of clearing the
// view and finishing the frame that no drawing can go under. A frame of a
// view scrolled by two tiles from the last shows what drawing the newly
// shown parts costs, the frames right after the first at a zoom what the
// view costs until it has its chunk pictures, a settled frame (every chunk
// with its picture, nothing changed) what a repaint costs (with the cells it
// still walks), a frame after an edit what a repaint costs once the map
// changed (what the view redraws of it): an edit that cannot say where
// (every tile drawn again), one tile swapped in as the history does, and a
// brush stroke of a few tiles. A change of zoom
// by a key step to zooms 4, 6 and 10 shows its first frame and the worst of
// its first ten, medians of a few changes. The driver is readied first, as
// the map view does when its context is set up, and what that costs is
// printed; each view's first frame comes with the drawing thread's
// processor time. Draws
// with OpenGL on a hidden window: run it under Xvfb, where Mesa renders in
// software (xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" build/bench/bench_map_view).
// The client is our own sample client, generated to cover every client id of
// the data folder's items.otb.
#include "bench_support.h"

#include "files/map_open_file.h"
#include "files/sprite_store.h"
#include "model/loaded_release.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_client.h"
#include "shell/core/map_view_geometry.h"
#include "shell/core/workbench.h"
#include "view/core/map_renderer.h"
#include "view/core/minimap_picture.h"
#include "view/gl/gl_draw_target.h"
#include "view/gl/gl_drawing_preparation.h"
#include "view/gl/gl_texture_backend.h"
#include "view/gl/offscreen_gl_context.h"

#include <GL/gl.h>

#include <algorithm>
#include <ctime>
#include <map>

namespace {

constexpr int canvasWidth = 1920;
constexpr int canvasHeight = 1080;
// Density is counted in blocks of this many tiles a side.
constexpr int block = 16;

void print(const std::string& name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name.c_str(), value, unit);
}

std::filesystem::path realDataFolder(const char* program)
{
    if (const char* folder = std::getenv("OTBM_REAL_DATA"); folder && *folder) {
        return folder;
    }
    // build/bench/bench_map_view lies three levels below the repository's parent.
    return std::filesystem::absolute(program).parent_path() / "../../../shared/realdata/860";
}

std::uint16_t highestClientId()
{
    std::uint16_t highest = 0;
    for (std::size_t id = 0; id < itemTypes().size(); ++id) {
        if (itemTypes().typeExists(std::uint16_t(id))) {
            highest = std::max(highest, itemTypes().getItemType(std::uint16_t(id)).clientId);
        }
    }
    return highest;
}

// items.otb twice: once to learn the client ids, once after the generated
// Tibia.dat so that every item type finds its sprite.
bool loadClientAndItems(const std::filesystem::path& data, const std::filesystem::path& client)
{
    std::string error;
    std::vector<std::string> warnings;
    const std::string otb = (data / "items.otb").string();
    if (!itemTypes().loadFromOtb(otb, error, warnings) ||
        !writeSampleClient(client.string(), 20, highestClientId())) {
        std::fprintf(stderr, "no client for %s: %s\n", otb.c_str(), error.c_str());
        return false;
    }
    SpriteStore& sprites = workbench().spriteStore();
    itemTypes().clear();
    if (!sprites.loadDat(error, warnings, (client / "Tibia.dat").string()) ||
        !sprites.loadSpr(error, warnings, (client / "Tibia.spr").string()) ||
        !itemTypes().loadFromOtb(otb, error, warnings) ||
        !itemTypes().loadFromXml((data / "items.xml").string(), error)) {
        std::fprintf(stderr, "cannot load the client data: %s\n", error.c_str());
        return false;
    }
    return true;
}

// The scroll position (on floor 7) of the view of widthTiles x heightTiles
// that holds the most things on floors 0 to 7.
std::pair<int, int> densestView(const Map& map, int widthTiles, int heightTiles)
{
    std::map<std::pair<int, int>, int> things;
    for (const TileCell& cell : map) {
        if (cell.z <= 7 && cell.tile) {
            things[{cell.x / block, cell.y / block}] += 1 + int(cell.tile->items.size());
        }
    }
    const int blocksWide = std::max(1, widthTiles / block), blocksHigh = std::max(1, heightTiles / block);
    int best = -1;
    std::pair<int, int> corner{0, 0};
    for (const auto& [start, count] : things) {
        int sum = 0;
        for (int bx = 0; bx < blocksWide; ++bx) {
            for (int by = 0; by < blocksHigh; ++by) {
                auto found = things.find({start.first + bx, start.second + by});
                sum += found == things.end() ? 0 : found->second;
            }
        }
        if (sum > best) {
            best = sum;
            corner = start;
        }
    }
    return {corner.first * block * 32, corner.second * block * 32};
}

// Counts what the renderer asks for and draws nothing: the renderer's own
// share of a frame.
class CountingTarget : public DrawTarget {
public:
    void beginFrame(int, int, double) override {}
    void texturedSquare(std::uint32_t, int, int, Rgba) override { ++quads; }
    void flatRectangle(int, int, int, int, Rgba) override { ++quads; }
    void colourPicture(int, int, const PixelImage&) override { ++quads; }
    void line(int, int, int, int, Rgba, bool) override {}
    void endFrame() override {}
    long quads = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The processor time the calling thread has had.
double threadProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Swaps copies of the tiles of a diagonal stroke from (x, y) on floor 7
// in, each selected or not.
void swapTilesIn(Map& map, int x, int y, int tiles, bool selected)
{
    for (int i = 0; i < tiles; ++i) {
        const Position position(x + i, y + i / 2, 7);
        const Tile* placed = map.getTile(position);
        std::unique_ptr<Tile> copy = placed ? placed->deepCopy() : Tile::create(map.getOrCreateTileCellAt(position));
        if (selected) {
            copy->select();
        } else {
            copy->deselect();
        }
        map.setTile(position, std::move(copy));
    }
}

void benchRedraw(Map& map, double zoom, const std::string& name)
{
    MapScene scene;
    scene.view.width = canvasWidth;
    scene.view.height = canvasHeight;
    scene.view.zoom = zoom;
    scene.view.floor = 7;
    const int widthTiles = int(canvasWidth * zoom / 32), heightTiles = int(canvasHeight * zoom / 32);
    std::tie(scene.view.scrollX, scene.view.scrollY) = densestView(map, widthTiles, heightTiles);
    const RenderOptions options;
    SpriteStore& sprites = workbench().spriteStore();
    GlMapLayerCache layerCache;
    // As the painter of a view makes its cache's first page.
    layerCache.makeFirstPage();
    GlDrawTarget target(static_cast<GlTextureBackend*>(sprites.textureBackend())->atlas(), &layerCache);
    auto frame = [&](const Map& shown) {
        MapRenderer renderer(target, sprites, shown, scene, options);
        renderer.renderFrame();
        glFinish();
        sprites.cleanTextures();
    };
    Clock::time_point start = Clock::now();
    const double firstProcessorStart = threadProcessorSeconds();
    frame(map);
    print(name + "_first_frame", secondsSince(start) * 1000, "ms");
    print(name + "_first_frame_thread_processor", (threadProcessorSeconds() - firstProcessorStart) * 1000, "ms");
    constexpr int frames = 20;
    const Map empty;
    auto medianFrame = [&](const Map& shown, int count) {
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            const Clock::time_point frameStart = Clock::now();
            frame(shown);
            times.push_back(secondsSince(frameStart) * 1000);
        }
        return median(times);
    };
    // The frames after a change of zoom draw the layer as it is while they
    // make its chunk pictures; the frames after them draw from the pictures.
    print(name + "_frame_after_zoom_change", medianFrame(map, 8), "ms");
    print(name + "_frame", medianFrame(map, frames), "ms");
    print(name + "_draw_calls", target.batchCount(), "calls");
    // Once every chunk has its picture, a repaint with nothing changed.
    for (int i = 0; i < 200 && !target.layerComplete(); ++i) {
        frame(map);
    }
    print(name + "_settled_frame", medianFrame(map, frames), "ms");
    {
        MapRenderer renderer(target, sprites, map, scene, options);
        renderer.renderFrame();
        glFinish();
        sprites.cleanTextures();
        // What a settled frame still walks of the map: nothing, once every
        // part of the view has its picture.
        print(name + "_settled_frame_cells_walked", double(renderer.cellsWalked()), "cells");
    }
    // A repaint after an edit that says not where it changed the map.
    // Beside each frame after an edit, the processor time of the drawing
    // thread alone (the walk and what it hands the target, without the
    // rasterizer's threads): steadier on a busy machine.
    std::vector<double> edited, editedProcessor;
    for (int i = 0; i < frames; ++i) {
        map.noteTilesChanged();
        const Clock::time_point frameStart = Clock::now();
        const double processorStart = threadProcessorSeconds();
        frame(map);
        edited.push_back(secondsSince(frameStart) * 1000);
        editedProcessor.push_back((threadProcessorSeconds() - processorStart) * 1000);
    }
    print(name + "_frame_after_an_unplaced_edit", median(edited), "ms");
    print(name + "_frame_after_an_unplaced_edit_thread_processor", median(editedProcessor), "ms");
    for (int i = 0; i < 200 && !target.layerComplete(); ++i) {
        frame(map);
    }
    // Repaints after tiles in the middle of the view were swapped for
    // copies, selected and unselected by turns, as the history swaps an
    // edit's tiles in: one tile, then a stroke of a brush.
    const int middleX = scene.view.scrollX / 32 + widthTiles / 2, middleY = scene.view.scrollY / 32 + heightTiles / 2;
    for (const int strokeTiles : {1, 12}) {
        std::vector<double> swapped, swappedProcessor;
        for (int i = 0; i < frames; ++i) {
            swapTilesIn(map, middleX, middleY, strokeTiles, i % 2 == 0);
            const Clock::time_point frameStart = Clock::now();
            const double processorStart = threadProcessorSeconds();
            frame(map);
            swapped.push_back(secondsSince(frameStart) * 1000);
            swappedProcessor.push_back((threadProcessorSeconds() - processorStart) * 1000);
        }
        const std::string edit = name + (strokeTiles == 1 ? "_frame_after_a_one_tile_edit" : "_frame_after_a_brush_stroke");
        print(edit, median(swapped), "ms");
        print(edit + "_thread_processor", median(swappedProcessor), "ms");
        // What such a frame walks of the map: the blocks of the tiles
        // swapped in, where the view draws blocks.
        swapTilesIn(map, middleX, middleY, strokeTiles, false);
        MapRenderer renderer(target, sprites, map, scene, options);
        renderer.renderFrame();
        glFinish();
        sprites.cleanTextures();
        print(edit + "_cells_walked", double(renderer.cellsWalked()), "cells");
    }
    for (int i = 0; i < 200 && !target.layerComplete(); ++i) {
        frame(map);
    }
    // A view dragged along: every frame two tiles further right, so that
    // what came into view is drawn anew.
    std::vector<double> scrolled;
    for (int i = 0; i < frames; ++i) {
        scene.view.scrollX += 64;
        const Clock::time_point frameStart = Clock::now();
        frame(map);
        scrolled.push_back(secondsSince(frameStart) * 1000);
    }
    scene.view.scrollX -= frames * 64;
    print(name + "_scrolling_frame", median(scrolled), "ms");
    print(name + "_empty_map_frame", medianFrame(empty, frames), "ms");
    CountingTarget counting;
    start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        MapRenderer renderer(counting, sprites, map, scene, options);
        renderer.renderFrame();
    }
    print(name + "_walk_without_drawing", secondsSince(start) * 1000 / frames, "ms");
    print(name + "_quads", double(counting.quads) / frames, "quads");
}

// A zoom change by one key step to the zoom, from a view whose chunk
// pictures were all made at the zoom before: the first frame at the new zoom
// and the worst of its first ten, each the median of a few changes.
void benchZoomChange(const Map& map, double zoom, const std::string& name)
{
    constexpr double keyStep = 0.3;
    MapScene scene;
    scene.view.width = canvasWidth;
    scene.view.height = canvasHeight;
    scene.view.floor = 7;
    const int widthTiles = int(canvasWidth * zoom / 32), heightTiles = int(canvasHeight * zoom / 32);
    std::tie(scene.view.scrollX, scene.view.scrollY) = densestView(map, widthTiles, heightTiles);
    const RenderOptions options;
    SpriteStore& sprites = workbench().spriteStore();
    std::vector<double> firsts, worsts;
    for (int change = 0; change < 5; ++change) {
        // A cache of its own each time: the pictures of a zoom shown before
        // would still be there.
        GlMapLayerCache layerCache;
        GlDrawTarget target(static_cast<GlTextureBackend*>(sprites.textureBackend())->atlas(), &layerCache);
        auto frame = [&] {
            const Clock::time_point start = Clock::now();
            MapRenderer(target, sprites, map, scene, options).renderFrame();
            glFinish();
            sprites.cleanTextures();
            return secondsSince(start) * 1000;
        };
        scene.view.zoom = zoom - keyStep;
        for (int i = 0; i < 40; ++i) {
            frame();
        }
        scene.view.zoom = zoom;
        firsts.push_back(frame());
        double worst = firsts.back();
        for (int i = 1; i < 10; ++i) {
            worst = std::max(worst, frame());
        }
        worsts.push_back(worst);
    }
    print(name + "_first_frame_after_zoom_change", median(firsts), "ms");
    print(name + "_worst_of_ten_frames_after_zoom_change", median(worsts), "ms");
}

void benchMinimap(const Map& map)
{
    const auto [scrollX, scrollY] = densestView(map, 205, 130);
    const MinimapArea area = minimapArea(scrollX / 32 + 102, scrollY / 32 + 65, 205, 130, map.getWidth(), map.getHeight());
    constexpr int repeats = 200;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < repeats; ++i) {
        MinimapPicture picture(205, 130);
        picture.drawTiles(map, area, 7);
    }
    print("minimap_redraw_205x130", secondsSince(start) * 1000 / repeats, "ms");
}

} // namespace

int main(int, char** argv)
{
    const std::filesystem::path data = realDataFolder(argv[0]);
    ScratchFolder client;
    setLoadedClientReleaseId(20);
    if (!loadClientAndItems(data, client.path)) {
        return 1;
    }
    OffscreenGlContext context(canvasWidth, canvasHeight);
    if (!context.isValid()) {
        std::fprintf(stderr, "no OpenGL: %s\n", context.error().c_str());
        return 1;
    }
    std::fprintf(stderr, "renderer: %s\n", context.rendererName().c_str());
    // As the map view sets up its context: the driver readied for the
    // drawing, which the first frames need not pay for again. Each view
    // below makes a layer cache of its own.
    auto backend = std::make_unique<GlTextureBackend>();
    const Clock::time_point preparing = Clock::now();
    {
        GlMapLayerCache layerCache;
        prepareMapDrawing(backend->atlas(), layerCache);
    }
    print("gl_drawing_preparation", secondsSince(preparing) * 1000, "ms");
    workbench().spriteStore().setTextureBackend(std::move(backend));
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(data, ignored)) {
        if (entry.path().extension() != ".otbm") {
            continue;
        }
        Map map;
        if (!openMapFile(map, entry.path().string(), false)) {
            std::fprintf(stderr, "cannot read %s\n", entry.path().string().c_str());
            return 1;
        }
        const std::string name = "real_" + entry.path().stem().string();
        benchRedraw(map, 1.0, name + "_redraw_1920x1080_zoom1");
        benchRedraw(map, 4.0, name + "_redraw_1920x1080_zoom4");
        // The widest zoom whose tiles are drawn as sprites.
        benchRedraw(map, 10.0, name + "_redraw_1920x1080_zoom10");
        benchRedraw(map, 16.0, name + "_redraw_1920x1080_zoom16");
        benchRedraw(map, MAX_ZOOM, name + "_redraw_1920x1080_widest_zoom" + std::to_string(int(MAX_ZOOM)));
        for (const double zoom : {4.0, 6.0, 10.0}) {
            benchZoomChange(map, zoom, name + "_redraw_1920x1080_zoom" + std::to_string(int(zoom)));
        }
        benchMinimap(map);
    }
    // The textures go while the context is still current.
    workbench().spriteStore().clear();
    workbench().spriteStore().setTextureBackend(nullptr);
    return 0;
}
