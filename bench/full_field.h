#pragma once
// The busy battle field the frame benchmarks measure, natively (bench/battle.cpp)
// and in the browser build (bench/web/battle_frame.cpp): six heroes against twenty
// enemies that shoot far faster than the game's and cannot fall, so that both
// bullet pools stay busy for as long as a benchmark runs.
#include <memory>
#include <string>

#include "battle/enemy.h"
#include "battle/field_battle.h"
#include "battle/headless_battle.h"
#include "battle/hero_description.h"
#include "battle/player.h"
#include "state/store_data.h"

namespace bench_field {

// The first team of the balance notes: six grade-1 heroes at level 3, a healer among them.
inline std::shared_ptr<StoreData> FirstTeam() {
    auto data = NsBattle::HeadlessBattle::NewGame();
    const char* team[] = {"1:3", "2:3", "3:3", "4:3", "5:3", "6:3:4"};
    std::string error;
    for (int i = 0; i < 6; ++i) {
        NsBattle::HeroSpec spec;
        NsBattle::ParseHeroSpec(team[i], spec, error);
        NsBattle::PlaceInTeam(*data, i, NsBattle::MakeHero(spec, error));
    }
    return data;
}

inline NsBattle::FieldBattle& FullField(NsBattle::HeadlessBattle& sim) {
    auto data = FirstTeam();
    for (auto& hero : *data->UseCardDatas) hero->seed = 0.12f;
    sim.SetStart(*data);
    NsBattle::FieldBattle& battle = sim.OpenMap(1, 1, 7);
    for (int i = 0; i < 70; ++i) sim.Frame();  // past the preparation: the first layer is placed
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

}  // namespace bench_field
