#include "view/core/layer_stand_in.h"

#include <algorithm>

namespace {

int floorDivided(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The first tile whose centre lies at or beyond the map pixel.
int firstTileCentredFrom(int position)
{
    return floorDivided(position - 16 + 31, 32);
}

std::uint8_t modulated(std::uint8_t value, std::uint8_t by)
{
    return std::uint8_t(value * by / 255);
}

std::uint8_t over(std::uint8_t top, std::uint8_t bottom, std::uint8_t alpha)
{
    return std::uint8_t((top * alpha + bottom * (255 - alpha)) / 255);
}

} // namespace

LayerStandIn::LayerStandIn(int left, int top, int width, int height)
    : column0_(floorDivided(left, 32)), row0_(floorDivided(top, 32)),
      image_(std::max(1, floorDivided(left + width + 31, 32) - column0_),
             std::max(1, floorDivided(top + height + 31, 32) - row0_))
{
    image_.fill({0, 0, 0, 255});
}

void LayerStandIn::paint(const LayerSquare& square, Rgba textureAverage)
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
    const int column0 = std::max(firstTileCentredFrom(square.x) - column0_, 0);
    const int column1 = std::min(firstTileCentredFrom(square.x + square.width) - column0_, image_.width());
    const int row0 = std::max(firstTileCentredFrom(square.y) - row0_, 0);
    const int row1 = std::min(firstTileCentredFrom(square.y + square.height) - row0_, image_.height());
    for (int row = row0; row < row1; ++row) {
        for (int column = column0; column < column1; ++column) {
            Rgba& pixel = image_.at(column, row);
            pixel = {over(colour.red, pixel.red, colour.alpha), over(colour.green, pixel.green, colour.alpha),
                     over(colour.blue, pixel.blue, colour.alpha), 255};
        }
    }
}
