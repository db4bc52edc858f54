#pragma once
// The editor's one random generator, a 32-bit Mersenne Twister. It is not
// seeded automatically: start-up seeds it from the clock, tests seed it to get
// a repeatable sequence. Process-wide and unguarded: use it from the main
// thread.
#include <cstdint>

// Initialises the generator; a seed of 0 is replaced by 4357.
void seedRandom(std::uint32_t seed);

// The next 32-bit output of the generator.
std::uint32_t nextRandom();

// A uniform integer in low..high inclusive; low when high is not above low
// (then no number is drawn).
int randomBetween(int low, int high);

// A uniform integer in 0..max inclusive; 0 when max is 0 or negative (then no
// number is drawn).
int randomUpTo(int max);
