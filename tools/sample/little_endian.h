#pragma once
// Numbers as the client and server files store them: lowest byte first.
#include <cstdint>
#include <vector>

// Appends the value's lowest byteCount bytes.
inline void appendLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// The value's lowest byteCount bytes.
inline std::vector<uint8_t> littleEndian(uint32_t value, int byteCount)
{
    std::vector<uint8_t> bytes;
    appendLittleEndian(bytes, value, byteCount);
    return bytes;
}
