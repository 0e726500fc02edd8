#pragma once
// A battle field for the fighters' rules: the game running on the small
// configuration, the hero, enemy and bullet views made from the game's own
// templates under one node, and a battle that only counts. The test places
// the fighters where it needs them and steps them, or runs engine frames when
// bullets must really fly and touch.
#include <memory>
#include <string>
#include <vector>

#include "battle/base_battle.h"
#include "battle/enemy.h"
#include "battle/enemy_bullet.h"
#include "battle/enemy_data.h"
#include "battle/player.h"
#include "battle/player_bullet.h"
#include "state/card_data.h"
#include "tests/support/game_fixture.h"

namespace battle_test {

// Counts what a battle is told.
class CountingBattle : public NsBattle::BaseBattle {
  public:
    CountingBattle() : BaseBattle(NS_UF::UIType("Prefabs/Panel/战斗Panel")) {}
    void AfterEnemyDeath(const NsBattle::EnemyData& enemyData) override { deaths.push_back(enemyData.name); }
    std::vector<std::string> deaths;
};

// A hero template with plain numbers: attack 100, defense 0, blood 1000, speed 1 s.
std::shared_ptr<NsBasic::BaseCardData> PlainCard();
// A hero of that template; its own power and wisdom are equal, so attack is the base attack.
std::shared_ptr<NsBasic::CardData> PlainHero(int job = 0);
// An owned skill of a template made here (so any type and target count can be tried).
std::shared_ptr<SkillData> Skill(int type, int targetNums, float value);
// An enemy's numbers: level 1, attack 100, defense 0, blood 500, interval 3 s.
std::shared_ptr<NsBattle::EnemyData> PlainEnemy(std::string name = "敌人");

class Field {
  public:
    explicit Field(int heroBullets = 36, int enemyBullets = 39);

    // The hero of team slot `slot` standing at `at` (design space), stepped by the engine from now on.
    NsBattle::Player& Hero(int slot, std::shared_ptr<NsBasic::CardData> card, engine::Vec2 at);
    // The enemy on place `place` (row x 5 + column) standing at `at`.
    NsBattle::Enemy& Foe(int place, std::shared_ptr<const NsBattle::EnemyData> data, engine::Vec2 at);
    // Where place p stands unless a test moves it: rows 150 apart, row 3 nearest the heroes.
    static engine::Vec2 PlaceAt(int place);

    NsBattle::PlayerBullet& HeroBullet(size_t i);
    size_t ActiveHeroBullets() const;
    size_t ActiveEnemyBullets() const;
    // Takes bullets out of the pool, as if they were in flight.
    void UseHeroBullets(size_t n);

    test_support::GameFixture game;
    CountingBattle battle;
    engine::Node* root = nullptr;
    std::vector<engine::Node*> roleObjects;
    std::vector<engine::Node*> enemyPool;
    std::vector<engine::Node*> heroBullets;
    std::vector<engine::Node*> enemyBullets;
};

}  // namespace battle_test
