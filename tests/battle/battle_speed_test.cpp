// A faster battle runs more of the same steps a frame, never longer ones: a
// seeded attempt at 2 or 4 steps a frame ends with exactly the record of the
// same attempt at 1, in that fraction of the frames. Auto-continue keeps it so
// over several attempts, because its wait is counted in battle steps too.
#include <gtest/gtest.h>

#include "battle/field_battle.h"
#include "battle/headless_battle.h"
#include "battle/hero_description.h"
#include "config/random_num.h"
#include "state/nrbf/save_format.h"
#include "state/store_data.h"
#include "tests/battle/seeded_team.h"

namespace battle_test {
namespace {

const char* const kFirstTeam = "1:3, 2:3, 3:3, 4:3, 5:3, 6:3:4";
const char* const kStrongTeam = "25:60:1:gear=6/2:skill=0/3, 3:40, 5:50:2, 6:50:4, 7:30, 2:20";

struct Fight {
    const char* name;
    const char* team;
    bool tower;
    int map, difficulty, layer;
    uint64_t seed;
};

const Fight kFights[] = {
    {"map 1", kFirstTeam, false, 1, 1, 0, 1},
    {"map 3 hard", kStrongTeam, false, 3, 2, 0, 4},
    {"tower 1", kStrongTeam, true, 0, 0, 1, 6},
};

class BattleSpeed : public ::testing::Test {
  protected:
    BattleSpeed()
        : sim_([] {
              NsBattle::HeadlessConfig config;
              config.resources = TORNQ_RESOURCES_DIR;
              return config;
          }()) {}

    NsBattle::AttemptResult Run(const Fight& f, int speed) {
        sim_.SetSpeed(speed);
        return f.tower ? sim_.RunTower(f.layer, f.seed) : sim_.RunMap(f.map, f.difficulty, f.seed);
    }
    std::string Record() { return nrbf::WriteStoreData(sim_.Data()); }

    NsBattle::HeadlessBattle sim_;
};

TEST_F(BattleSpeed, ASeededAttemptEndsWithTheSameRecordInAFractionOfTheFrames) {
    for (const Fight& f : kFights) {
        sim_.SetStart(*SeededTeam(f.team));  // every run starts from a copy of it
        const NsBattle::AttemptResult one = Run(f, 1);
        const std::string record = Record();
        ASSERT_TRUE(one.finished) << f.name;
        for (int speed : {2, 4}) {
            SCOPED_TRACE(std::string(f.name) + " at x" + std::to_string(speed));
            const NsBattle::AttemptResult fast = Run(f, speed);
            EXPECT_TRUE(Record() == record) << "the saved records differ";
            EXPECT_EQ(fast.endMessage, one.endMessage);
            EXPECT_EQ(fast.kills, one.kills);
            EXPECT_EQ(fast.drops, one.drops);
            EXPECT_EQ(fast.layersCleared, one.layersCleared);
            EXPECT_EQ(fast.gold, one.gold);
            // The attempt ends within the frame that holds its last step.
            EXPECT_EQ(fast.frames, (one.frames + speed - 1) / speed);
        }
    }
}

// Frames until `attempts` attempts have ended, with auto-continue on; the
// record and the counts then.
struct Farmed {
    std::string record;
    int ends = 0;
    int kills = 0;
    long frames = 0;
};

Farmed Farm(NsBattle::HeadlessBattle& sim, int speed, int attempts) {
    sim.SetSpeed(speed);
    sim.SetAutoContinue(true);
    NsBattle::FieldBattle& battle = sim.OpenMap(1, 1, 11);
    Farmed out;
    bool ended = false;
    while (out.ends < attempts && out.frames < 60L * 60 * 20) {
        sim.Frame();
        ++out.frames;
        const bool now = !battle.EndMessage.empty();
        if (now && !ended) ++out.ends;
        ended = now;
    }
    // A second on, within the wait before the next attempt: both speeds stop
    // where nothing pays any more, though not at the same step.
    for (long i = 0; i < 60 / speed; ++i) sim.Frame();
    out.kills = battle.Kills;
    out.record = nrbf::WriteStoreData(sim.Data());
    sim.Close();
    sim.SetAutoContinue(false);
    return out;
}

TEST_F(BattleSpeed, AutoContinueFarmsTheSameAttemptsAtEverySpeed) {
    sim_.SetStart(*SeededTeam(kFirstTeam));
    const Farmed one = Farm(sim_, 1, 3);
    ASSERT_EQ(one.ends, 3);
    for (int speed : {2, 4}) {
        SCOPED_TRACE("x" + std::to_string(speed));
        const Farmed fast = Farm(sim_, speed, 3);
        EXPECT_EQ(fast.ends, 3);
        EXPECT_EQ(fast.kills, one.kills);
        EXPECT_TRUE(fast.record == one.record) << "the saved records differ";
        EXPECT_LE(fast.frames, one.frames / speed + 1);
    }
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// Auto-continue in the tower presses "前往下一层" where it would show: from a
// start below the highest layer reached the climb goes on by itself, and with
// auto-continue off it stays.
TEST_F(BattleSpeed, AutoContinueMovesTheTowerOnToTheHighestLayerReached) {
    auto start = SeededTeam(kStrongTeam);
    start->CurTowerLayer = 3;
    sim_.SetStart(*start);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        sim_.SetAutoContinue(on);
        NsBattle::FieldBattle& tower = sim_.OpenTower(1, 3);
        for (int frame = 0; frame < 60 * 8; ++frame) sim_.Frame();
        EXPECT_EQ(tower.CurLayer, on ? 3 : 1);
        EXPECT_EQ(sim_.Data().ChoiceTowerLayer, on ? 3 : 1);
        EXPECT_EQ(tower.GoNextTransform->activeSelf(), !on);
        sim_.Close();
    }
    sim_.SetAutoContinue(false);
}

}  // namespace
}  // namespace battle_test
