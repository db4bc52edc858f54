#include "files/minimap_palette.h"

namespace {

// The indices the client colours its minimap with; each follows the 6 x 6 x 6
// colour cube, except that 114 is 163, 51, 0.
constexpr int colouredIndices[] = {12, 24, 30, 40, 86, 114, 121, 129, 179, 186, 192, 207, 210, 215};

std::array<Rgb, 256> buildPalette()
{
    std::array<Rgb, 256> palette{};
    for (int i : colouredIndices) {
        palette[i] = {std::uint8_t(i / 36 * 51), std::uint8_t(i / 6 % 6 * 51), std::uint8_t(i % 6 * 51)};
    }
    palette[114].red = 163;
    return palette;
}

} // namespace

const std::array<Rgb, 256>& minimapPalette()
{
    static const std::array<Rgb, 256> palette = buildPalette();
    return palette;
}
