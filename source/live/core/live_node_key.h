#pragma once
// The key of the 4 x 4 block of tiles around (x, y) that a live peer sends
// as one node, for the floors above ground (0 to 7) or below (8 to 15): bits
// 18 to 31 hold x / 4, bits 4 to 17 hold y / 4, bit 0 the underground half.
#include <cstdint>

constexpr uint32_t liveNodeKey(int32_t x, int32_t y, bool underground)
{
    const uint32_t column = (static_cast<uint32_t>(x) >> 2) & 0x3FFF;
    const uint32_t row = (static_cast<uint32_t>(y) >> 2) & 0x3FFF;
    return ((column << 14 | row) << 4) + (underground ? 1 : 0);
}
