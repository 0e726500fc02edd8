// The full-field battle frame of bench/battle.cpp (BM_FullBattleFrame) as a
// plain timed program, so that the same code can be measured where Google
// Benchmark does not run: built for node by the browser build (web/web.cmake)
// and natively by hand against a Release tornq_core (README, "In a browser").
// Usage: battle_frame RESOURCES_DIR [FRAMES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "battle/headless_battle.h"
#include "bench/full_field.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: battle_frame RESOURCES_DIR [FRAMES]\n");
        return 2;
    }
    const int frames = argc > 2 ? std::atoi(argv[2]) : 3000;
    NsBattle::HeadlessConfig config;
    config.resources = argv[1];
    NsBattle::HeadlessBattle sim(config);
    bench_field::FullField(sim);
    for (int i = 0; i < 600; ++i) sim.Frame();  // ten seconds: every pool warm and busy
    std::vector<double> rounds;
    for (int r = 0; r < 5; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) sim.Frame();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        rounds.push_back(spent.count() / frames);
    }
    sim.Close();
    std::sort(rounds.begin(), rounds.end());
    std::printf("battle frame: %.1f us (median of 5 rounds of %d frames; fastest %.1f, slowest %.1f)\n", rounds[2],
                frames, rounds[0], rounds[4]);
    return 0;
}
