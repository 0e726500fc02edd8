// The clear predictor beside a running game: its figures are those of the
// game's battle code on the seeds it was given, it leaves the game's record
// and random sequence alone, and a cancelled prediction tells nothing.
#include "battle/clear_predictor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "battle/hero_description.h"
#include "config/random_num.h"
#include "state/nrbf/save_format.h"
#include "tests/support/game_fixture.h"

namespace battle_test {
namespace {

// Read as raw bytes, so the game and the attempts it is compared with get the same configuration
// text.
std::string ShippedConfig() {
    std::ifstream in(std::string(TORNQ_RESOURCES_DIR) + "/config.txt", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A hero's place is its position in the text, counted from 0. The fatal check needs a void
// function, and it ends only this helper, not the calling test.
void Team(StoreData& data, const char* specs) {
    std::vector<NsBattle::HeroSpec> team;
    std::string error;
    ASSERT_TRUE(NsBattle::ParseTeamSpec(specs, team, error)) << error;
    for (size_t i = 0; i < team.size(); ++i)
        NsBattle::PlaceInTeam(data, static_cast<int>(i), NsBattle::MakeHero(team[i], error));
}

// Polls as the map box does each frame, for at most a minute of real time.
std::optional<NsBattle::Prediction> Await(NsBattle::ClearPredictor& predictor) {
    // A steady clock keeps the limit true even if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto p = predictor.Poll()) return p;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

// SeedSource is shared by the whole class, so the destructor clears it even when a fatal check
// leaves the test early; otherwise later tests would run on the fixed seed.
struct FixedSeeds {
    explicit FixedSeeds(uint64_t seed) {
        NsBattle::ClearPredictor::SeedSource = [seed] { return seed; };
    }
    ~FixedSeeds() { NsBattle::ClearPredictor::SeedSource = nullptr; }
};

TEST(ClearPredictor, AMapsFiguresAreTheBattlesOnItsSeedsAndTheGameIsLeftAlone) {
    test_support::GameFixture game(ShippedConfig());
    Team(game.Data(), "1:3, 2:3, 3:3, 4:3, 5:3, 6:3:4");
    // Serves twice: as the start of the attempts run for comparison, and at the end as proof that
    // the game's data did not change.
    const std::string record = nrbf::WriteStoreData(game.Data());
    FixedSeeds seeds(500);
    // Seeding, drawing once and seeding again puts the generator back before that draw. The same
    // number must come out at the end, which fails if the prediction or the frames in between drew
    // from this sequence.
    NsBasic::RandomNum::Seed(42);
    const uint64_t draw = NsBasic::RandomNum::NextBits();
    NsBasic::RandomNum::Seed(42);

    NsBattle::ClearPredictor predictor;
    predictor.PredictMap(game.Data(), 1, 1);
    EXPECT_TRUE(predictor.Running());
    game.Frames(30);  // the game goes on meanwhile
    std::optional<NsBattle::Prediction> p = Await(predictor);
    ASSERT_TRUE(p);
    EXPECT_FALSE(predictor.Running());

    NsBattle::HeadlessConfig config;
    config.resources = TORNQ_RESOURCES_DIR;
    config.configText = ShippedConfig();
    NsBattle::Fight fight;
    fight.map = 1;
    // The same start record, first seed and number of attempts as the prediction, so the figures
    // can be compared exactly.
    const auto expected = NsBattle::RunAttempts(config, record, fight, 500, NsBattle::ClearPredictor::kAttempts, 2);
    int won = 0;
    double seconds = 0;
    for (const auto& r : expected) {
        won += r.won;
        // Only won attempts count towards the time: wins of 40 s and 60 s with a loss of 90 s give
        // 50 s, at a win rate of 2/3.
        seconds += r.won ? r.seconds : 0;
    }
    EXPECT_EQ(p->attempts, NsBattle::ClearPredictor::kAttempts);
    EXPECT_DOUBLE_EQ(p->winRate, won / static_cast<double>(expected.size()));
    EXPECT_DOUBLE_EQ(p->seconds, seconds / won);

    EXPECT_EQ(NsBasic::RandomNum::NextBits(), draw);
    EXPECT_EQ(nrbf::WriteStoreData(game.Data()), record);
}

TEST(ClearPredictor, TheTowerClimbStopsAtTheFirstLayerMostAttemptsLose) {
    test_support::GameFixture game(ShippedConfig());
    Team(game.Data(), "1:1");
    NsBattle::ClearPredictor predictor;
    predictor.PredictTower(game.Data(), 4);
    std::optional<NsBattle::Prediction> p = Await(predictor);
    ASSERT_TRUE(p);
    // The climb starts at 4 and that layer is already lost, so the answer is 4 - 1 = 3.
    EXPECT_EQ(p->highestLayer, 3);  // not even the start layer
    EXPECT_EQ(p->attempts, NsBattle::ClearPredictor::kLayerAttempts);
}

TEST(ClearPredictor, ACancelledPredictionTellsNothingAndANewOneReplacesIt) {
    test_support::GameFixture game(ShippedConfig());
    Team(game.Data(), "1:3, 2:3, 3:3");
    NsBattle::ClearPredictor predictor;
    predictor.PredictMap(game.Data(), 2, 3);
    predictor.Cancel();
    EXPECT_FALSE(predictor.Running());
    EXPECT_FALSE(predictor.Poll());
    predictor.PredictMap(game.Data(), 1, 1);
    // Called without Cancel while the first prediction may still be running, so the new request
    // itself has to replace it.
    predictor.PredictMap(game.Data(), 1, 2);  // the first is dropped
    std::optional<NsBattle::Prediction> p = Await(predictor);
    ASSERT_TRUE(p);
    // One full set of attempts, so none of the dropped prediction's were added.
    EXPECT_EQ(p->attempts, NsBattle::ClearPredictor::kAttempts);
    EXPECT_FALSE(predictor.Poll());  // told once
}

}  // namespace
}  // namespace battle_test
