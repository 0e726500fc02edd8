// The battle as the game runs it, headless and without drawing:
//  - frames of a full field: six heroes, twenty enemies, both bullet pools
//    nearly always in use (fast shooters that nobody can bring down), at the
//    battle speeds 1, 2 and 4 (battle steps a frame: at most that many times
//    the time of one, and still nothing allocated); frames: how many an
//    iteration runs, so that one frame at x4 can be held against four at x1 in
//    the same run; pools: the bullet pools that many times their size, with
//    the same bullets busy, so that a free bullet is seen to cost nothing
//    (pools:8 against pools:1);
//  - the same full field drawn by the headless software renderer at 540 x 960
//    (the screenshot path), with every fighter's feedback and bullet trail;
//  - whole attempts one after another: map 1 with a first team, from opening
//    the panel to "挑战成功", and tower layer 5 with a team that can fight there.
// A replaced global operator new counts every allocation, to show that a
// fight makes nothing new: its fighters and bullets are the pools made when
// the panel opened. The node count of the scene is checked the same way.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "battle/enemy.h"
#include "battle/field_battle.h"
#include "battle/headless_battle.h"
#include "battle/hero_description.h"
#include "battle/player.h"
#include "bench/full_field.h"
#include "config/random_num.h"
#include "engine/engine.h"
#include "engine/render/font_library.h"
#include "engine/render/renderer.h"
#include "state/store_data.h"

namespace {
std::atomic<long long> allocations{0};

// Out of line, so that the compiler does not pair an inlined new with free.
[[gnu::noinline]] void* Take(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void Give(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t n) { return Take(n); }
void* operator new[](std::size_t n) { return Take(n); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }

namespace {

using NsBattle::HeadlessBattle;

// Per thread, as the singletons it runs on are: so it goes before them when
// the program ends, instead of closing its battle on singletons already gone.
HeadlessBattle& Sim() {
    static thread_local HeadlessBattle sim([] {
        NsBattle::HeadlessConfig config;
        config.resources = TORNQ_RESOURCES_DIR;
        return config;
    }());
    return sim;
}

using bench_field::FirstTeam;
using bench_field::FullField;

size_t CountNodes(const engine::Node& n) {
    size_t count = 1;
    for (size_t i = 0; i < n.childCount(); ++i) count += CountNodes(*n.child(i));
    return count;
}

size_t BusyBullets(const std::vector<engine::Node*>& pool) {
    size_t busy = 0;
    for (engine::Node* b : pool) busy += b->activeSelf();
    return busy;
}

// Parks (factor - 1) times as many bullets of the pool's template beside the
// pool's own, switched off, in the same parent: the scene holds a pool that
// many times larger while the shooters take only from the pool they know, so
// the same bullets fly. They are destroyed before the battle closes.
std::vector<engine::Node*> ParkBullets(const std::vector<engine::Node*>& pool, const std::string& path,
                                       int64_t factor) {
    std::vector<engine::Node*> parked;
    if (pool.empty()) return parked;
    engine::Node& parent = *pool.front()->parent();
    const size_t more = pool.size() * static_cast<size_t>(factor - 1);
    for (size_t i = 0; i < more; ++i) {
        engine::Node& bullet = parent.addChild(engine::Engine::current()->resources().instantiate(path));
        bullet.setActive(false);
        parked.push_back(&bullet);
    }
    return parked;
}

void BM_FullBattleFrame(benchmark::State& state) {
    HeadlessBattle& sim = Sim();
    sim.SetSpeed(1);
    NsBattle::FieldBattle& battle = FullField(sim);
    auto parked = ParkBullets(battle.RoleBulletPool, NsBattle::FieldBattle::roleBulletPath, state.range(2));
    for (engine::Node* bullet :
         ParkBullets(battle.EnemyBulletPool, NsBattle::FieldBattle::enemyBulletPath, state.range(2)))
        parked.push_back(bullet);
    for (int i = 0; i < 600; ++i) sim.Frame();  // ten seconds: every pool warm and busy
    sim.SetSpeed(static_cast<int>(state.range(0)));
    const size_t nodes = CountNodes(sim.Engine().scene().holder());
    size_t heroBullets = 0, enemyBullets = 0;
    long long frames = 0, iterations = 0, made = 0;
    for (auto _ : state) {
        const long long before = allocations.load();  // around the frames only: not the benchmark's own
        for (int64_t k = 0; k < state.range(1); ++k) sim.Frame();
        made += allocations.load() - before;
        heroBullets += BusyBullets(battle.RoleBulletPool);
        enemyBullets += BusyBullets(battle.EnemyBulletPool);
        frames += state.range(1);
        ++iterations;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
    state.counters["hero_bullets_busy"] = static_cast<double>(heroBullets) / static_cast<double>(iterations);
    state.counters["enemy_bullets_busy"] = static_cast<double>(enemyBullets) / static_cast<double>(iterations);
    state.counters["nodes_added"] =
        static_cast<double>(CountNodes(sim.Engine().scene().holder())) - static_cast<double>(nodes);
    state.counters["pools"] =
        static_cast<double>(battle.RoleBulletPool.size() + battle.EnemyBulletPool.size() + parked.size());
    state.counters["steps_per_frame"] = static_cast<double>(sim.Engine().stepsPerFrame());
    for (engine::Node* bullet : parked) bullet->destroy();
    sim.Close();
    sim.SetSpeed(1);
}
BENCHMARK(BM_FullBattleFrame)
    ->ArgNames({"speed", "frames", "pools"})
    ->Args({1, 1, 1})
    ->Args({2, 1, 1})
    ->Args({4, 1, 1})
    ->Args({1, 4, 1})
    ->Args({1, 1, 8})
    ->Unit(benchmark::kMicrosecond);

// A frame of the full field, stepped and then drawn: the battle as the player sees it.
void BM_RenderedBattleFrame(benchmark::State& state) {
    HeadlessBattle& sim = Sim();
    NsBattle::FieldBattle& battle = FullField(sim);
    engine::FontLibrary fonts(engine::FontLibrary::defaultPath());
    auto renderer = engine::Renderer::headless(int(state.range(0)), int(state.range(1)), fonts);
    for (int i = 0; i < 600; ++i) sim.Frame();
    engine::Scene& scene = sim.Engine().scene();
    scene.layout();
    renderer->render(scene);  // the first frame makes the textures
    size_t busy = 0;
    long long frames = 0;
    for (auto _ : state) {
        sim.Frame();
        scene.layout();
        renderer->render(scene);
        busy += BusyBullets(battle.RoleBulletPool) + BusyBullets(battle.EnemyBulletPool);
        ++frames;
    }
    state.counters["bullets_busy"] = static_cast<double>(busy) / static_cast<double>(frames);
    sim.Close();
}
BENCHMARK(BM_RenderedBattleFrame)->Args({540, 960})->Unit(benchmark::kMillisecond);

// Attempts one after another, each from opening the battle (the same fight
// with the next seed) to its end. The counters say how the allocations split:
// the opening builds or resets the field; the fight itself only allocates when
// something new is made for the player (a drop, a message, an enemy's record as
// a layer is placed).
template <class Open>
void MeasureAttempts(benchmark::State& state, Open open, bool untilFirstClear) {
    HeadlessBattle& sim = Sim();
    uint64_t seed = 1;
    long long fightAllocations = 0, attempts = 0, won = 0, nodesAdded = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        NsBattle::FieldBattle& battle = open(sim, seed++);
        const size_t nodes = CountNodes(sim.Engine().scene().holder());
        const long long before = allocations.load();
        int frames = 0;
        auto over = [&] { return !battle.EndMessage.empty() || (untilFirstClear && battle.LayersCleared > 0); };
        while (!over() && frames < 60 * 600) {
            sim.Frame();
            ++frames;
        }
        fightAllocations += allocations.load() - before;
        // The prompt that tells the end is the one panel the fight opens.
        nodesAdded += static_cast<long long>(CountNodes(sim.Engine().scene().holder())) - static_cast<long long>(nodes);
        won += untilFirstClear ? battle.LayersCleared > 0 : battle.EndMessage == "挑战成功";
        gameSeconds += frames * static_cast<double>(sim.Dt());
        ++attempts;
    }
    sim.Close();
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(attempts);
    state.counters["win_rate"] = static_cast<double>(won) / static_cast<double>(attempts);
    state.counters["fight_allocs"] = static_cast<double>(fightAllocations) / static_cast<double>(attempts);
    state.counters["nodes_added"] = static_cast<double>(nodesAdded) / static_cast<double>(attempts);
}

// A whole five-layer attempt of map 1 with a first team, to "挑战成功".
void BM_MapAttempt(benchmark::State& state) {
    Sim().SetStart(*FirstTeam());
    MeasureAttempts(
        state, [](HeadlessBattle& sim, uint64_t seed) -> NsBattle::FieldBattle& { return sim.OpenMap(1, 1, seed); },
        false);
}
BENCHMARK(BM_MapAttempt)->Unit(benchmark::kMillisecond);

// Tower layer 5 from the frontier, until it is first cleared or the team falls,
// with the first tower team of the balance notes (grades 4 and 5 at level 60,
// level-6 gear, mercenary level 55): it clears the layer about half the time.
void BM_TowerAttempt(benchmark::State& state) {
    HeadlessBattle& sim = Sim();  // the tables the team is made with
    NsBasic::RandomNum::Seed(1);  // the team's level-ups draw: the same team every run
    auto data = HeadlessBattle::NewGame();
    std::vector<NsBattle::HeroSpec> team;
    std::string error;
    NsBattle::ParseTeamSpec(
        "22:60:1:gear=6/2, 18:60:1:gear=6/2, 18:60:3:gear=6/2, 23:60:2:gear=6/2, 19:60:2:gear=6/2, 19:60:4:gear=6/2",
        team, error);
    for (size_t i = 0; i < team.size(); ++i)
        NsBattle::PlaceInTeam(*data, static_cast<int>(i), NsBattle::MakeHero(team[i], error));
    NsBattle::SetMercenaryLevel(*data, 55);
    data->EquipBagPageNum = 10;  // room for every drop
    sim.SetStart(*data);
    MeasureAttempts(
        state, [](HeadlessBattle& sim, uint64_t seed) -> NsBattle::FieldBattle& { return sim.OpenTower(5, seed); },
        true);
}
BENCHMARK(BM_TowerAttempt)->Unit(benchmark::kMillisecond);

}  // namespace
