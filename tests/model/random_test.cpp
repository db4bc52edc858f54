/*
 * Pins the random numbers to std::mt19937, so a seed keeps giving the same sequence. The tests run
 * both generators side by side from one seed. A bounded draw uses one output and an empty range
 * none, so a draw too many or too few shows up as a mismatch further on. The generator's state is
 * shared between calls, which is why each test seeds it first.
 */
#include "model/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <set>

TEST(Random, FollowsTheReferenceMersenneTwister)
{
    seedRandom(5489);
    EXPECT_EQ(nextRandom(), 3499211612U);
    EXPECT_EQ(nextRandom(), 581869302U);
    EXPECT_EQ(nextRandom(), 3890346734U);

    // Across several regenerations of the state, and for another seed.
    for (std::uint32_t seed : {5489U, 1U, 0x9abcdef0U}) {
        seedRandom(seed);
        std::mt19937 reference(seed);
        // The state holds 624 numbers, so 3000 outputs regenerate it several times.
        for (int i = 0; i < 3000; ++i) {
            ASSERT_EQ(nextRandom(), reference()) << "seed " << seed << ", output " << i;
        }
    }
    // The 10000th output of the default seed is the generator's known check value.
    seedRandom(5489);
    for (int i = 0; i < 9999; ++i) {
        nextRandom();
    }
    EXPECT_EQ(nextRandom(), 4123659995U);
}

TEST(Random, SeedZeroMeans4357)
{
    seedRandom(0);
    std::mt19937 reference(4357);
    // Enough to go past the first 624 outputs.
    for (int i = 0; i < 700; ++i) {
        ASSERT_EQ(nextRandom(), reference());
    }
}

TEST(Random, EmptyRangesDrawNothing)
{
    seedRandom(77);
    EXPECT_EQ(randomBetween(5, 5), 5);
    EXPECT_EQ(randomBetween(7, 3), 7);
    EXPECT_EQ(randomBetween(-1, -8), -1);
    EXPECT_EQ(randomUpTo(0), 0);
    EXPECT_EQ(randomUpTo(-4), 0);
    // None of the calls above used a number of the sequence.
    std::mt19937 reference(77);
    EXPECT_EQ(nextRandom(), reference());
}

TEST(Random, BoundedDrawsScaleTheNextOutput)
{
    seedRandom(2024);
    std::mt19937 reference(2024);
    for (int i = 0; i < 200; ++i) {
        // The whole 32-bit range is scaled to ten values and cut off: an output of 2147483648
        // gives 5.
        const int expected = static_cast<int>(std::trunc(reference() / 4294967295.0 * 10.0));
        ASSERT_EQ(randomBetween(0, 9), expected);
        // The highest output divides to exactly 1.0 and would give 7, so the result is capped at
        // 6.
        const int expectedUpTo = std::min(6, static_cast<int>(std::trunc(reference() / 4294967295.0 * 7.0)));
        ASSERT_EQ(randomUpTo(6), expectedUpTo);
        // The cut comes before the shift by -3, so negative results are not rounded towards zero.
        const int expectedShifted = -3 + static_cast<int>(std::trunc(reference() / 4294967295.0 * 5.0));
        ASSERT_EQ(randomBetween(-3, 1), expectedShifted);
    }
}

TEST(Random, DrawsStayInsideTheirRange)
{
    seedRandom(99);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int value = randomBetween(0, 9);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 9);
        seen.insert(value);
        const int upTo = randomUpTo(3);
        ASSERT_GE(upTo, 0);
        ASSERT_LE(upTo, 3);
    }
    EXPECT_EQ(seen.size(), 10u);
    // The widest ranges neither overflow nor leave their bounds.
    for (int i = 0; i < 1000; ++i) {
        // Every int lies inside this range, so there is no bound to check; the call only has to
        // get through.
        const int wide = randomBetween(INT_MIN, INT_MAX);
        (void)wide;
        const int upTo = randomUpTo(INT_MAX);
        ASSERT_GE(upTo, 0);
    }
}
