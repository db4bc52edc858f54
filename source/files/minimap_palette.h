#pragma once
// The colours of the minimap colour indices that Tibia.dat gives sprites:
// fourteen indices of a 6 x 6 x 6 colour cube have a colour, every other
// index is black. The minimap export writes it as its colour table and the
// minimap pane draws with it.
#include <array>
#include <cstdint>

struct MinimapColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

using MinimapPalette = std::array<MinimapColour, 256>;

const MinimapPalette& minimapPalette();
