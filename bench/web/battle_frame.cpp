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

#include "battle/enemy.h"
#include "battle/field_battle.h"
#include "battle/headless_battle.h"
#include "battle/hero_description.h"
#include "battle/player.h"
#include "state/store_data.h"

namespace {

// Six heroes at level 3 against twenty enemies that shoot fast and cannot
// fall: both bullet pools stay busy for as long as it runs.
NsBattle::FieldBattle& FullField(NsBattle::HeadlessBattle& sim) {
    auto data = NsBattle::HeadlessBattle::NewGame();
    const char* team[] = {"1:3", "2:3", "3:3", "4:3", "5:3", "6:3:4"};
    std::string error;
    for (int i = 0; i < 6; ++i) {
        NsBattle::HeroSpec spec;
        NsBattle::ParseHeroSpec(team[i], spec, error);
        NsBattle::PlaceInTeam(*data, i, NsBattle::MakeHero(spec, error));
    }
    for (auto& hero : *data->UseCardDatas) hero->seed = 0.12f;
    sim.SetStart(*data);
    NsBattle::FieldBattle& battle = sim.OpenMap(1, 1, 7);
    for (int i = 0; i < 70; ++i) sim.Frame();
    for (int p = 0; p < 20; ++p)
        if (!battle.EnemyPool[static_cast<size_t>(p)]->activeSelf()) battle.InitCommonEnemy(p, 1);
    battle.IsLifeEnemy = 20;
    for (engine::Node* enemy : battle.EnemyPool) {
        auto* e = enemy->getComponent<NsBattle::Enemy>();
        auto fast = std::make_shared<NsBattle::EnemyData>(*e->EnemyData);
        fast->seed = 0.25f;
        e->EnemyData = fast;
        e->CurBlood = e->MaxBlood = 1e12f;
    }
    for (engine::Node* hero : battle.RoleObjects) {
        auto* p = hero->getComponent<NsBattle::Player>();
        p->CurBlood = p->MaxBlood = 1e12f;
    }
    return battle;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: battle_frame RESOURCES_DIR [FRAMES]\n");
        return 2;
    }
    const int frames = argc > 2 ? std::atoi(argv[2]) : 3000;
    NsBattle::HeadlessConfig config;
    config.resources = argv[1];
    NsBattle::HeadlessBattle sim(config);
    FullField(sim);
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
