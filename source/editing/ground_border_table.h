#pragma once
// The border pieces that the shape of a neighbourhood calls for: for each
// 8-bit mask of neighbours with a border towards the tile (north-west 0x01,
// north 0x02, north-east 0x04, west 0x08, east 0x10, south-west 0x20, south
// 0x40, south-east 0x80), at most four BorderEdge values in the order they
// are laid, a 0 ending the list early.
#include <array>
#include <cstdint>

using BorderPieces = std::array<uint8_t, 4>;

const BorderPieces& groundBorderPieces(uint8_t mask);
