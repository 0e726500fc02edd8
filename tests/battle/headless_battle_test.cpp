// The simulator's runner: the shipped game's battle, replayable by seed, on
// a copy of its start record, without touching a save file.
#include "battle/headless_battle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "battle/field_battle.h"
#include "state/store_data.h"
#include "tests/battle/seeded_team.h"

namespace battle_test {
namespace {

// Drawn from a fixed seed: the same heroes in every run.
std::shared_ptr<StoreData> FirstTeam() { return SeededTeam("1:3, 2:3, 3:3, 4:3, 5:3, 6:3:4"); }

TEST(HeadlessBattle, ASeedReplaysAnAttemptAndEveryAttemptStartsFromTheSameRecord) {
    NsBattle::HeadlessConfig config;
    config.resources = TORNQ_RESOURCES_DIR;
    NsBattle::HeadlessBattle sim(config);
    sim.SetStart(*FirstTeam());
    const NsBattle::AttemptResult a = sim.RunMap(1, 1, 42);
    const NsBattle::AttemptResult b = sim.RunMap(1, 1, 42);
    ASSERT_TRUE(a.finished);
    EXPECT_TRUE(a.won);
    EXPECT_EQ(a.endMessage, "挑战成功");
    EXPECT_EQ(a.layersCleared, 5);
    EXPECT_FLOAT_EQ(a.renown, 25);
    EXPECT_FLOAT_EQ(a.badges, 5);
    // The same seed, the same fight: the second attempt did not start from what the first paid.
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_FLOAT_EQ(sim.Data().RenownNum, 25);  // the second copy holds one attempt's renown, not two
    EXPECT_NE(sim.RunMap(1, 1, 43).seconds, a.seconds);
    // No save file was written where the runner's engine keeps its data.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::temp_directory_path() / "tornq-headless-battle" / "tornq_game.data"));
}

TEST(HeadlessBattle, ATowerAttemptEndsAtTheFirstClearOrTheFall) {
    NsBattle::HeadlessConfig config;
    config.resources = TORNQ_RESOURCES_DIR;
    NsBattle::HeadlessBattle sim(config);
    sim.SetStart(*FirstTeam());  // far too weak for the tower
    const NsBattle::AttemptResult r = sim.RunTower(1, 7);
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.endMessage, "挑战失败");
}

}  // namespace
}  // namespace battle_test
