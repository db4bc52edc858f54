// Frames drawn by OpenGL (Mesa under Xvfb) and read back: the ground's
// colour at its cells, the grid's lines, texture names from OpenGL, the
// colours of a wide zoom, the map layer drawn from the pictures of its chunks
// and from their stand-in while the pictures are made, a frame whose
// layer's inputs stayed the same shown without walking the map, and the same
// pixels whether the floor blocks are recorded on one core or many, and
// whether the driver was readied for the drawing first or not.
#include "view/renderer_fixture.h"

#include "files/game_sprite_image.h"
#include "files/minimap_palette.h"
#include "model/work_on_cores.h"
#include "view/gl/gl_draw_target.h"
#include "view/gl/gl_drawing_preparation.h"
#include "view/gl/gl_map_layer_cache.h"
#include "view/gl/gl_texture_backend.h"
#include "view/gl/offscreen_gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

constexpr int viewWidth = 320;
constexpr int viewHeight = 240;
constexpr std::uint32_t groundColour = 0x3C8C28;
// What the ground shows when its tile is a pixel or two.
constexpr std::uint8_t groundMinimapColour = 24;

} // namespace

class GlFrameTest : public RendererTest {
protected:
    GlFrameTest() : context(viewWidth, viewHeight)
    {
        auto backend = std::make_unique<GlTextureBackend>();
        atlas = &backend->atlas();
        store->setTextureBackend(std::move(backend));
        ItemType& ground = addItemType(1, 100, {1});
        ground.group = ItemGroup::Ground;
        ground.minimapColour = groundMinimapColour;
        fillPicture(1, groundColour);
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 6; ++y) {
                placeTile(x, y, 7, 1);
            }
        }
        scene.view.width = viewWidth;
        scene.view.height = viewHeight;
    }
    ~GlFrameTest() override
    {
        // The textures go while their context is still there.
        store.reset();
    }

    // Through the layer cache when one is given.
    std::vector<std::uint8_t> drawFrame(GlMapLayerCache* layerCache = nullptr)
    {
        GlDrawTarget glTarget(*atlas, layerCache);
        MapRenderer renderer(glTarget, *store, map, scene, options);
        renderer.renderFrame();
        batches = glTarget.batchCount();
        return readFramePixels(viewWidth, viewHeight);
    }
    // Zoom 2, chunks of 8 x 8 tiles, with tile (9, 1) in a second chunk;
    // a red ground of id 2 to change tiles to.
    void useTwoChunksAndARedGround()
    {
        addItemType(2, 101, {2}).group = ItemGroup::Ground;
        fillPicture(2, 0xC81E1E);
        scene.view.zoom = 2;
        placeTile(9, 1, 7, 1);
    }
    static Rgb pixelAt(const std::vector<std::uint8_t>& rgb, int x, int y)
    {
        const std::uint8_t* p = &rgb[(std::size_t(y) * viewWidth + x) * 3];
        return {p[0], p[1], p[2]};
    }

    OffscreenGlContext context;
    GlTextureAtlas* atlas = nullptr;
    int batches = 0;
};

TEST_F(GlFrameTest, TheGroundShowsItsColourAtItsCells)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    const std::vector<std::uint8_t> frame = drawFrame();
    const Rgb ground{0x3C, 0x8C, 0x28};
    EXPECT_EQ(pixelAt(frame, 5 * 32 + 16, 3 * 32 + 16), ground);
    EXPECT_EQ(pixelAt(frame, 0, 0), ground);
    EXPECT_EQ(pixelAt(frame, 7 * 32 + 31, 5 * 32 + 31), ground);
    // Beyond the tiles the view stays black.
    EXPECT_EQ(pixelAt(frame, 8 * 32 + 4, 3 * 32), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixelAt(frame, 4, 6 * 32 + 4), (Rgb{0, 0, 0}));
    // Forty-eight squares of one texture: one draw call.
    EXPECT_EQ(batches, 1);
}

TEST_F(GlFrameTest, TheGridAddsItsLines)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    options.grid = true;
    const std::vector<std::uint8_t> frame = drawFrame();
    // Half-transparent white over the ground on the tile edges only. A line
    // on a pixel edge lights the pixel on one side of it.
    const Rgb line = pixelAt(frame, 5 * 32 + 16, 3 * 32);
    EXPECT_NEAR(line.red, (0x3C + 255) / 2, 2);
    EXPECT_NEAR(line.green, (0x8C + 255) / 2, 2);
    EXPECT_EQ(pixelAt(frame, 5 * 32 + 16, 3 * 32 + 16), (Rgb{0x3C, 0x8C, 0x28}));
    const Rgb column = pixelAt(frame, 5 * 32, 3 * 32 + 16);
    const Rgb columnLeft = pixelAt(frame, 5 * 32 - 1, 3 * 32 + 16);
    EXPECT_TRUE(column == line || columnLeft == line);
}

TEST_F(GlFrameTest, DifferentSpritesShareOneDrawCallThroughTheAtlas)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    // Picture 0 is as good a picture as any other.
    addItemType(2, 101, {0});
    fillPicture(0, 0xFF0000);
    Tile& tile = placeTile(3, 2, 7, 0);
    tile.addItem(Item::create(2));
    const std::vector<std::uint8_t> frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 3 * 32 + 16, 2 * 32 + 16), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixelAt(frame, 3 * 32, 2 * 32), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixelAt(frame, 3 * 32 + 31, 2 * 32 + 31), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixelAt(frame, 4 * 32, 2 * 32 + 16), (Rgb{0x3C, 0x8C, 0x28}));
    EXPECT_EQ(batches, 1);
    const std::uint32_t name = store->findImage(0)->textureName();
    EXPECT_NE(name, 0u);
    EXPECT_NE(name, store->findImage(1)->textureName());
    // The atlas's page is a texture of OpenGL's own naming.
    ASSERT_EQ(atlas->pageCount(), 1u);
    EXPECT_TRUE(glIsTexture(atlas->placement(name).texture));
}

TEST_F(GlFrameTest, AWideZoomShowsEachTileInItsMinimapColour)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    map.getTileAt(3, 2, 7)->select();
    scene.view.zoom = 16; // a tile is 2 pixels
    const std::vector<std::uint8_t> frame = drawFrame();
    const Rgb colour = minimapPalette()[groundMinimapColour];
    const Rgb selected{std::uint8_t(colour.red / 2), std::uint8_t(colour.green / 2), std::uint8_t(colour.blue / 2)};
    EXPECT_EQ(pixelAt(frame, 0, 0), colour);
    EXPECT_EQ(pixelAt(frame, 15, 11), colour);
    EXPECT_EQ(pixelAt(frame, 6, 4), selected);
    EXPECT_EQ(pixelAt(frame, 7, 5), selected);
    EXPECT_EQ(pixelAt(frame, 8, 5), colour);
    // Beyond the tiles the view stays black.
    EXPECT_EQ(pixelAt(frame, 16, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixelAt(frame, 5, 12), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixelAt(frame, 300, 200), (Rgb{0, 0, 0}));
}

TEST_F(GlFrameTest, AWideZoomShowsTheSamePixelsFromItsKeptPictures)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    // Tiles on both sides of the kept pictures' edges (every 128 tiles).
    for (int x = 100; x < 170; x += 3) {
        for (int y = 100; y < 160; y += 2) {
            placeTile(x, y, 7, 1);
        }
    }
    map.getTileAt(127, 128, 7)->select();
    const struct {
        double zoom;
        int scrollX;
        int scrollY;
    } views[] = {{16, 100 * 32, 100 * 32}, {16, 90 * 32 + 8, 95 * 32 + 24}, {25, 80 * 32 + 13, 70 * 32 + 5}};
    GlMapLayerCache cache;
    for (const auto& v : views) {
        scene.view.zoom = v.zoom;
        scene.view.scrollX = v.scrollX;
        scene.view.scrollY = v.scrollY;
        const std::vector<std::uint8_t> direct = drawFrame();
        EXPECT_EQ(drawFrame(&cache), direct) << v.zoom << " " << v.scrollX;
        // The second frame shows the textures the first one made.
        EXPECT_EQ(drawFrame(&cache), direct) << v.zoom << " " << v.scrollX;
    }
}

TEST_F(GlFrameTest, ZoomedOutTheMapLayerComesFromChunkPicturesRedrawnWhereTheirDrawingChanged)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    useTwoChunksAndARedGround();
    const std::vector<std::uint8_t> direct = drawFrame();
    GlMapLayerCache cache;
    EXPECT_EQ(drawFrame(&cache), direct);
    // Drawn again from the pictures alone: one call for the two chunks,
    // whose pictures share a texture.
    EXPECT_EQ(drawFrame(&cache), direct);
    EXPECT_EQ(batches, 1);
    // A tile that changed (swapped in, as an edit puts it) shows at once.
    std::unique_ptr<Tile> changed = map.getTileAt(7, 5, 7)->deepCopy();
    changed->ground = nullptr;
    changed->addItem(Item::create(2));
    changed->update();
    map.swapTile(7, 5, 7, std::move(changed));
    const std::vector<std::uint8_t> after = drawFrame(&cache);
    EXPECT_EQ(pixelAt(after, 7 * 16 + 8, 5 * 16 + 8), (Rgb{0xC8, 0x1E, 0x1E}));
    EXPECT_EQ(pixelAt(after, 9 * 16 + 8, 1 * 16 + 8), (Rgb{0x3C, 0x8C, 0x28}));
    EXPECT_EQ(after, drawFrame());
}

TEST_F(GlFrameTest, ChunkPicturesSharingATextureShowNothingOfEachOtherAtTheirEdges)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    useTwoChunksAndARedGround();
    // Red grounds beside the green ones, so that the pictures laid side by
    // side in their texture differ at every edge.
    for (int x = 8; x < 16; ++x) {
        for (int y = 0; y < 6; ++y) {
            placeTile(x, y, 7, 2);
        }
    }
    GlMapLayerCache cache;
    // Scrolled by odd map pixels at zoom 2, the chunks' edges fall on the
    // centres of pixels.
    for (const int scroll : {1, 3, 33}) {
        scene.view.scrollX = scroll;
        scene.view.scrollY = scroll;
        const std::vector<std::uint8_t> direct = drawFrame();
        drawFrame(&cache);
        EXPECT_EQ(drawFrame(&cache), direct) << scroll;
    }
}

TEST_F(GlFrameTest, ChunksAFrameCannotMakeShowTheirTilesColoursUntilALaterFrameMakesThem)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    scene.view.zoom = 2; // chunks of 8 x 8 tiles
    placeTile(9, 1, 7, 1);
    const std::vector<std::uint8_t> direct = drawFrame();
    // Each frame makes the picture of one chunk, the one nearest the middle.
    GlMapLayerCache cache(1);
    GlDrawTarget glTarget(*atlas, &cache);
    auto frame = [&] {
        MapRenderer(glTarget, *store, map, scene, options).renderFrame();
        return readFramePixels(viewWidth, viewHeight);
    };
    const std::vector<std::uint8_t> first = frame();
    EXPECT_FALSE(glTarget.layerComplete());
    // The chunk of tile (9, 1) is made; the other shows its tiles in the
    // average colour of their ground, and black where there are none.
    EXPECT_EQ(pixelAt(first, 9 * 16 + 8, 1 * 16 + 8), (Rgb{0x3C, 0x8C, 0x28}));
    EXPECT_EQ(pixelAt(first, 3 * 16 + 8, 2 * 16 + 8), (Rgb{0x3C, 0x8C, 0x28}));
    EXPECT_EQ(pixelAt(first, 3 * 16 + 8, 7 * 16 + 8), (Rgb{0, 0, 0}));
    EXPECT_EQ(frame(), direct);
    EXPECT_TRUE(glTarget.layerComplete());
    // Back from another zoom, the pictures of this one are still there.
    scene.view.zoom = 3;
    frame();
    scene.view.zoom = 2;
    EXPECT_EQ(frame(), direct);
    EXPECT_TRUE(glTarget.layerComplete());
}

TEST_F(GlFrameTest, APictureSeenFromAfarShowsTheColourOfItsOpaquePixelsAsMuchAsItCovers)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    // The left half red, the right half transparent (its colour counts for
    // nothing).
    std::vector<std::uint8_t> rgba(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::array<std::uint8_t, 4> pixel =
                x < 16 ? std::array<std::uint8_t, 4>{200, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 255, 0};
            std::copy(pixel.begin(), pixel.end(), rgba.begin() + (y * 32 + x) * 4);
        }
    }
    GlTextureAtlas pictures;
    const std::uint32_t handle = pictures.add(rgba.data());
    EXPECT_EQ(pictures.averageColour(handle), (Rgba{200, 0, 0, 127}));
}

TEST_F(GlFrameTest, AfterAChangeOfZoomThePicturesOfTheZoomShownWholeStandInUntilTheNewOnesAreMade)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    scene.view.zoom = 2;
    placeTile(9, 1, 7, 1);
    GlMapLayerCache cache(1);
    GlDrawTarget glTarget(*atlas, &cache);
    auto frame = [&] {
        MapRenderer(glTarget, *store, map, scene, options).renderFrame();
        return readFramePixels(viewWidth, viewHeight);
    };
    frame();
    frame();
    ASSERT_TRUE(glTarget.layerComplete());
    // The ground of tile (3, 2) goes; at zoom 1.5 its chunk (of 6 x 6 tiles)
    // is not made in the first frame, and the picture of zoom 2 shows it as
    // it was.
    Tile& changed = *map.getTileAt(3, 2, 7);
    changed.ground = nullptr;
    changed.update();
    // A change in place, noted as the editor notes it.
    map.noteTilesChanged();
    scene.view.zoom = 1.5;
    const int x = int((3 * 32 + 16) / 1.5), y = int((2 * 32 + 16) / 1.5);
    EXPECT_EQ(pixelAt(frame(), x, y), (Rgb{0x3C, 0x8C, 0x28}));
    EXPECT_FALSE(glTarget.layerComplete());
    EXPECT_EQ(pixelAt(frame(), x, y), (Rgb{0, 0, 0}));
    EXPECT_TRUE(glTarget.layerComplete());
}

TEST_F(GlFrameTest, PicturesOfAZoomCoverWhatTheirChunksAllHavePicturesFor)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    GlMapLayerCache cache;
    // Chunks of 256 map pixels at zoom 2: (0, 0) and (1, 0) have pictures,
    // (0, 1) only an entry.
    cache.textureOf(cache.entry(2, 0, 0));
    cache.textureOf(cache.entry(2, 1, 0));
    cache.entry(2, 0, 1);
    EXPECT_TRUE(cache.picturesCover(2, 0, 0, 256, 256));
    EXPECT_TRUE(cache.picturesCover(2, 100, 10, 500, 200));
    EXPECT_FALSE(cache.picturesCover(2, 100, 10, 520, 200));
    EXPECT_FALSE(cache.picturesCover(2, 0, 200, 100, 300));
    EXPECT_FALSE(cache.picturesCover(3, 0, 0, 10, 10));
}

TEST_F(GlFrameTest, ASettledFrameWalksNoTileAndAnyChangeOfTheLayersInputsDrawsItAgain)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    useTwoChunksAndARedGround();
    BaseMap preview;
    Tile& previewed = *preview.getOrCreateTile(0, 0, 7);
    previewed.addItem(Item::create(2));
    previewed.update();
    scene.secondaryOrigin = Position(0, 0, 7);
    GlMapLayerCache cache;
    GlDrawTarget glTarget(*atlas, &cache);
    long walked = 0;
    auto frame = [&] {
        MapRenderer renderer(glTarget, *store, map, scene, options);
        renderer.renderFrame();
        walked = renderer.cellsWalked();
        return readFramePixels(viewWidth, viewHeight);
    };
    auto swapped = [&](int x, int y, auto change) {
        std::unique_ptr<Tile> copy = map.getTileAt(x, y, 7)->deepCopy();
        change(*copy);
        copy->update();
        map.swapTile(x, y, 7, std::move(copy));
    };
    frame();
    ASSERT_TRUE(glTarget.layerComplete());
    ASSERT_GT(walked, 0);
    // Nothing changed: the pictures are shown again, the map not walked.
    EXPECT_EQ(frame(), drawFrame());
    EXPECT_EQ(walked, 0);
    // The brush indicator and the pointer lie over the layer: moving them
    // walks nothing either.
    scene.mouseTile = Position(4, 4, 7);
    scene.cursorX = 70;
    frame();
    EXPECT_EQ(walked, 0);

    const struct {
        const char* change;
        std::function<void()> apply;
        // Whether the frame walks tiles: a scroll walks only the blocks that
        // came into view, none of which holds a tile here.
        bool walks = true;
    } changes[] = {
        {"an edit", [&] { swapped(7, 5, [](Tile& tile) { tile.ground = Item::create(2); }); }},
        {"a selection", [&] { swapped(3, 2, [](Tile& tile) { tile.select(); }); }},
        {"a selection cleared in place",
         [&] {
             map.getTileAt(3, 2, 7)->deselect();
             map.noteTilesChanged();
         }},
        {"a new tile", [&] { placeTile(9, 2, 7, 2); }},
        {"a house exit", [&] { map.getTileCellAt(1, 1, 7)->addHouseExit(5); }},
        {"an option", [&] { options.onlyTileFlags = true; }},
        {"another house", [&] { scene.currentHouseId = 5; }},
        {"a preview under the pointer", [&] { scene.secondaryMap = &preview; }},
        {"the pointer moving the preview", [&] { scene.mouseTile.x += 1; }},
        {"a scroll", [&] { scene.view.scrollX += 64; }, false},
    };
    for (const auto& [change, apply, walks] : changes) {
        SCOPED_TRACE(change);
        apply();
        const std::vector<std::uint8_t> shown = frame();
        EXPECT_EQ(walked > 0, walks);
        EXPECT_EQ(shown, drawFrame());
        frame();
        EXPECT_EQ(walked, 0);
    }
}

TEST_F(GlFrameTest, FloorBlocksRecordedOnManyWorkersShowThePixelsOfOneWorker)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    placeLayeredMap(100, 80);
    scene.view.floor = 5;
    // The frames of a view just opened, until every chunk shows its picture.
    auto framesOn = [&](std::size_t workers) {
        setCoreWorkers(workers);
        GlMapLayerCache cache;
        std::vector<std::vector<std::uint8_t>> frames;
        for (bool complete = false; !complete && frames.size() < 20;) {
            GlDrawTarget glTarget(*atlas, &cache);
            MapRenderer(glTarget, *store, map, scene, options).renderFrame();
            complete = glTarget.layerComplete();
            frames.push_back(readFramePixels(viewWidth, viewHeight));
        }
        setCoreWorkers(0);
        return frames;
    };
    // Zoom 10 hides the items and creatures.
    for (const double zoom : {4.0, 10.0}) {
        SCOPED_TRACE(zoom);
        scene.view.zoom = zoom;
        const std::vector<std::vector<std::uint8_t>> oneWorker = framesOn(1);
        EXPECT_EQ(framesOn(12), oneWorker);
        EXPECT_EQ(oneWorker.back(), drawFrame());
    }
}

TEST_F(GlFrameTest, FramesShowTheSamePixelsWhetherTheDriverWasReadiedOrNot)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    placeLayeredMap(100, 80);
    scene.view.floor = 5;
    options.grid = true;
    // Drawn directly and through the layer cache, until every chunk shows
    // its picture.
    auto frames = [&](GlMapLayerCache& cache) {
        std::vector<std::vector<std::uint8_t>> shown;
        for (const double zoom : {1.0, 4.0}) {
            scene.view.zoom = zoom;
            for (bool complete = false; !complete && shown.size() < 40;) {
                GlDrawTarget glTarget(*atlas, &cache);
                MapRenderer(glTarget, *store, map, scene, options).renderFrame();
                complete = glTarget.layerComplete();
                shown.push_back(readFramePixels(viewWidth, viewHeight));
            }
        }
        return shown;
    };
    GlMapLayerCache unpreparedCache;
    const std::vector<std::vector<std::uint8_t>> unprepared = frames(unpreparedCache);
    GlMapLayerCache preparedCache;
    prepareMapDrawing(*atlas, preparedCache);
    EXPECT_EQ(frames(preparedCache), unprepared);
    // The page made ahead is the one the first picture goes to.
    GlTextureAtlas ahead;
    ahead.makeFirstPage();
    ASSERT_EQ(ahead.pageCount(), 1u);
    const std::vector<std::uint8_t> picture(RGBA_BUFFER_SIZE, 0xFF);
    EXPECT_EQ(ahead.add(picture.data()), 1u);
    EXPECT_EQ(ahead.pageCount(), 1u);
}
