// The map layer laid from what the floor blocks drew in earlier frames: the
// same calls as a frame that walks every tile, with only the blocks that came
// into view walked.
#include "renderer_fixture.h"

#include "model/work_on_cores.h"
#include "view/core/floor_block_drawings.h"

#include <gtest/gtest.h>

#include <map>

class FloorBlockDrawingsTest : public RendererTest {
protected:
    FloorBlockDrawingsTest()
    {
        addItemType(grass, 100, {1}).group = ItemGroup::Ground;
        addItemType(bush, 101, {2});
        for (int x = 0; x < 60; x += 3) {
            for (int y = 0; y < 50; y += 2) {
                Tile& tile = placeTile(x, y, 7, grass);
                if ((x + y) % 4 == 0) {
                    addItem(tile, bush);
                }
            }
        }
        // Beyond the tiles a view at zoom 4 walks until it scrolls by two.
        addItem(placeTile(90, 10, 7, grass), bush);
        scene.view.zoom = 4;
    }
    // The calls of a frame that walks every tile.
    std::vector<DrawCall> walkedFrame()
    {
        target.keptBlocks = nullptr;
        return render();
    }
    // The calls of a frame laid from the kept drawings, and the cells it walked.
    std::pair<std::vector<DrawCall>, long> keptFrame()
    {
        target.keptBlocks = &kept;
        MapRenderer renderer(target, *store, map, scene, options);
        renderer.renderFrame();
        return {target.calls, renderer.cellsWalked()};
    }
    static constexpr std::uint16_t grass = 10, bush = 11;
    FloorBlockDrawings kept;
};

TEST_F(FloorBlockDrawingsTest, AScrolledFrameWalksOnlyTheBlocksThatCameIntoView)
{
    const std::vector<DrawCall> first = walkedFrame();
    auto [calls, walked] = keptFrame();
    EXPECT_EQ(calls, first);
    EXPECT_GT(walked, 0);
    std::tie(calls, walked) = keptFrame();
    EXPECT_EQ(calls, first);
    EXPECT_EQ(walked, 0);
    // Two tiles on, the leaf of (90, 10) comes into the walk.
    scene.view.scrollX += 64;
    const std::vector<DrawCall> scrolled = walkedFrame();
    std::tie(calls, walked) = keptFrame();
    EXPECT_EQ(calls, scrolled);
    EXPECT_EQ(walked, 16);
}

TEST_F(FloorBlockDrawingsTest, AZoomThatHidesTheItemsLaysTheKeptDrawingWithoutThem)
{
    keptFrame();
    scene.view.zoom = 10;
    const std::vector<DrawCall> hidden = walkedFrame();
    auto [calls, walked] = keptFrame();
    EXPECT_EQ(calls, hidden);
    // The wider view takes in the leaf of (90, 10) only.
    EXPECT_EQ(walked, 16);
    // Drawn without the items, a block is walked again for a zoom that
    // shows them.
    FloorBlockDrawings fresh;
    target.keptBlocks = &fresh;
    MapRenderer(target, *store, map, scene, options).renderFrame();
    scene.view.zoom = 4;
    const std::vector<DrawCall> shown = walkedFrame();
    target.keptBlocks = &fresh;
    MapRenderer renderer(target, *store, map, scene, options);
    renderer.renderFrame();
    EXPECT_EQ(target.calls, shown);
    EXPECT_GT(renderer.cellsWalked(), 0);
}

TEST_F(FloorBlockDrawingsTest, AnEditOrAnotherSwitchWalksTheTilesAgain)
{
    keptFrame();
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"an edit", [&] { addItem(*map.getTileAt(3, 2, 7), bush); map.noteTilesChanged(); }},
        {"a switch", [&] { options.items = false; }},
        {"a floor", [&] { scene.view.floor = 6; }},
    };
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        apply();
        const std::vector<DrawCall> walked = walkedFrame();
        auto [calls, cells] = keptFrame();
        EXPECT_EQ(calls, walked);
        EXPECT_GT(cells, 0);
    }
}

class FloorBlocksOnCoresTest : public RendererTest {
protected:
    FloorBlocksOnCoresTest()
    {
        placeLayeredMap(120, 90);
        scene.view.floor = 5;
    }
    ~FloorBlocksOnCoresTest() override { setCoreWorkers(0); }

    // The calls of a frame drawn on that many workers with no texture made
    // yet, each texture named by the order it was made in: the same names
    // mean the same textures asked for in the same order.
    std::vector<DrawCall> frameOnWorkers(std::size_t workers, FloorBlockDrawings* kept)
    {
        setCoreWorkers(workers);
        store->unloadTextures();
        textureCalls.clear();
        target.keptBlocks = kept;
        std::vector<DrawCall> calls = render();
        std::map<std::uint32_t, std::uint32_t> madeAs;
        for (const RecordingTextureBackend::Call& call : textureCalls) {
            if (call.create) {
                madeAs.emplace(call.name, std::uint32_t(madeAs.size() + 1));
            }
        }
        for (DrawCall& call : calls) {
            if (call.kind == DrawCall::Kind::Textured) {
                call.texture = madeAs.count(call.texture) ? madeAs[call.texture] : 0;
            }
        }
        return calls;
    }
};

TEST_F(FloorBlocksOnCoresTest, BlocksRecordedOnManyWorkersLayWhatOneWorkerDraws)
{
    // Zoom 10 hides the items and creatures; each view takes in hundreds
    // of blocks a floor, tasks for many workers.
    for (const double zoom : {4.0, 10.0}) {
        SCOPED_TRACE(zoom);
        scene.view.zoom = zoom;
        const std::vector<DrawCall> walked = frameOnWorkers(1, nullptr);
        ASSERT_GT(callsOf(DrawCall::Kind::Textured).size(), 1000u);
        for (const std::size_t workers : {1, 3, 16}) {
            SCOPED_TRACE(workers);
            FloorBlockDrawings kept;
            EXPECT_EQ(frameOnWorkers(workers, &kept), walked);
            // Laid again from what the workers recorded.
            const std::vector<DrawCall> recorded = target.calls;
            EXPECT_EQ(render(), recorded);
        }
    }
}
