#pragma once
// Many seeded attempts of one fight, spread over worker threads. Each thread
// builds its own HeadlessBattle (the game's singletons are per thread), so
// the results do not depend on the number of threads or on which thread ran
// which seed, and the calling thread's game is left as it was.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/headless_battle.h"

namespace NsBattle {

struct Fight {
    int map = 0;  // a world map 1 to 12, or 0 for the tower
    int difficulty = 1;
    int tower = 0;  // a tower layer, fought from the frontier until first cleared
    double maxSeconds = 1800;
};

// Attempt i of `count` uses seed firstSeed + i and starts from a fresh copy of
// `start` (a record as nrbf::WriteStoreData writes it). Returns the results in
// seed order; once *stop is true the attempts not yet begun are skipped and
// the result is cut short. Throws std::runtime_error when a worker cannot
// build its battle.
std::vector<AttemptResult> RunAttempts(const HeadlessConfig& config, const std::string& start, const Fight& fight,
                                       uint64_t firstSeed, int count, int jobs,
                                       const std::atomic<bool>* stop = nullptr);

// Threads the machine runs at once (at least 1).
int HardwareJobs();

}  // namespace NsBattle
