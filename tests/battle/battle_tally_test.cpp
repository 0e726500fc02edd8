// The battle report's counts against sums taken independently from the field:
// every hit lowers an enemy's health by its damage, every enemy hit a hero's,
// and every heal (on heroes kept well below full) raises it by the heal. The
// report's totals must be those sums, and its kills the battle's.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "battle/enemy.h"
#include "battle/field_battle.h"
#include "battle/headless_battle.h"
#include "battle/hero_description.h"
#include "battle/player.h"
#include "config/random_num.h"
#include "state/store_data.h"
#include "tests/battle/seeded_team.h"

namespace battle_test {
namespace {

double Sum(const NsBattle::BattleTally::Heroes& heroes, double NsBattle::HeroTally::*field) {
    double s = 0;
    for (const auto& h : heroes) s += h.*field;
    return s;
}

class BattleTallyTest : public ::testing::Test {
  protected:
    BattleTallyTest()
        : sim_([] {
              NsBattle::HeadlessConfig config;
              config.resources = TORNQ_RESOURCES_DIR;
              return config;
          }()) {}
    NsBattle::HeadlessBattle sim_;
};

// Sums the health every enemy lost, frame by frame; a new enemy on a place starts at full health.
struct EnemyLoss {
    std::map<const NsBattle::Enemy*, std::pair<const void*, float>> last;  // its record and health
    double total = 0;
    void After(const NsBattle::FieldBattle& battle) {
        for (engine::Node* node : battle.EnemyPool) {
            const auto* e = node->getComponent<NsBattle::Enemy>();
            if (!e->EnemyData) continue;
            auto& [record, blood] = last[e];
            if (record != e->EnemyData.get()) blood = e->MaxBlood;
            total += blood - e->CurBlood;
            record = e->EnemyData.get();
            blood = e->CurBlood;
        }
    }
};

TEST_F(BattleTallyTest, DamageDealtTakenAndKillsAreWhatTheFieldLost) {
    // No healer: a hero's health only ever goes down, by the hits it takes.
    sim_.SetStart(*SeededTeam("1:3, 2:3, 3:3, 4:3, 5:3"));
    NsBattle::FieldBattle& battle = sim_.OpenMap(1, 1, 5);
    EnemyLoss enemies;
    double heroLoss = 0;
    std::vector<float> heroBlood;
    for (engine::Node* hero : battle.RoleObjects) heroBlood.push_back(hero->getComponent<NsBattle::Player>()->CurBlood);
    for (int frame = 0; frame < 60 * 600 && battle.EndMessage.empty(); ++frame) {
        sim_.Frame();
        enemies.After(battle);
        for (size_t i = 0; i < battle.RoleObjects.size(); ++i) {
            const float now = battle.RoleObjects[i]->getComponent<NsBattle::Player>()->CurBlood;
            heroLoss += heroBlood[i] - now;
            heroBlood[i] = now;
        }
    }
    ASSERT_FALSE(battle.EndMessage.empty());
    const auto& t = battle.Tally.Attempt();
    EXPECT_GT(enemies.total, 0);
    EXPECT_NEAR(Sum(t, &NsBattle::HeroTally::dealt), enemies.total, enemies.total * 1e-5);
    EXPECT_GT(heroLoss, 0);
    EXPECT_NEAR(Sum(t, &NsBattle::HeroTally::taken), heroLoss, heroLoss * 1e-5);
    EXPECT_EQ(Sum(t, &NsBattle::HeroTally::healed), 0);
    int kills = 0;
    for (const auto& h : t) kills += h.kills;
    EXPECT_EQ(kills, battle.Kills);
    // One attempt so far: the totals since the battle opened are the same.
    EXPECT_EQ(Sum(battle.Tally.Total(), &NsBattle::HeroTally::dealt), Sum(t, &NsBattle::HeroTally::dealt));
    // The slot that dealt nothing is the empty sixth place.
    EXPECT_EQ(t[5].dealt, 0);
    for (size_t i = 0; i < 5; ++i) EXPECT_GT(t[i].dealt, 0) << "slot " << i;
    sim_.Close();
}

TEST_F(BattleTallyTest, HealingIsWhatTheHealerGaveBack) {
    sim_.SetStart(*SeededTeam("1:3, 6:3:4"));
    NsBattle::FieldBattle& battle = sim_.OpenMap(1, 1, 8);
    // Harmless enemies, and heroes held at a third of their health: a hero's
    // health then only rises, by the heals, and never reaches full.
    std::map<const NsBattle::Enemy*, const void*> tamed;
    double healed = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        for (engine::Node* node : battle.EnemyPool) {
            auto* e = node->getComponent<NsBattle::Enemy>();
            if (!e->EnemyData || tamed[e] == e->EnemyData.get()) continue;
            auto harmless = std::make_shared<NsBattle::EnemyData>(*e->EnemyData);
            harmless->attack = 0;
            e->EnemyData = harmless;
            tamed[e] = harmless.get();
        }
        std::vector<float> before;
        for (engine::Node* hero : battle.RoleObjects) {
            auto* p = hero->getComponent<NsBattle::Player>();
            if (p->CardData) p->CurBlood = p->MaxBlood / 3;
            before.push_back(p->CurBlood);
        }
        sim_.Frame();
        for (size_t i = 0; i < battle.RoleObjects.size(); ++i) {
            const auto* p = battle.RoleObjects[i]->getComponent<NsBattle::Player>();
            if (!p->CardData) continue;  // an empty place
            ASSERT_LT(p->CurBlood, p->MaxBlood);
            healed += p->CurBlood - before[i];
        }
    }
    const auto& t = battle.Tally.Attempt();
    EXPECT_GT(healed, 0);
    EXPECT_NEAR(Sum(t, &NsBattle::HeroTally::healed), healed, healed * 1e-5);
    EXPECT_EQ(t[0].healed, 0);  // only the healer heals
    EXPECT_EQ(Sum(t, &NsBattle::HeroTally::taken), 0);
    sim_.Close();
}

}  // namespace
}  // namespace battle_test
