// The colour a tile a chunk of the map layer shows until its picture is made.
#include "view/core/layer_stand_in.h"

#include "model/work_on_cores.h"

#include <gtest/gtest.h>

namespace {

// Checks LayerStandIn, an image with one pixel for each tile of 32 by 32 map pixels. Squares are
// blended into it in the order they are painted, and a square colours the tiles whose centres it
// covers. A textured square paints its texture's average colour modulated by its own, one with
// texture 0 its own colour alone. The last test holds chunks painted in bands on several workers
// to the same chunks painted in one pass.
constexpr Rgba white{255, 255, 255, 255};
// What a tile shows before anything is painted on it.
constexpr Rgba black{0, 0, 0, 255};

} // namespace

TEST(LayerStandIn, SquaresComposeInDrawingOrderOverTheTilesTheirCentresCover)
{
    struct Case {
        const char* what;
        std::vector<std::pair<LayerSquare, Rgba>> squares;
        Rgba tile00;
        Rgba tile10;
    };
    const Rgba red{200, 0, 0, 255};
    // The tile centres are (16, 16) and (48, 16), and a square's far edge is not part of it:
    // lifted by 16, a sprite ends at y 16 and misses the centre. An alpha of 128 leaves 200 * 127
    // / 255 = 99 of what lies below and adds 200 * 128 / 255 = 100 of its own.
    const Case cases[] = {
        {"nothing drawn", {}, black, black},
        {"a texture in its average colour", {{{7, 0, 0, 0, 32, 32, white}, red}}, red, black},
        {"the square's colour modulates it",
         {{{7, 0, 0, 0, 32, 32, {128, 255, 255, 255}}, red}},
         {100, 0, 0, 255},
         black},
        {"half its pixels transparent: half over what lies below",
         {{{7, 0, 0, 0, 32, 32, white}, red}, {{8, 0, 0, 0, 32, 32, white}, {0, 0, 200, 128}}},
         {99, 0, 100, 255},
         black},
        {"a sprite lifted by 8 pixels still covers the centre of its tile",
         {{{7, 0, 24, -8, 32, 32, white}, red}},
         black,
         red},
        {"lifted by 16, the tile above", {{{7, 0, 32, -16, 32, 32, white}, red}}, black, black},
        {"a flat rectangle in its own colour over every tile it covers",
         {{{0, 0, 0, 0, 64, 32, {0, 0, 200, 128}}, {}}, {{7, 0, 0, 0, 32, 32, white}, red}},
         red,
         {0, 0, 100, 255}},
        {"a shade over the tiles",
         {{{7, 0, 0, 0, 32, 32, white}, red}, {{0, 0, -100, -100, 500, 500, {0, 0, 0, 128}}, {}}},
         {99, 0, 0, 255},
         black},
    };
    for (const Case& c : cases) {
        LayerStandIn standIn(0, 0, 64, 32);
        for (const auto& [square, average] : c.squares) {
            standIn.paint(square, average);
        }
        ASSERT_EQ(standIn.image().width(), 2) << c.what;
        ASSERT_EQ(standIn.image().height(), 1) << c.what;
        EXPECT_EQ(standIn.image().at(0, 0), c.tile00) << c.what;
        EXPECT_EQ(standIn.image().at(1, 0), c.tile10) << c.what;
    }
}

TEST(LayerStandIn, TheImageStartsAtTheTileOfTheFirstMapPixel)
{
    LayerStandIn standIn(-40, 70, 100, 20);
    // -40 lies in tile -2, which starts at -64; rounding towards zero would give -32 and lose the
    // leftmost tile.
    EXPECT_EQ(standIn.left(), -64);
    EXPECT_EQ(standIn.top(), 64);
    // Map pixels -40 to 59 lie in tiles -2 to 1, 70 to 89 in tile 2.
    EXPECT_EQ(standIn.image().width(), 4);
    EXPECT_EQ(standIn.image().height(), 1);
}

TEST(LayerStandIn, WithinBoundsOnlyTheTilesWhoseCentresLieInsideArePainted)
{
    LayerStandIn standIn(0, 0, 96, 32);
    const Rgba blue{0, 0, 200, 255};
    // A rectangle over all three tiles, within map pixels 16 to 48: only the
    // centre of tile 0 (16) lies inside, tile 1's (48) is the end.
    standIn.paintWithin({0, 0, 0, 0, 96, 32, blue}, {}, 16, 0, 48, 32);
    // With the start inside and the end outside, neighbouring bounds share an edge without
    // painting a tile twice, which would show where squares are half transparent.
    EXPECT_EQ(standIn.image().at(0, 0), blue);
    EXPECT_EQ(standIn.image().at(1, 0), black);
    EXPECT_EQ(standIn.image().at(2, 0), black);
}

TEST(LayerStandIn, ChunksComposedInBandsOnManyWorkersShowWhatOnePassShows)
{
    // Chunks of 140.8 map pixels (zoom 1.1) in six rows, under squares of
    // many colours, half transparent, that overlap one another and the
    // chunks' edges.
    constexpr double size = 140.8;
    MapLayerChunks layer;
    layer.begin(0, 0, 845, 845, size);
    for (int x = -20; x < 845; x += 10) {
        for (int y = -20; y < 845; y += 10) {
            layer.add({std::uint32_t(1 + (x + y) % 7), 0, x, y, 32, 32,
                       {std::uint8_t(x / 4), std::uint8_t(y / 4), 200, std::uint8_t(128 + (x * y) % 127)}});
        }
    }
    layer.add({0, 0, 100, 300, 500, 90, {0, 0, 0, 128}});
    layer.end();
    const std::vector<const MapLayerChunks::Chunk*> chunks = layer.drawnChunks();
    auto average = [](std::uint32_t texture) { return Rgba{std::uint8_t(30 * texture), 90, 160, 200}; };
    LayerStandIn onePass(0, 0, 845, 845);
    for (const MapLayerChunks::Chunk* chunk : chunks) {
        // A square over a chunk's edge is listed in each chunk it covers, so every chunk paints
        // only within its own map pixels.
        const double left = chunk->column * size, top = chunk->row * size;
        for (const LayerSquare& square : chunk->squares) {
            onePass.paintWithin(square, square.texture != 0 ? average(square.texture) : Rgba{}, left, top,
                                left + size, top + size);
        }
    }
    // Blending depends on the order of the squares, so the pixels must come out the same however
    // many workers share the bands.
    for (const std::size_t workers : {1, 3, 16}) {
        SCOPED_TRACE(workers);
        setCoreWorkers(workers);
        LayerStandIn banded(0, 0, 845, 845);
        banded.paintChunks(chunks, size, average);
        EXPECT_EQ(banded.image().pixels(), onePass.image().pixels());
    }
    // The worker count outlives the test, so it is put back to 0 for those that follow.
    setCoreWorkers(0);
}
