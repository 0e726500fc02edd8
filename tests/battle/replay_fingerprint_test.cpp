// Seeded attempts give exactly the results they gave when these lines were
// written down: changes to how the engine walks the scene or reuses the field
// must not move a single bullet. The lines were taken from the simulator's
// runner before the frame passes learned to skip parked nodes.
#include <gtest/gtest.h>

#include <sstream>

#include "battle/headless_battle.h"
#include "battle/hero_description.h"
#include "config/random_num.h"
#include "state/store_data.h"
#include "tests/battle/seeded_team.h"

namespace battle_test {
namespace {

std::string Line(const char* fight, uint64_t seed, const NsBattle::AttemptResult& r) {
    std::ostringstream out;
    out << fight << " seed " << seed << ": " << r.endMessage << " " << r.seconds << "s kills " << r.kills << " gold "
        << r.gold << " drops " << r.drops << " layers " << r.layersCleared << "\n";
    return out.str();
}

TEST(ReplayFingerprint, SeededAttemptsEndExactlyAsRecorded) {
    NsBattle::HeadlessConfig config;
    config.resources = TORNQ_RESOURCES_DIR;
    NsBattle::HeadlessBattle sim(config);
    std::string got;
    sim.SetStart(*SeededTeam("1:3, 2:3, 3:3, 4:3, 5:3, 6:3:4"));
    for (uint64_t seed : {1, 2, 3}) got += Line("map 1", seed, sim.RunMap(1, 1, seed));
    sim.SetStart(*SeededTeam("25:60:1:gear=6/2:skill=0/3, 3:40, 5:50:2, 6:50:4, 7:30, 2:20"));
    for (uint64_t seed : {4, 5}) got += Line("map 3 hard", seed, sim.RunMap(3, 2, seed));
    for (uint64_t seed : {6, 7}) got += Line("tower 1", seed, sim.RunTower(1, seed));
    EXPECT_EQ(got,
              "map 1 seed 1: 挑战成功 68.2833s kills 40 gold 522 drops 7 layers 5\n"
              "map 1 seed 2: 挑战成功 63.15s kills 36 gold 489 drops 1 layers 5\n"
              "map 1 seed 3: 挑战成功 65.3833s kills 39 gold 512 drops 6 layers 5\n"
              "map 3 hard seed 4: 挑战成功 46.85s kills 38 gold 1236 drops 7 layers 5\n"
              "map 3 hard seed 5: 挑战成功 48.55s kills 38 gold 1236 drops 4 layers 5\n"
              "tower 1 seed 6: 挑战失败 9.26667s kills 1 gold 123.36 drops 0 layers 0\n"
              "tower 1 seed 7: 挑战失败 11.3s kills 1 gold 101.5 drops 0 layers 0\n");
}

}  // namespace
}  // namespace battle_test
