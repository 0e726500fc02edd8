/*
 * Turns the 64-bit outputs of a per-thread generator into bounded integers, doubles and coin
 * flips. Every public call goes through TheGenerator(), so all draws of a thread advance one
 * sequence, and adding, dropping or reordering a draw shifts the results that follow it.
 */
#include "config/random_num.h"

#include <array>
#include <chrono>

namespace NsBasic {
namespace {

// Advances the caller's state through the reference, so repeated calls give a new word each time.
uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63, since a shift by 64 is undefined.
uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Generator {
    std::array<uint64_t, 4> s{};
    bool seeded = false;

    void Seed(uint64_t seed) {
        // The four words come from four different states of a one-to-one mix, so at most one is
        // zero. The all-zero state, from which Next() could produce nothing but zeros, is thus
        // ruled out even for seed 0.
        for (uint64_t& word : s) word = SplitMix64(seed);
        seeded = true;
    }

    void SeedFromClock() {
        Seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
             static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }

    uint64_t Next() {
        // An earlier explicit Seed() sets the flag and keeps the clock out.
        if (!seeded) SeedFromClock();
        uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
        // Taken before s[1] changes below; the order of the following updates is part of the
        // sequence a seed replays.
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = RotateLeft(s[3], 45);
        return result;
    }
};

Generator& TheGenerator() {
    static thread_local Generator generator;
    return generator;
}

}  // namespace

uint64_t RandomNum::NextBits() { return TheGenerator().Next(); }

void RandomNum::Seed(uint64_t seed) { TheGenerator().Seed(seed); }

void RandomNum::SeedFromClock() { TheGenerator().SeedFromClock(); }

int RandomNum::GenerateInt(int start, int end) {
    if (end <= start) return start;
    // Widened first, because end - start can overflow an int.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(end) - start);
    // Lemire's multiply-and-reject: the high word of x * range is uniform once
    // the low words that would favour some results are drawn again.
    unsigned __int128 product = static_cast<unsigned __int128>(NextBits()) * range;
    uint64_t low = static_cast<uint64_t>(product);
    // The threshold is below range, so the slow modulo is needed only here.
    if (low < range) {
        // This is 2^64 mod range: for range 6 it is 4, so low words 0 to 3 are drawn again.
        const uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(NextBits()) * range;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(start) + static_cast<int64_t>(product >> 64));
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and never rounds up to
// 1.
double RandomNum::GenerateDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

bool RandomNum::isTrue() { return GenerateDouble() >= 0.5; }

}  // namespace NsBasic
