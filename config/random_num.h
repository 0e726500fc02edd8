#pragma once
// The one random generator of the game. Its own generator (xoshiro256**,
// seeded through splitmix64) and its own bounded and [0, 1) draws make a seed
// replay the same draws on every machine and standard library.
//
// Until Seed() is called the generator seeds itself once from the clock.
// The state is per thread: a battle simulated on a worker thread draws from
// its own, so the game's sequence on the main thread never moves for it.
#include <cstdint>

namespace NsBasic {

class RandomNum {
  public:
    // Uniform over start <= n < end, without bias. An empty range (end <= start)
    // gives start, as the pools expect of a draw from 0 up to 0.
    static int GenerateInt(int start, int end);
    // Uniform over 0 <= x < 1 with 53 random bits.
    static double GenerateDouble();
    static bool isTrue();  // GenerateDouble() >= 0.5

    static void Seed(uint64_t seed);  // --seed
    static void SeedFromClock();
    static uint64_t NextBits();  // the raw 64-bit output
};

}  // namespace NsBasic
