/*
 * Draws 32-bit numbers from a block of 624 state words and scales them to ranges. seedRandom fills
 * the block, nextRandom renews it as a whole once its words are used up and mixes one word per
 * draw, and the range functions take at most one draw per call. Seeding has to come first: from
 * the all-zero starting state each draw gives 0.
 */
#include "model/random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int STATE_SIZE = 624;
constexpr int SHIFT_SIZE = 397;
constexpr std::uint32_t MATRIX_A = 0x9908b0dfU;
constexpr std::uint32_t UPPER_MASK = 0x80000000U;
constexpr std::uint32_t LOWER_MASK = 0x7fffffffU;
constexpr double LARGEST_OUTPUT = 4294967295.0;

struct MersenneTwister {
    std::array<std::uint32_t, STATE_SIZE> state{};
    int nextIndex = STATE_SIZE;
};

MersenneTwister& generator()
{
    static MersenneTwister instance;
    return instance;
}

std::uint32_t twist(std::uint32_t upper, std::uint32_t lower, std::uint32_t shifted)
{
    const std::uint32_t mixed = (upper & UPPER_MASK) | (lower & LOWER_MASK);
    return shifted ^ (mixed >> 1) ^ ((mixed & 1U) ? MATRIX_A : 0U);
}

void regenerate(MersenneTwister& mt)
{
    auto& s = mt.state;
    for (int i = 0; i < STATE_SIZE; ++i) {
        // The renewal works in place and in rising order: from i = 227 on, the shifted word wraps
        // round to one already renewed, so the order is part of the sequence.
        s[i] = twist(s[i], s[(i + 1) % STATE_SIZE], s[(i + SHIFT_SIZE) % STATE_SIZE]);
    }
    mt.nextIndex = 0;
}

std::uint32_t temper(std::uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680U;
    y ^= (y << 15) & 0xefc60000U;
    y ^= y >> 18;
    return y;
}

// Scales a draw onto 0..span inclusive; the largest draw would land on
// span + 1 and is held back to span.
long long scaledDraw(long long span)
{
    // With span 9 the largest draw gives the fraction 1.0 and so 10, held back to 9; a draw of
    // 2147483648 gives 5.
    const double fraction = static_cast<double>(nextRandom()) / LARGEST_OUTPUT;
    const auto r = static_cast<long long>(std::trunc(fraction * static_cast<double>(span + 1)));
    return std::min(span, r);
}

} // namespace

void seedRandom(std::uint32_t seed)
{
    MersenneTwister& mt = generator();
    mt.state[0] = seed == 0 ? 4357U : seed;
    for (int i = 1; i < STATE_SIZE; ++i) {
        const std::uint32_t previous = mt.state[i - 1];
        mt.state[i] = 1812433253U * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(i);
    }
    // Marks the block as used up, so the first draw renews it before giving a word.
    mt.nextIndex = STATE_SIZE;
}

std::uint32_t nextRandom()
{
    MersenneTwister& mt = generator();
    if (mt.nextIndex >= STATE_SIZE) {
        regenerate(mt);
    }
    return temper(mt.state[mt.nextIndex++]);
}

int randomBetween(int low, int high)
{
    if (low >= high) {
        return low;
    }
    // The span is taken in 64 bits so that the widest range cannot overflow.
    const long long span = static_cast<long long>(high) - low;
    return static_cast<int>(low + scaledDraw(span));
}

int randomUpTo(int max)
{
    if (max <= 0) {
        return 0;
    }
    return static_cast<int>(scaledDraw(max));
}
