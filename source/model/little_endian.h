#pragma once
// Unsigned values stored little-endian, as every binary file the editor reads
// holds them, assembled from their bytes whatever the machine's own order.
#include <cstdint>

inline uint16_t littleEndianU16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline uint32_t littleEndianU32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
        | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
