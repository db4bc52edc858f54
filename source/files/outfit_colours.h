#pragma once
// The colours of a creature outfit: four indices into the outfit colour
// table, which holds 134 colours; an index above 133 counts as 0 (white).
#include <cstdint>

inline constexpr int OUTFIT_COLOUR_COUNT = 134;

struct OutfitColours {
    int head = 0;
    int body = 0;
    int legs = 0;
    int feet = 0;
    bool operator==(const OutfitColours&) const = default;
};

// The table colour of an index as 0xRRGGBB; 0 (white) for an index outside it.
std::uint32_t outfitColour(int index);

// The index as the colouring uses it: itself when in the table, else 0.
int validOutfitColourIndex(int index);

// The colours with every index outside the table replaced by 0.
OutfitColours validOutfitColours(const OutfitColours& colours);

// Multiplies each channel of the pixel by the table colour's channel / 255,
// truncated.
void colorizeOutfitPixel(int colourIndex, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
