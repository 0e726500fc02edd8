// Attempts spread over worker threads: each thread's battle is its own, so the
// results are those of one thread for the same seeds, and the calling
// thread's game (its Manager, record and random sequence) is left alone.
#include "battle/attempt_runner.h"

#include <gtest/gtest.h>

#include "battle/battle_settings.h"
#include "config/random_num.h"
#include "frame/manager.h"
#include "state/nrbf/save_format.h"
#include "state/store_data.h"
#include "tests/battle/seeded_team.h"

namespace battle_test {
namespace {

// Heroes are made on this thread's tables: a HeadlessBattle must be alive here.
std::string FirstTeam() { return nrbf::WriteStoreData(*SeededTeam("1:3, 2:3, 3:3, 4:3, 5:3, 6:3:4")); }

void ExpectSame(const NsBattle::AttemptResult& a, const NsBattle::AttemptResult& b, const std::string& what) {
    EXPECT_EQ(a.endMessage, b.endMessage) << what;
    EXPECT_EQ(a.seconds, b.seconds) << what;
    EXPECT_EQ(a.kills, b.kills) << what;
    EXPECT_EQ(a.drops, b.drops) << what;
    EXPECT_EQ(a.gold, b.gold) << what;
    EXPECT_EQ(a.layersCleared, b.layersCleared) << what;
}

TEST(AttemptRunner, ThreadsGiveWhatOneBattleOnThisThreadGives) {
    NsBattle::HeadlessConfig config;
    config.resources = TORNQ_RESOURCES_DIR;
    NsBattle::HeadlessBattle here(config);  // this thread's own, alive beside the workers
    const std::string start = FirstTeam();
    here.SetStartRecord(start);
    NS_UF::Manager* manager = &NS_UF::Manager::Instance();

    NsBattle::Fight fight;
    fight.map = 1;
    std::vector<NsBattle::AttemptResult> expected;
    for (uint64_t seed = 11; seed < 17; ++seed) expected.push_back(here.RunMap(1, 1, seed));

    NsBasic::RandomNum::Seed(42);
    const uint64_t draw = NsBasic::RandomNum::NextBits();
    NsBasic::RandomNum::Seed(42);
    // The player's battle choices on this thread: the workers' battles play at 1 without them.
    NsBattle::BattleSettings::Speed = 4;
    NsBattle::BattleSettings::AutoContinue = true;
    for (int jobs : {1, 3, 8}) {
        const auto got = NsBattle::RunAttempts(config, start, fight, 11, 6, jobs);
        ASSERT_EQ(got.size(), expected.size()) << jobs;
        for (size_t i = 0; i < got.size(); ++i) ExpectSame(got[i], expected[i], std::to_string(jobs) + " jobs");
    }
    // The workers drew from their own generators and built their own Managers.
    EXPECT_EQ(NsBasic::RandomNum::NextBits(), draw);
    EXPECT_EQ(&NS_UF::Manager::Instance(), manager);
    EXPECT_EQ(StoreData::Current, manager->StoreData.get());
    EXPECT_EQ(NsBattle::BattleSettings::Speed, 4);
    EXPECT_TRUE(NsBattle::BattleSettings::AutoContinue);
    NsBattle::BattleSettings::Speed = 1;
    NsBattle::BattleSettings::AutoContinue = false;
}

TEST(AttemptRunner, AStopSkipsTheAttemptsLeft) {
    NsBattle::HeadlessConfig config;
    config.resources = TORNQ_RESOURCES_DIR;
    NsBattle::Fight fight;
    fight.map = 1;
    NsBattle::HeadlessBattle here(config);
    const std::string start = FirstTeam();
    std::atomic<bool> stop{true};
    EXPECT_TRUE(NsBattle::RunAttempts(config, start, fight, 1, 20, 4, &stop).empty());
}

TEST(AttemptRunner, AWorkerThatCannotBuildItsBattleIsReported) {
    NsBattle::HeadlessConfig config;
    config.resources = TORNQ_RESOURCES_DIR;
    NsBattle::HeadlessBattle here(config);
    const std::string start = FirstTeam();
    config.configText = "not a configuration";
    NsBattle::Fight fight;
    fight.map = 1;
    EXPECT_THROW(NsBattle::RunAttempts(config, start, fight, 1, 3, 2), std::runtime_error);
}

}  // namespace
}  // namespace battle_test
