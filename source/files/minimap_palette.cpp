#include "files/minimap_palette.h"

namespace {

MinimapColour cubeColour(int index)
{
    constexpr int step = 51;
    return {uint8_t(index / 36 * step), uint8_t(index / 6 % 6 * step), uint8_t(index % 6 * step)};
}

MinimapPalette makePalette()
{
    MinimapPalette palette{};
    for (int index : {12, 24, 30, 40, 86, 114, 121, 129, 179, 186, 192, 207, 210, 215}) {
        palette[index] = cubeColour(index);
    }
    // The one colour off the cube: a redder brown than the cube's 153.
    palette[114].red = 163;
    return palette;
}

} // namespace

const MinimapPalette& minimapPalette()
{
    static const MinimapPalette palette = makePalette();
    return palette;
}
