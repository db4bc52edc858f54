#pragma once
// Decoding of a picture's compressed pixel runs. The runs cover the 32 x 32
// pixels row by row from the top-left: a u16 count of transparent pixels, a
// u16 count of coloured pixels and that many red, green, blue triples, again
// and again. Decoding never reads past the runs it is given: a coloured count
// that reaches past the data ends the picture at the last whole pixel.
#include <cstddef>
#include <cstdint>

// Calls write(pixelIndex, red, green, blue) for each coloured pixel, in
// order; every other pixel is transparent.
template <class Write>
void forEachColouredPixel(const std::uint8_t* runs, std::size_t size, Write&& write)
{
    constexpr std::size_t pixelCount = 32 * 32;
    std::size_t pixel = 0;
    std::size_t position = 0;
    while (position + 2 <= size && pixel < pixelCount) {
        pixel += std::size_t(runs[position]) | std::size_t(runs[position + 1]) << 8;
        position += 2;
        if (position + 2 > size || pixel >= pixelCount) {
            return;
        }
        std::size_t coloured = std::size_t(runs[position]) | std::size_t(runs[position + 1]) << 8;
        position += 2;
        const std::size_t wholePixels = (size - position) / 3;
        if (coloured > wholePixels) {
            coloured = wholePixels;
        }
        if (coloured > pixelCount - pixel) {
            coloured = pixelCount - pixel;
        }
        for (std::size_t i = 0; i < coloured; ++i, ++pixel, position += 3) {
            write(pixel, runs[position], runs[position + 1], runs[position + 2]);
        }
    }
}
