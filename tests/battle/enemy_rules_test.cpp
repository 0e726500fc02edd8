// The enemy's side: the nearest hero, the damage of its bullets with the
// group's and the equipment's reductions, a full pool, and a fall counted once.
#include <gtest/gtest.h>

#include "battle/pooled_bullet.h"
#include "frame/manager.h"
#include "tests/battle/field.h"

namespace battle_test {
namespace {

using engine::Vec2;
using NsBattle::Enemy;
using NsBattle::EnemyBullet;

TEST(EnemyTarget, TheNearestStandingHeroAndTiesToTheLowerSlot) {
    Field f;
    Enemy& foe = f.Foe(12, PlainEnemy(), {500, 700});
    EXPECT_EQ(foe.FindLatelyTarget(), -1);
    f.Hero(4, PlainHero(), {300, 1500});  // equally far
    f.Hero(2, PlainHero(), {700, 1500});
    EXPECT_EQ(foe.FindLatelyTarget(), 2);
    f.Hero(5, PlainHero(), {520, 1400});
    EXPECT_EQ(foe.FindLatelyTarget(), 5);
    f.roleObjects[5]->setActive(false);  // fallen
    EXPECT_EQ(foe.FindLatelyTarget(), 2);
}

TEST(EnemyDamage, TheGroupTakesItsShareFirstAndEquipmentStopsAtHalf) {
    struct Case {
        float injury, reduction, damage;
    };
    // Attack 100 at level 1 against defense 0 is 100.
    const Case cases[] = {{0, 0, 100}, {0, 40, 60}, {0, 50, 50}, {0, 60, 50}, {20, 0, 80}, {20, 60, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "injury " << c.injury << ", reduction " << c.reduction);
        Field f;
        NS_UF::Manager::Instance().StoreData->CurMercenaryData->injury = c.injury;
        auto card = PlainHero();
        auto armour = std::make_shared<NsBasic::ArticleData>();
        armour->type = 1;
        armour->reduceHurt = c.reduction;
        (*card->EquipDataList)[1] = armour;
        NsBattle::Player& hero = f.Hero(0, card, {500, 1500});
        auto shooter = PlainEnemy();
        auto& bullet = *f.enemyBullets[0]->getComponent<EnemyBullet>();
        bullet.InitBullet("Arts/bullet/e1", shooter, f.roleObjects[0], {500, 600});
        EXPECT_FLOAT_EQ(bullet.GetHit(hero), c.damage);
    }
}

TEST(EnemyDamage, TheShootersLevelCountsAndAShotFromAFallenEnemyStillHits) {
    Field f;
    NsBattle::Player& hero = f.Hero(0, PlainHero(), {500, 1500});
    auto card = hero.CardData;
    auto shield = std::make_shared<NsBasic::ArticleData>();
    shield->type = 1;
    shield->defense = 60;
    (*card->EquipDataList)[1] = shield;
    auto strong = PlainEnemy();
    strong->level = 1;  // defense 60 against level 1 halves: 10 x 1 + 60 + 50 = 120
    Enemy& foe = f.Foe(17, strong, {500, 900});
    hero.setEnabled(false);
    foe.CurAttackTime = 10;
    f.game.Frames(1);  // it fires...
    ASSERT_EQ(f.ActiveEnemyBullets(), 1u);
    foe.CurBlood = 0;  // ...and falls before its bullet lands
    f.game.Frames(60);
    EXPECT_FALSE(foe.node().activeSelf());
    EXPECT_FLOAT_EQ(hero.CurBlood, hero.MaxBlood - 50);
}

TEST(EnemyPool, WithoutAFreeBulletTheTimerStaysFullUntilOneIsFree) {
    Field f(36, 1);
    f.Hero(0, PlainHero(), {500, 1500}).setEnabled(false);
    Enemy& a = f.Foe(15, PlainEnemy("甲"), {400, 900});
    Enemy& b = f.Foe(16, PlainEnemy("乙"), {600, 900});
    a.CurAttackTime = b.CurAttackTime = 10;
    a.update(0.01f);
    b.update(0.01f);
    EXPECT_EQ(a.CurAttackTime, 0);
    EXPECT_EQ(b.CurAttackTime, 10);  // the one bullet is in flight
    f.enemyBullets[0]->setActive(false);
    b.update(0.01f);
    EXPECT_EQ(b.CurAttackTime, 0);
}

// A pool found busy is remembered until a node is switched: the answer for
// one pool must never stand for another, nor outlive a bullet switched off,
// even one whose parent is off too.
TEST(BulletPools, APoolFoundBusyIsSeenFreeAsSoonAsOneOfItsBulletsIsOff) {
    engine::Node field("field");
    std::vector<engine::Node*> heroPool, enemyPool;
    for (int i = 0; i < 3; ++i) heroPool.push_back(&field.createChild("hero bullet"));
    engine::Node& parked = field.createChild("parked");
    for (int i = 0; i < 3; ++i) enemyPool.push_back(&parked.createChild("enemy bullet"));
    EXPECT_EQ(NsBattle::FirstFreeBullet(heroPool), nullptr);
    EXPECT_EQ(NsBattle::FirstFreeBullet(enemyPool), nullptr);
    EXPECT_EQ(NsBattle::FirstFreeBullet(heroPool), nullptr);

    enemyPool[2]->setActive(false);
    EXPECT_EQ(NsBattle::FirstFreeBullet(heroPool), nullptr);
    EXPECT_EQ(NsBattle::FirstFreeBullet(enemyPool), enemyPool[2]);
    parked.setActive(false);  // its bullets are still on themselves: still busy
    enemyPool[2]->setActive(true);
    EXPECT_EQ(NsBattle::FirstFreeBullet(enemyPool), nullptr);
    enemyPool[1]->setActive(false);  // under a parent that is off
    EXPECT_EQ(NsBattle::FirstFreeBullet(enemyPool), enemyPool[1]);
    heroPool[0]->setActive(false);
    EXPECT_EQ(NsBattle::FirstFreeBullet(heroPool), heroPool[0]);
}

TEST(EnemyBullets, AnExpiredBulletIsFreedWhereItIs) {
    Field f;
    f.Hero(0, PlainHero(), {500, 1500}).setEnabled(false);
    auto& bullet = *f.enemyBullets[0]->getComponent<EnemyBullet>();
    bullet.InitBullet("Arts/bullet/e1", PlainEnemy(), f.roleObjects[0], {500, 300});
    bullet.node().setActive(true);
    bullet.LiveTime = -0.01f;
    const Vec2 before = bullet.node().worldPivot();
    bullet.update(0.1f);
    EXPECT_FALSE(bullet.node().activeSelf());
    EXPECT_EQ(bullet.node().worldPivot(), before);
}

TEST(EnemyFall, AFallIsCountedAndPaidOnce) {
    Field f;
    f.Hero(0, PlainHero(), {500, 1500}).setEnabled(false);
    Enemy& foe = f.Foe(3, PlainEnemy("山贼"), Field::PlaceAt(3));
    foe.CurBlood = -5;
    f.game.Frames(3);
    EXPECT_FALSE(foe.node().activeSelf());
    EXPECT_EQ(f.battle.IsLifeEnemy, 0);
    EXPECT_EQ(f.battle.deaths, std::vector<std::string>{"山贼"});
}

TEST(HeroFall, AFallenHeroIsCountedOnceAndMayFireOnceMore) {
    Field f;
    f.Foe(15, PlainEnemy(), Field::PlaceAt(15)).setEnabled(false);
    NsBattle::Player& hero = f.Hero(0, PlainHero(), {500, 1500});
    hero.CurAttackTime = 5;
    hero.CurBlood = 0;
    f.game.Frames(3);
    EXPECT_FALSE(hero.node().activeSelf());
    EXPECT_EQ(f.battle.IsLifeRole, 0);
    EXPECT_EQ(f.ActiveHeroBullets(), 1u);  // the shot of its last step left first
}

}  // namespace
}  // namespace battle_test
