// The clear predictor and the simulator's threads:
//  - a prediction of 40 attempts on map 12 with the map's reference team,
//    started from a running game: its wall time, and the game's frames while
//    it runs (the main thread fights map 1 meanwhile), against the same frames
//    with no prediction;
//  - attempts of map 1 a second on 1, 2, 4 ... threads, as tornq_sim --jobs.
// The machine is shared: the thread figures move with its load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "battle/attempt_runner.h"
#include "battle/clear_predictor.h"
#include "battle/field_battle.h"
#include "battle/hero_description.h"
#include "config/random_num.h"
#include "state/nrbf/save_format.h"
#include "state/store_data.h"

namespace {

using NsBattle::HeadlessBattle;
using Clock = std::chrono::steady_clock;

NsBattle::HeadlessConfig Config() {
    NsBattle::HeadlessConfig config;
    config.resources = TORNQ_RESOURCES_DIR;
    return config;
}

// The game on this thread: a headless battle stands in for its frames. Per
// thread, as the Manager and engine it owns are, so that it is closed before them.
HeadlessBattle& Game() {
    thread_local HeadlessBattle game(Config());
    return game;
}

std::shared_ptr<StoreData> Team(const char* specs, int mercenary) {
    NsBasic::RandomNum::Seed(7);
    auto data = HeadlessBattle::NewGame();
    std::vector<NsBattle::HeroSpec> team;
    std::string error;
    NsBattle::ParseTeamSpec(specs, team, error);
    for (size_t i = 0; i < team.size(); ++i)
        NsBattle::PlaceInTeam(*data, static_cast<int>(i), NsBattle::MakeHero(team[i], error));
    NsBattle::SetMercenaryLevel(*data, mercenary);
    return data;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The longest frame of the game's own battle on map 1 over `wall` seconds.
double LongestFrames(HeadlessBattle& game, double wall) {
    double longest = 0;
    for (const auto began = Clock::now(); Seconds(Clock::now() - began) < wall;) {
        const auto t = Clock::now();
        game.Frame();
        longest = std::max(longest, Seconds(Clock::now() - t));
    }
    return longest;
}

void BM_PredictMap12(benchmark::State& state) {
    HeadlessBattle& game = Game();
    game.SetStart(*Team("1:3,2:3,3:3,4:3,5:3,6:3:4", 0));
    game.OpenMap(1, 1, 3);
    std::shared_ptr<StoreData> strong = Team(
        "22:56:1:gear=6/2,18:56:1:gear=6/2,18:56:3:gear=6/2,23:56:2:gear=6/2,19:56:2:gear=6/2,19:56:4:gear=6/2", 48);
    double worstWith = 0, worstWithout = 0, won = 0, predictions = 0, slow = 0, frames = 0;
    for (auto _ : state) {
        // As many frames alone as a prediction lasts, for a fair worst case.
        worstWithout = std::max(worstWithout, LongestFrames(game, 0.15));
        NsBattle::ClearPredictor predictor;
        const auto began = Clock::now();
        predictor.PredictMap(*strong, 12, 1);
        std::optional<NsBattle::Prediction> p;
        while (!p) {
            const auto t = Clock::now();
            game.Frame();
            p = predictor.Poll();
            const double took = Seconds(Clock::now() - t);
            worstWith = std::max(worstWith, took);
            slow += took > 0.002;
            ++frames;
        }
        state.SetIterationTime(Seconds(Clock::now() - began));
        won += p->winRate;
        ++predictions;
    }
    state.counters["win_rate"] = won / predictions;
    state.counters["frame_ms_max_alone"] = worstWithout * 1000;
    state.counters["frame_ms_max_predicting"] = worstWith * 1000;
    state.counters["frame_ms_extra"] = std::max(0.0, worstWith - worstWithout) * 1000;
    state.counters["frames_over_2ms"] = slow / frames;  // a share of the frames while predicting
    game.Close();
}
BENCHMARK(BM_PredictMap12)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SimulatorJobs(benchmark::State& state) {
    HeadlessBattle& game = Game();
    const std::string start = nrbf::WriteStoreData(*Team("1:3,2:3,3:3,4:3,5:3,6:3:4", 0));
    (void)game;
    const int jobs = static_cast<int>(state.range(0));
    NsBattle::Fight fight;
    fight.map = 1;
    const int runs = 25 * jobs;
    double attempts = 0, wall = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        const auto t = Clock::now();
        attempts += static_cast<double>(NsBattle::RunAttempts(Config(), start, fight, seed, runs, jobs).size());
        wall += Seconds(Clock::now() - t);
        seed += static_cast<uint64_t>(runs);
    }
    state.counters["attempts_per_s"] = attempts / wall;
}
BENCHMARK(BM_SimulatorJobs)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(std::max(1u, std::thread::hardware_concurrency()))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
