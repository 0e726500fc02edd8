// A hero's battle values from its template, level, job and what it wears.
#include <gtest/gtest.h>

#include <set>

#include "config/random_num.h"
#include "config/read_config.h"
#include "state/card_data.h"
#include "tests/state/hero_test_parts.h"
#include "tests/support/config_fixture.h"

namespace {

using namespace NsBasic;
using hero_parts::Gem;
using hero_parts::Piece;
using hero_parts::Skill;

class HeroFormulas : public ::testing::Test {
  protected:
    // Attack 10, power 30, wisdom 12, defense 5, blood 100, speed 1.5.
    static std::shared_ptr<BaseCardData> Template() {
        auto t = std::make_shared<BaseCardData>();
        t->attack = 10;
        t->power = 30;
        t->wisdom = 12;
        t->defense = 5;
        t->boold = 100;
        t->seed = 1.5f;
        t->price = 500;
        return t;
    }
    static void Wear(CardData& hero, const std::shared_ptr<ArticleData>& piece) {
        (*hero.EquipDataList)[static_cast<size_t>(piece->type)] = piece;
    }

    test_support::ScopedFixtureConfig config;
    CardData hero{Template()};
};

TEST_F(HeroFormulas, ARecruitedHeroStartsFromItsTemplate) {
    const auto& card = config.Config().CardDataGather().BaseCardDic.at(1);
    CardData h(card);
    EXPECT_EQ(h.BaseCardData, card);  // the table's record itself
    EXPECT_EQ(h.level, 0);
    EXPECT_EQ(h.OccupationId, 0);
    EXPECT_EQ(h.GetBoold(), card->boold);
    EXPECT_EQ(h.power, card->power);
    EXPECT_EQ(h.wisdom, card->wisdom);
    EXPECT_EQ(h.seed, card->seed);
    EXPECT_EQ(h.exp, 0);
    EXPECT_EQ(h.levelExp, 100);  // the fixture's level-0 cost
    ASSERT_TRUE(h.EquipDataList && h.ActiveSkillDataList && h.UnActiveSkillDataList);
    EXPECT_EQ(*h.EquipDataList, std::vector<std::shared_ptr<ArticleData>>(9));
    EXPECT_EQ(*h.ActiveSkillDataList, std::vector<std::shared_ptr<SkillData>>(1));
    EXPECT_EQ(*h.UnActiveSkillDataList, std::vector<std::shared_ptr<SkillData>>(3));
    EXPECT_EQ(h.GemstoneDataList, nullptr);
}

TEST_F(HeroFormulas, TheBareHeroAndItsJobs) {
    EXPECT_EQ(hero.GetPower(), 30);
    EXPECT_EQ(hero.GetWisdom(), 12);
    EXPECT_EQ(hero.GetAttack(), 28);  // (1 + 0) x (10 + |30 - 12| + 0) x 1
    EXPECT_EQ(hero.GetDefense(), 5);
    EXPECT_EQ(hero.GetBoold(), 100);
    EXPECT_EQ(hero.GetSeed(), 1.5f);
    EXPECT_EQ(hero.GetGemstoneValue(0), 0);  // no gem list yet
    EXPECT_EQ(hero.GetCardAttributeInfo(), "力量：30\n智力：12\n攻击：28\n血量：100\n防御：5\n攻速：1.500");

    struct Job {
        int id;
        float attack, defense, blood;
    };
    for (const Job& job : {Job{1, 36.4f, 5, 100}, Job{2, 36.4f, 5, 100}, Job{3, 23.8f, 20, 120}, Job{4, 28, 5, 100}}) {
        SCOPED_TRACE(job.id);
        hero.OccupationId = job.id;
        EXPECT_FLOAT_EQ(hero.GetAttack(), job.attack);
        EXPECT_EQ(hero.GetDefense(), job.defense);
        EXPECT_FLOAT_EQ(hero.GetBoold(), job.blood);  // job 3: 100 x (1 + 30 / 150)
    }
    hero.OccupationId = 3;
    EXPECT_EQ(hero.GetCardAttributeInfo(), "力量：30\n智力：12\n攻击：24\n血量：120\n防御：20\n攻速：1.500");
}

TEST_F(HeroFormulas, AttackGainsTheDistanceBetweenTotalPowerAndWisdom) {
    hero.power = 10;
    hero.wisdom = 40;
    EXPECT_EQ(hero.GetAttack(), 40);  // 10 + 30
    // Worn wisdom counts: power 10 + 30 from a gem meets wisdom 40, and the gap is gone.
    hero.GemstoneDataList = MakeSaveList<GemstoneData>(6);
    (*hero.GemstoneDataList)[4] = Gem(3, 30);
    EXPECT_EQ(hero.GetPower(), 40);
    EXPECT_EQ(hero.GetAttack(), 10);
}

// Every part worn at once, with values chosen so that a part summed into the
// wrong formula, a skipped part or a factor applied at the wrong place shows.
TEST_F(HeroFormulas, EverythingWornAddsWhereItBelongs) {
    hero.OccupationId = 1;
    auto weapon = Piece(0);
    weapon->attack = 20;
    weapon->power = 8;
    weapon->hurt = 25;
    weapon->seed = 20;
    weapon->BeTreated = 10;
    Wear(hero, weapon);
    auto armour = Piece(2);
    armour->defense = 6;
    armour->blood = 50;
    armour->bloodUp = 50;
    armour->treat = 20;
    armour->reduceHurt = 4;
    armour->wisdom = 2;
    armour->seed = 5;
    Wear(hero, armour);
    *hero.UnActiveSkillDataList = {Skill(7, 6), Skill(11, 2), Skill(14, 25)};
    (*hero.ActiveSkillDataList)[0] = Skill(7, 1000);  // only passive slots count
    hero.GemstoneDataList = MakeSaveList<GemstoneData>();
    *hero.GemstoneDataList = {Gem(0, 4), nullptr, Gem(1, 2), Gem(2, 10), Gem(3, 2), Gem(4, 8)};

    EXPECT_EQ(hero.GetEquipNum(), 2);
    EXPECT_EQ(hero.GetPower(), 42);             // 30 + (8 + 2 + 2)
    EXPECT_EQ(hero.GetWisdom(), 22);            // 12 + (2 + 0 + 8)
    EXPECT_EQ(hero.GetEquipSkillAttack(), 30);  // 20 + 6 + 4
    EXPECT_EQ(hero.GetHurtBatter(), 50);        // 25 + 25
    EXPECT_FLOAT_EQ(hero.GetAttack(), 117);     // (1 + 0.5) x ((10 + 20 + 30) x 1.3)
    EXPECT_FLOAT_EQ(hero.GetAttack(20), 140.4f);
    EXPECT_EQ(hero.GetEquipSkillDefense(), 8);  // 6 + 0 + 2
    EXPECT_EQ(hero.GetDefense(), 13);
    EXPECT_EQ(hero.GetBloodBatter(), 50);
    EXPECT_EQ(hero.GetBoold(), 240);  // (1 + 0.5) x ((100 + (50 + 0 + 10)) x 1)
    EXPECT_FLOAT_EQ(hero.GetBoold(10), 264);
    EXPECT_FLOAT_EQ(hero.GetSeed(), 1.2f);  // 1.5 x 1 / (25 / 100 + 1)
    EXPECT_EQ(hero.GetTreatBatter(), 20);
    EXPECT_FLOAT_EQ(hero.GetTreatNum(10), 82.28f);  // 1.1 x 44 x ((50 + 20) / 100 + 1)
    EXPECT_EQ(hero.GetBeTreatedBatter(), 10);
    EXPECT_EQ(hero.GetUnhurtBatter(), 4);
    EXPECT_EQ(hero.GetEnergyNum(), 50);
    EXPECT_EQ(hero.GetEnemryRatio(), 1);
    EXPECT_EQ(hero.GetAllCoin(), 500);
    EXPECT_EQ(hero.GetCardAttributeInfo(), "力量：42\n智力：22\n攻击：117\n血量：240\n防御：13\n攻速：1.200");

    *hero.UnActiveSkillDataList = {Skill(5, 30), Skill(6, 0.5f), Skill(5, 10)};
    hero.useCoin = 250;
    EXPECT_EQ(hero.GetEnergyNum(), 90);
    EXPECT_EQ(hero.GetEnemryRatio(), 1.5f);
    EXPECT_EQ(hero.GetAllCoin(), 750);
}

TEST_F(HeroFormulas, EnhancementAddsAttackToWeaponsAndDefenseToTheRest) {
    struct Case {
        int type, num;
        float attack, defense;  // what GetEquipSkillAttack and GetEquipSkillDefense give
    };
    // A level-2 piece with attack 20 and defense 7; three steps multiply the
    // level's effect (attack 4, defense 3) by 1.3^2.
    for (const Case& c : {Case{0, 3, 26.76f, 7}, Case{5, 3, 20, 12.07f}, Case{0, 0, 20, 7}, Case{5, 0, 20, 7}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", num " << c.num);
        CardData h(Template());
        auto piece = Piece(c.type, 2);
        piece->attack = 20;
        piece->defense = 7;
        piece->num = c.num;
        Wear(h, piece);
        EXPECT_FLOAT_EQ(h.GetEquipSkillAttack(), c.attack);
        EXPECT_FLOAT_EQ(h.GetEquipSkillDefense(), c.defense);
    }
}

TEST_F(HeroFormulas, OwnPowerAndWisdomDriveTheJobBloodAndTheSetBonuses) {
    hero.OccupationId = 3;
    auto weapon = Piece(0);
    weapon->power = 120;
    Wear(hero, weapon);
    EXPECT_EQ(hero.GetPower(), 150);
    EXPECT_FLOAT_EQ(hero.GetBoold(), 120);  // 1 + 30 / 150, not 1 + 150 / 150

    // Own power 450 is 50 above the 力量专精 bonus: 2 % blood per point. The
    // 120 worn power would make it 170 points if totals were used.
    hero.power = 450;
    auto helmet = Piece(1);
    helmet->batterInfo = std::make_shared<BatterInfo>(config.Config().SpecialDataGather().BatterInfos[0]);
    Wear(hero, helmet);
    EXPECT_EQ(hero.GetBloodBatter(), 100);
    EXPECT_FLOAT_EQ(hero.GetBoold(), 2 * 100 * 4);  // job 3: 1 + 450 / 150

    // 智力专精 heals 3 % more per own wisdom point above 400; the 极致 bonuses
    // add attack per point of the own power-wisdom gap above 310.
    const auto& bonuses = config.Config().SpecialDataGather().BatterInfos;
    hero.wisdom = 410;
    helmet->batterInfo = std::make_shared<BatterInfo>(bonuses[1]);
    EXPECT_EQ(hero.GetTreatBatter(), 30);
    hero.wisdom = 100;
    helmet->batterInfo = std::make_shared<BatterInfo>(bonuses[2]);
    EXPECT_EQ(hero.GetHurtBatter(), 40);  // 450 - 100 - 310
}

TEST_F(HeroFormulas, LevelsAreBoughtWithGold) {
    RandomNum::Seed(11);
    const auto& card = config.Config().CardDataGather().BaseCardDic.at(1);  // +2 power, +1.5 wisdom, +20 blood
    CardData h(card);

    float gold = 99;
    EXPECT_EQ(h.UpLevel(gold), LevelUpResult::NotEnoughGold);
    EXPECT_EQ(gold, 99);
    EXPECT_EQ(h.level, 0);

    gold = 250;
    LevelUpGains gains;
    ASSERT_EQ(h.UpLevel(gold, &gains), LevelUpResult::Done);
    EXPECT_EQ(gold, 150);
    EXPECT_EQ(h.level, 1);
    EXPECT_EQ(h.levelExp, 200);
    EXPECT_EQ(h.power, card->power + gains.power);
    EXPECT_EQ(h.wisdom, card->wisdom + gains.wisdom);
    EXPECT_EQ(gains.boold, 20);
    EXPECT_EQ(h.boold, card->boold + 20);

    // The last level: its cost becomes -1, and then the gold test passes and the top level refuses.
    h.level = 59;
    h.levelExp = 6000;
    gold = 6000;
    ASSERT_EQ(h.UpLevel(gold), LevelUpResult::Done);
    EXPECT_EQ(h.level, 60);
    EXPECT_EQ(h.levelExp, -1);
    EXPECT_EQ(h.UpLevel(gold), LevelUpResult::TopLevel);
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(h.level, 60);
    EXPECT_EQ(CardData::LevelUpRefusalText(LevelUpResult::NotEnoughGold), "金币不足，无法升级");
    EXPECT_EQ(CardData::LevelUpRefusalText(LevelUpResult::TopLevel), "角色已达到满级，无法升级");
}

TEST_F(HeroFormulas, LevelGrowthStepsHalfAPointAroundTheTemplate) {
    RandomNum::Seed(3);
    hero.BaseCardData->PowerIncrease = 2;
    hero.BaseCardData->WisdomIncrease = 4;
    std::set<float> power, wisdom;
    for (int i = 0; i < 500; ++i) {
        power.insert(hero.GetUpPower());
        wisdom.insert(hero.GetUpWisdom());
    }
    EXPECT_EQ(power, (std::set<float>{0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f}));
    EXPECT_EQ(wisdom, (std::set<float>{2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f}));
}

}  // namespace
