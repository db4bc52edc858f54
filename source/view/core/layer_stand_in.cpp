/*
 * Paints map layer squares into a small image with one pixel a tile. The constructor fixes which
 * tiles the image covers; paint, paintWithin and paintChunks all end in paintRowsWithin, which
 * picks tiles by their centres and blends the colour over what is there. Later squares go over
 * earlier ones, so the order of calls and lists shapes the result. paintChunks splits the image
 * into bands of rows, each written by one task, so the tasks share no pixels.
 */
#include "view/core/layer_stand_in.h"

#include "model/work_on_cores.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rounds towards minus infinity, where plain division rounds towards zero: -1 by 32 gives -1 and
// -33 by 32 gives -2. The divisor must be positive.
int floorDivided(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The first tile whose centre lies at or beyond the map pixel.
double firstTileCentredFrom(double position)
{
    // Tile n has its centre at 32n + 16, so position 16 gives tile 0 and position 17 gives tile 1.
    return std::ceil((position - 16) / 32);
}

std::uint8_t modulated(std::uint8_t value, std::uint8_t by)
{
    return std::uint8_t(value * by / 255);
}

// Top 200 over bottom 100 at alpha 51 gives (10200 + 20400) / 255 = 120.
std::uint8_t over(std::uint8_t top, std::uint8_t bottom, std::uint8_t alpha)
{
    return std::uint8_t((top * alpha + bottom * (255 - alpha)) / 255);
}

} // namespace

// The end is rounded up to whole tiles: left 10 and width 100 give columns 0 to 3. An empty size
// still gets one pixel. column0_ and row0_ must stay declared before image_, whose size is worked
// out from them.
LayerStandIn::LayerStandIn(int left, int top, int width, int height)
    : column0_(floorDivided(left, 32)), row0_(floorDivided(top, 32)),
      image_(std::max(1, floorDivided(left + width + 31, 32) - column0_),
             std::max(1, floorDivided(top + height + 31, 32) - row0_))
{
    image_.fill({0, 0, 0, 255});
}

void LayerStandIn::paint(const LayerSquare& square, Rgba textureAverage)
{
    constexpr double everywhere = std::numeric_limits<double>::infinity();
    paintWithin(square, textureAverage, -everywhere, -everywhere, everywhere, everywhere);
}

void LayerStandIn::paintWithin(const LayerSquare& square, Rgba textureAverage, double left, double top, double right,
                               double bottom)
{
    paintRowsWithin(square, textureAverage, left, top, right, bottom, 0, image_.height());
}

void LayerStandIn::paintChunks(const std::vector<const MapLayerChunks::Chunk*>& chunks, double chunkSize,
                               const std::function<Rgba(std::uint32_t)>& textureAverage)
{
    if (chunks.empty()) {
        return;
    }
    // The rows a chunk can paint: those whose tiles' centres lie in it.
    auto rowOf = [&](double mapY) { return int(firstTileCentredFrom(mapY)) - row0_; };
    struct Rows {
        int first;
        int end;
    };
    std::vector<Rows> rows;
    int firstChunkRow = chunks.front()->row, lastChunkRow = firstChunkRow;
    std::size_t squares = 0;
    for (const MapLayerChunks::Chunk* chunk : chunks) {
        const double top = chunk->row * chunkSize;
        rows.push_back({rowOf(top), rowOf(top + chunkSize)});
        firstChunkRow = std::min(firstChunkRow, chunk->row);
        lastChunkRow = std::max(lastChunkRow, chunk->row);
        squares += chunk->squares.size();
    }
    // A band a row of chunks, together covering every row once, on as many
    // workers as the squares are worth.
    const std::size_t bands = std::size_t(lastChunkRow - firstChunkRow + 1);
    // The first band starts at row 0 and the last ends at the image's height; the others meet at
    // the first tile centred in their chunk row. With chunks of 500 pixels, tile 15 has its centre
    // at 496 and stays with chunk row 0.
    auto bandStart = [&](std::size_t band) {
        return band == 0 ? 0 : std::clamp(rowOf((firstChunkRow + int(band)) * chunkSize), 0, image_.height());
    };
    forEachTaskOnCores(bands, squares, [&](std::size_t band) {
        const int first = bandStart(band);
        const int end = band + 1 == bands ? image_.height() : std::max(first, bandStart(band + 1));
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            if (rows[i].end <= first || rows[i].first >= end) {
                continue;
            }
            const double left = chunks[i]->column * chunkSize, top = chunks[i]->row * chunkSize;
            for (const LayerSquare& square : chunks[i]->squares) {
                // textureAverage may be called from several workers at once and must bear that.
                paintRowsWithin(square, square.texture != 0 ? textureAverage(square.texture) : Rgba{}, left, top,
                                left + chunkSize, top + chunkSize, first, end);
            }
        }
    });
}

void LayerStandIn::paintRowsWithin(const LayerSquare& square, Rgba textureAverage, double left, double top,
                                   double right, double bottom, int firstRow, int endRow)
{
    const Rgba colour = square.texture == 0
                            ? square.colour
                            : Rgba{modulated(textureAverage.red, square.colour.red),
                                   modulated(textureAverage.green, square.colour.green),
                                   modulated(textureAverage.blue, square.colour.blue),
                                   modulated(textureAverage.alpha, square.colour.alpha)};
    if (colour.alpha == 0) {
        return;
    }
    // Clamped to the image before they become ints: the bounds may be infinite.
    const int column0 = int(std::max(firstTileCentredFrom(std::max<double>(square.x, left)) - column0_, 0.0));
    // Start and end round the same way: a square from 16 to 48 covers tile 0 alone, and squares
    // side by side never paint a tile twice.
    const int column1 = int(std::min(firstTileCentredFrom(std::min<double>(square.x + square.width, right)) - column0_,
                                     double(image_.width())));
    // Clamped to the image first and then to the caller's band, so a worker stays out of the other
    // bands' rows.
    const int row0 = std::max(int(std::max(firstTileCentredFrom(std::max<double>(square.y, top)) - row0_, 0.0)),
                              firstRow);
    const int row1 = std::min(int(std::min(firstTileCentredFrom(std::min<double>(square.y + square.height, bottom)) -
                                               row0_,
                                           double(image_.height()))),
                              endRow);
    for (int row = row0; row < row1; ++row) {
        for (int column = column0; column < column1; ++column) {
            Rgba& pixel = image_.at(column, row);
            pixel = {over(colour.red, pixel.red, colour.alpha), over(colour.green, pixel.green, colour.alpha),
                     over(colour.blue, pixel.blue, colour.alpha), 255};
        }
    }
}
