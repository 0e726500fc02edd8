// The hero's side of a fight: energy and the active skill, the targets a shot
// picks, an exhausted pool, the healer's choices, and the numbers a hit shows.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "frame/manager.h"
#include "tests/battle/field.h"

namespace battle_test {
namespace {

using engine::Vec2;
using NsBattle::Player;
using NsBattle::PlayerBullet;

constexpr Vec2 kHeroAt{500, 1500};

std::shared_ptr<NsBasic::CardData> WithSkill(std::shared_ptr<SkillData> skill, int job = 0) {
    auto hero = PlainHero(job);
    (*hero->ActiveSkillDataList)[0] = std::move(skill);
    return hero;
}

// The bullets armed by one shot, in pool order.
std::vector<PlayerBullet*> Armed(Field& f) {
    std::vector<PlayerBullet*> out;
    for (size_t i = 0; i < f.heroBullets.size(); ++i)
        if (f.heroBullets[i]->activeSelf()) out.push_back(&f.HeroBullet(i));
    return out;
}

TEST(HeroEnergy, ThirtyEnergyBuysTheSkillAndTwentyNineNineDoesNot) {
    Field f;
    f.Foe(15, PlainEnemy(), Field::PlaceAt(15));
    Player& hero = f.Hero(0, WithSkill(Skill(1, 3, 150)), kHeroAt);
    EXPECT_EQ(hero.CurMp, 50);  // a battle starts with full energy

    hero.CurMp = 29.9f;
    ASSERT_TRUE(hero.InitAttackBullet());
    std::vector<PlayerBullet*> shot = Armed(f);
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_FALSE(shot[0]->IsSkill);
    EXPECT_FLOAT_EQ(hero.CurMp, 29.9f);

    for (auto* b : shot) b->node().setActive(false);
    hero.CurMp = 30;
    ASSERT_TRUE(hero.InitAttackBullet());
    shot = Armed(f);
    // One enemy and three targets: all three at it, leaving 0, 0.1 and 0.2 s after the shot.
    ASSERT_EQ(shot.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(shot[i]->IsSkill);
        EXPECT_EQ(shot[i]->TargetObject, f.enemyPool[15]);
        EXPECT_FLOAT_EQ(shot[i]->waitTime, 0.1f * static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(hero.CurMp, 0);
}

TEST(HeroEnergy, AHealingSkillIsNotUsedToAttack) {
    Field f;
    f.Foe(15, PlainEnemy(), Field::PlaceAt(15));
    f.Foe(16, PlainEnemy(), Field::PlaceAt(16));
    Player& hero = f.Hero(0, WithSkill(Skill(2, 3, 150)), kHeroAt);
    ASSERT_TRUE(hero.InitAttackBullet());
    ASSERT_EQ(Armed(f).size(), 1u);
    EXPECT_FALSE(Armed(f)[0]->IsSkill);
    EXPECT_EQ(hero.CurMp, 50);
}

TEST(HeroEnergy, TicksComeAfterMoreThanASecondAndDropTheRest) {
    Field f;
    auto hero = PlainHero();
    auto passive = Skill(0, 0, 2);
    passive->data->id = 6;  // energy rate +2
    (*hero->UnActiveSkillDataList)[0] = passive;
    Player& p = f.Hero(0, hero, kHeroAt);
    EXPECT_EQ(p.CurMpRatio, 3);
    p.CurMp = 10;
    p.update(0.5f);
    p.update(0.5f);  // exactly one second gathered: no tick yet
    EXPECT_EQ(p.CurMp, 10);
    p.update(0.7f);  // 1.7 s: one tick of 3, the 0.7 s above the second dropped
    EXPECT_EQ(p.CurMp, 13);
    EXPECT_EQ(p.MpAddTime, 0);
    p.CurMp = 49;
    p.update(1.5f);
    EXPECT_EQ(p.CurMp, 50);  // never above the cap
}

TEST(HeroTimer, WithoutATargetTheTimerWaitsFullAndFiresAtTheFirstChance) {
    Field f;
    Player& hero = f.Hero(0, PlainHero(), kHeroAt);  // interval 1 s
    for (int i = 0; i < 30; ++i) hero.update(0.1f);
    EXPECT_GT(hero.CurAttackTime, 1);  // between layers: nobody to shoot
    EXPECT_EQ(f.ActiveHeroBullets(), 0u);
    f.Foe(3, PlainEnemy(), Field::PlaceAt(3));
    hero.update(0.1f);
    EXPECT_EQ(f.ActiveHeroBullets(), 1u);
    EXPECT_EQ(hero.CurAttackTime, 0);
}

TEST(HeroPool, AnExhaustedPoolSpendsTheEnergyAndKeepsTheTimerUnlessABulletLeft) {
    Field f(3);
    f.Foe(15, PlainEnemy(), Field::PlaceAt(15));
    Player& hero = f.Hero(0, WithSkill(Skill(1, 3, 150)), kHeroAt);
    hero.CurAttackTime = 5;

    f.UseHeroBullets(2);  // one bullet left for three targets
    hero.update(0.01f);
    EXPECT_EQ(f.ActiveHeroBullets(), 3u);
    EXPECT_EQ(hero.CurMp, 20);
    EXPECT_EQ(hero.CurAttackTime, 0);

    hero.CurAttackTime = 5;  // nothing left at all
    hero.update(0.01f);
    EXPECT_EQ(hero.CurMp, 20);  // below 30 now: an ordinary shot, which finds no bullet
    EXPECT_EQ(hero.CurAttackTime, 5);
    hero.CurMp = 40;
    hero.update(0.01f);
    EXPECT_EQ(hero.CurMp, 10);  // the skill's energy goes even so
    EXPECT_EQ(hero.CurAttackTime, 5);
}

TEST(HeroTargets, TheFocusIsTheFrontRowFromTheLeftAndTheOthersComeByDistance) {
    Field f;
    Player& hero = f.Hero(0, PlainHero(), {300, 1500});
    EXPECT_TRUE(hero.FindNumTarget(3).empty());

    f.Foe(2, PlainEnemy(), {500, 200});
    f.Foe(9, PlainEnemy(), {700, 350});
    EXPECT_EQ(hero.FindFocusTarget(), f.enemyPool[9]);  // row 1 before row 0
    f.Foe(17, PlainEnemy(), {500, 650});
    f.Foe(16, PlainEnemy(), {300, 650});
    EXPECT_EQ(hero.FindFocusTarget(), f.enemyPool[16]);  // row 3, lowest column

    // The others by distance from the hero: 17 (nearest), 9, 2; past the end the focus, then again.
    std::vector<engine::Node*> expected{f.enemyPool[16], f.enemyPool[17], f.enemyPool[9],
                                        f.enemyPool[2],  f.enemyPool[16], f.enemyPool[17]};
    EXPECT_EQ(hero.FindNumTarget(6), expected);
}

TEST(HeroTargets, EqualDistancesKeepPlaceOrderAndALoneEnemyTakesEveryBullet) {
    Field f;
    Player& hero = f.Hero(0, PlainHero(), {500, 1500});
    f.Foe(15, PlainEnemy(), {500, 700});
    f.Foe(0, PlainEnemy(), {300, 500});
    f.Foe(4, PlainEnemy(), {700, 500});
    EXPECT_EQ(hero.FindNumTarget(3), (std::vector<engine::Node*>{f.enemyPool[15], f.enemyPool[0], f.enemyPool[4]}));
    f.enemyPool[0]->setActive(false);
    f.enemyPool[4]->setActive(false);
    EXPECT_EQ(hero.FindNumTarget(3), std::vector<engine::Node*>(3, f.enemyPool[15]));
}

// A healer at slot 0 and team-mates in slots 1 to 3 at the given health shares.
struct HealCase {
    const char* what;
    std::vector<float> shares;  // slots 1, 2, 3
    int skillTargets;           // 0: no active skill
    float energy;
    bool heals;               // InitBullet heals (else it attacks)
    bool withSkill;           // the heal spends the skill
    std::vector<int> healed;  // slots, in order
};

TEST(Healer, ChoosesWhomToHealAndWhenToSpendTheSkill) {
    const HealCase cases[] = {
        {"0.86 is not wounded enough: attack", {0.86f, 1, 1}, 0, 50, false, false, {}},
        {"exactly 0.85 without a skill: heal", {0.85f, 1, 1}, 0, 50, true, false, {1}},
        {"exactly 0.85 with a skill: the skill test wants below 0.85", {0.85f, 1, 1}, 1, 50, false, false, {}},
        {"one-target skill below 0.6: the skill", {0.59f, 1, 1}, 1, 50, true, true, {1}},
        {"one-target skill at 0.6: a plain heal, energy kept", {0.6f, 1, 1}, 1, 50, true, false, {1}},
        {"two-target skill below 0.85: the skill", {0.84f, 0.5f, 1}, 2, 50, true, true, {2, 1}},
        {"not enough energy: a plain heal of the most wounded", {0.84f, 0.5f, 1}, 2, 29, true, false, {2}},
        {"more heals than wounded: the most wounded again", {0.5f, 0.9f, 1}, 4, 50, true, true, {1, 2, 1, 2}},
    };
    for (const HealCase& c : cases) {
        SCOPED_TRACE(c.what);
        Field f;
        f.Foe(15, PlainEnemy(), Field::PlaceAt(15));
        auto card = c.skillTargets ? WithSkill(Skill(2, c.skillTargets, 150), 4) : PlainHero(4);
        Player& healer = f.Hero(0, card, {100, 1500});
        healer.CurMp = c.energy;
        for (int i = 0; i < 3; ++i) {
            Player& mate = f.Hero(i + 1, PlainHero(), {300.f + 200.f * i, 1500});
            mate.CurBlood = mate.MaxBlood * c.shares[static_cast<size_t>(i)];
        }
        ASSERT_TRUE(healer.InitBullet());
        std::vector<PlayerBullet*> shot = Armed(f);
        std::vector<int> healed;
        for (PlayerBullet* b : shot) {
            EXPECT_EQ(b->IsNotTreat, !c.heals);
            if (!b->IsNotTreat) {
                healed.push_back(b->TargetObject->siblingIndex());  // team nodes are the first six children
                EXPECT_EQ(b->IsSkill, c.withSkill);
                // The wait follows the healed hero's slot.
                EXPECT_FLOAT_EQ(b->waitTime, 0.1f * static_cast<float>(b->TargetObject->siblingIndex()));
            }
        }
        EXPECT_EQ(healed, c.healed);
        EXPECT_FLOAT_EQ(healer.CurMp, c.withSkill ? c.energy - 30 : c.energy);
    }
}

TEST(Healer, AHealNeverRaisesHealthAboveTheStartAndShowsInGreen) {
    Field f;
    Player& healer = f.Hero(0, PlainHero(4), {100, 1500});  // heals 2 x wisdom 50 = 100
    Player& mate = f.Hero(1, PlainHero(), {600, 1500});
    healer.setEnabled(false);  // only the bullet under test acts
    mate.setEnabled(false);
    mate.CurBlood = mate.MaxBlood - 30;
    PlayerBullet& b = f.HeroBullet(0);
    b.InitBullet("Arts/bullet/pb1", healer.CardData, f.roleObjects[1], healer.Position(), false, false, 0);
    b.node().setActive(true);
    for (int i = 0; i < 60 && !b.IsHurt; ++i) f.game.Frames(1);
    ASSERT_TRUE(b.IsHurt);
    EXPECT_EQ(mate.CurBlood, mate.MaxBlood);
    EXPECT_EQ(b.HurtText->text(), "<color=green>+100</color>");
}

// A healer healing itself aims at its own place: the bullet keeps the zero
// direction, does not move, and heals on its first flying step at any frame
// time (a 10-fps machine's too).
TEST(Healer, HealsItselfOnTheFirstStepWhateverTheFrameTime) {
    for (const float dt : {1 / 60.0f, 0.1f, 0.25f}) {
        SCOPED_TRACE(dt);
        Field f;
        Player& healer = f.Hero(0, PlainHero(4), {100, 1500});  // heals 2 x wisdom 50 = 100
        healer.setEnabled(false);
        healer.CurBlood = healer.MaxBlood - 30;
        PlayerBullet& b = f.HeroBullet(0);
        b.InitBullet("Arts/bullet/pb1", healer.CardData, f.roleObjects[0], healer.Position(), false, false, 0);
        b.node().setActive(true);
        EXPECT_EQ(b.direction.x, 0);
        EXPECT_EQ(b.direction.y, 0);
        b.update(dt);
        EXPECT_TRUE(b.IsHurt);
        EXPECT_EQ(healer.CurBlood, healer.MaxBlood);
    }
}

TEST(HeroDamage, TheShootersLevelTheGroupsBonusAndTheSkillAtTheHit) {
    Field f;
    auto card = WithSkill(Skill(1, 1, 150));
    card->level = 5;
    NS_UF::Manager::Instance().StoreData->CurMercenaryData->hurt = 20;
    Player& hero = f.Hero(0, card, kHeroAt);
    auto tough = PlainEnemy();
    tough->defense = 100;
    NsBattle::Enemy& foe = f.Foe(15, tough, Field::PlaceAt(15));
    PlayerBullet& b = f.HeroBullet(0);
    b.InitBullet("Arts/bullet/pb1", hero.CardData, &foe.node(), hero.Position(), true, false, 0);
    // 100 x 1.2 = 120; defense 100 against the shooter's level 5: 120 x (1 - 100 / 200) = 60.
    EXPECT_FLOAT_EQ(b.GetHit(foe), 60);
    b.IsSkill = true;
    EXPECT_FLOAT_EQ(b.GetHit(foe), 90);
    (*card->ActiveSkillDataList)[0]->value = 200;  // read when it hits
    EXPECT_FLOAT_EQ(b.GetHit(foe), 120);
}

TEST(HeroDamage, ABulletHurtsTheFirstEnemyItTouchesOnceAndShowsTheNumber) {
    Field f;
    Player& hero = f.Hero(0, PlainHero(), {500, 1500});
    NsBattle::Enemy& near = f.Foe(15, PlainEnemy("近"), {500, 900});
    NsBattle::Enemy& far = f.Foe(0, PlainEnemy("远"), {500, 300});
    for (engine::Behaviour* still : std::initializer_list<engine::Behaviour*>{&hero, &near, &far})
        still->setEnabled(false);
    PlayerBullet& b = f.HeroBullet(0);
    // Aimed at the far one: the near one stands in the way.
    b.InitBullet("Arts/bullet/pb1", hero.CardData, &far.node(), hero.Position(), true, false, 0);
    b.node().setActive(true);
    f.game.Frames(120);
    EXPECT_FLOAT_EQ(near.CurBlood, 400);
    EXPECT_FLOAT_EQ(far.CurBlood, 500);
    EXPECT_EQ(b.HurtText->text(), "-100");
    EXPECT_FALSE(b.node().activeSelf());  // the number showed for 0.6 s, then back to the pool
}

}  // namespace
}  // namespace battle_test
