#pragma once
// The three bytes with a meaning of their own in a node file, and the scan
// for them that both the reader and the writer run over data.
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

constexpr uint8_t NODE_ESCAPE = 0xFD;
constexpr uint8_t NODE_START = 0xFE;
constexpr uint8_t NODE_END = 0xFF;

constexpr bool isNodeFileSpecialByte(uint8_t byte)
{
    return byte >= NODE_ESCAPE;
}

// The first byte in [begin, end) that is an escape or a marker, or end.
// Looks at sixteen bytes at a time where SSE2 is there (every x86-64): a
// byte is 0xFD or above exactly when it is its own maximum with 0xFD. The
// rest, and other machines, go eight bytes at a time: a byte is 0xFD or
// above exactly when its top bit is set and its low seven bits plus 3 carry
// into the top bit.
// Given copyTo, the bytes before the one found are copied there on the way,
// a block at a time: copyTo needs room for end - begin bytes, and what lies
// there after the copied run is left undefined.
inline const uint8_t* findNodeFileSpecialByte(const uint8_t* begin, const uint8_t* end, uint8_t* copyTo = nullptr)
{
    const uint8_t* p = begin;
#if defined(__SSE2__)
    const __m128i lowestSpecial = _mm_set1_epi8(static_cast<char>(NODE_ESCAPE));
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (copyTo) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(copyTo + (p - begin)), bytes);
        }
        const unsigned hits
            = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, lowestSpecial), bytes)));
        if (hits) {
            return p + std::countr_zero(hits);
        }
        p += 16;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t lowBits = 0x7F7F7F7F7F7F7F7FULL;
        constexpr uint64_t three = 0x0303030303030303ULL;
        constexpr uint64_t topBits = 0x8080808080808080ULL;
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if (copyTo) {
                std::memcpy(copyTo + (p - begin), &word, sizeof word);
            }
            const uint64_t hits = ((word & lowBits) + three) & word & topBits;
            if (hits) {
                return p + (std::countr_zero(hits) >> 3);
            }
            p += 8;
        }
    }
    for (; p < end && !isNodeFileSpecialByte(*p); ++p) {
        if (copyTo) {
            copyTo[p - begin] = *p;
        }
    }
    return p;
}
