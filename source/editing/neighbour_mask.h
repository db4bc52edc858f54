#pragma once
// The eight neighbours of a position on its floor as the bits of a mask, in
// the order the border and alignment passes use: north-west 0x01, north
// 0x02, north-east 0x04, west 0x08, east 0x10, south-west 0x20, south 0x40,
// south-east 0x80. Neighbours outside the map are never asked about.
#include "model/position.h"

#include <array>
#include <cstdint>

namespace NeighbourBit {
constexpr uint32_t northWest = 0x01;
constexpr uint32_t north = 0x02;
constexpr uint32_t northEast = 0x04;
constexpr uint32_t west = 0x08;
constexpr uint32_t east = 0x10;
constexpr uint32_t southWest = 0x20;
constexpr uint32_t south = 0x40;
constexpr uint32_t southEast = 0x80;
} // namespace NeighbourBit

struct NeighbourOffset {
    int32_t dx;
    int32_t dy;
};

// In bit order.
constexpr std::array<NeighbourOffset, 8> neighbourOffsets = {
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

// The mask of the neighbours for which the test answers true.
template <typename Test>
uint32_t neighbourMask(const Position& position, Test test)
{
    uint32_t mask = 0;
    for (size_t bit = 0; bit < neighbourOffsets.size(); ++bit) {
        const Position neighbour(position.x + neighbourOffsets[bit].dx, position.y + neighbourOffsets[bit].dy,
                                 position.z);
        if (neighbour.isValid() && test(neighbour)) {
            mask |= 1u << bit;
        }
    }
    return mask;
}
