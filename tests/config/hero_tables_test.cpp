// Look-ups of the hero and progression tables.
#include <gtest/gtest.h>

#include "config/read_config.h"
#include "tests/support/config_fixture.h"

namespace {

using namespace NsBasic;

// The look-ups tested here differ in how they treat a key with no row: some return a default such
// as white or a fallback name, some return -1, and the enemy level table throws. Callers have to
// handle each accordingly. The colour and job rules are static and need no configuration, while
// the others read tables parsed anew for each test.
class HeroTables : public ::testing::Test {
  protected:
    ReadConfig config{test_support::MinimalConfigText()};
};

TEST_F(HeroTables, GradeColoursMatchExactly) {
    EXPECT_EQ(CardDataGather::GetColorByString("red"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(CardDataGather::GetColorByString("yellow"), (Color{1, 0.9215686f, 0.0156863f, 1}));
    EXPECT_EQ(CardDataGather::GetColorByString("purple"), (Color{0.62f, 0.43f, 0.72f, 1}));
    EXPECT_EQ(CardDataGather::GetColorByString("blue"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(CardDataGather::GetColorByString("green"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(CardDataGather::GetColorByString("Red"), (Color{1, 1, 1, 1}));  // case matters
    EXPECT_EQ(CardDataGather::GetColorByString(""), (Color{1, 1, 1, 1}));
}

// Job ids start at 1 while rows start at 0, so id 1 reads the first row. Zero and negative ids
// must be caught before the subtraction and get the fallback name or icon.
TEST_F(HeroTables, JobsAreFoundByPositionAndZeroMeansNone) {
    const OccupationGather& jobs = config.OccupationGather();
    EXPECT_EQ(jobs.GetOccupationNameById(0), "未转职");
    EXPECT_EQ(jobs.GetOccupationNameById(-3), "未转职");
    EXPECT_EQ(jobs.GetOccupationNameById(1), "战士");
    EXPECT_EQ(jobs.GetOccupationNameById(4), "牧师");
    EXPECT_EQ(jobs.GetOccBulletIconById(0), "Arts/bullet/pb1");
    EXPECT_EQ(jobs.GetOccBulletIconById(2), "Arts/bullet/fs");
    EXPECT_EQ(jobs.GetOccupationDetail(3), "攻击-15%，防御+15\n<size=30>（要求：力量-智力>10）</size>");
}

TEST_F(HeroTables, JobEffectsAndStrictEntryRules) {
    EXPECT_FLOAT_EQ(JobBaseData::GetAttackUp(1), 0.3f);
    EXPECT_FLOAT_EQ(JobBaseData::GetAttackUp(2), 0.3f);
    EXPECT_FLOAT_EQ(JobBaseData::GetAttackUp(3), -0.15f);
    EXPECT_EQ(JobBaseData::GetAttackUp(4), 0);
    EXPECT_EQ(JobBaseData::GetDefenseUp(3), 15);
    EXPECT_EQ(JobBaseData::GetDefenseUp(1), 0);
    EXPECT_FLOAT_EQ(JobBaseData::GetBloodUp(3, 300), 2);
    EXPECT_EQ(JobBaseData::GetBloodUp(2, 300), 0);

    struct Case {
        int job;
        float power, wisdom;
        bool allowed;
    };
    // Each rule is tried on its limit and just past it, because the limit itself is refused. For
    // job 3, power minus wisdom must exceed 10: 40 - 30 fails and 40.5 - 30 passes. Job 4 turns
    // the difference round, so 20 - 10 fails and 21 - 10 passes. Ids 5 and 0 have no rule and are
    // refused whatever the attributes.
    const Case cases[] = {
        {1, 50, 30, false},   {1, 50.5f, 30, true}, {2, 30, 50, false}, {2, 30, 50.5f, true}, {3, 40, 30, false},
        {3, 40.5f, 30, true}, {4, 10, 20, false},   {4, 10, 21, true},  {5, 100, 0, false},   {0, 100, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JobBaseData::CheckAttribute(c.job, c.power, c.wisdom), c.allowed) << c.job << " " << c.power;
    }
}

// The two tables are offset by one: a player level is used directly as the row index, an enemy
// level is reduced by one first. Level 59 therefore reads the last player cost, while enemy level
// 60 reads the last enemy row.
TEST_F(HeroTables, LevelCostsAndEnemyLevelsByPosition) {
    const LevelDataGather& levels = config.LevelDataGather();
    EXPECT_EQ(levels.GetPlayerLevelExpByLevel(0), 100);  // the first row serves level 0
    EXPECT_EQ(levels.GetPlayerLevelExpByLevel(59), 6000);
    EXPECT_EQ(levels.GetPlayerLevelExpByLevel(60), -1);  // the top level
    EXPECT_EQ(levels.GetPlayerLevelExpByLevel(75), -1);
    EXPECT_EQ(levels.GetEnemyLevelDataByLevel(1).blood, 100);  // the first row serves level 1
    EXPECT_EQ(levels.GetEnemyLevelDataByLevel(60).blood, 6000);
    // Level 0 would need the row before the first. There is no -1 result here because the function
    // returns a record.
    EXPECT_THROW(levels.GetEnemyLevelDataByLevel(0), std::out_of_range);
}

TEST_F(HeroTables, MercenaryLevelsAndTheirText) {
    const MercenaryDataGather& group = config.MercenaryDataGather();
    EXPECT_EQ(group.GetMercenaryByLevel(0).upgrade, 10);
    EXPECT_EQ(group.GetMercenaryByLevel(100).level, 100);
    // The text is built from the record's own numbers, with fractions kept and a whole number
    // printed without decimals.
    EXPECT_EQ(group.GetMercenaryByLevel(7).GetEffectString(), "7级\n伤害 + 0.5%\n减伤 + 0.3%\n血量 + 1%");
}

// The two ranges meet without a gap, so draws from 0 to 19999 always find a card and -1 appears
// only outside them.
TEST_F(HeroTables, RecruitRangesIncludeBothEnds) {
    const RecruitInfo& tier = config.RecruitDataGather().RecruitInfoList.at(0);  // 0..9999 card 1, 10000..19999 card 2
    EXPECT_EQ(tier.GetCardId(0), 1);
    EXPECT_EQ(tier.GetCardId(9999), 1);
    EXPECT_EQ(tier.GetCardId(10000), 2);
    EXPECT_EQ(tier.GetCardId(19999), 2);
    EXPECT_EQ(tier.GetCardId(20000), -1);
    EXPECT_EQ(tier.GetCardId(-1), -1);

    RecruitInfo overlapping;
    // The fields are card id, first number and last number. The number 5 lies in both 1..10 and
    // 5..100, so card 5 wins by being listed first, while 11 lies only in the second range.
    overlapping.probabilities = {{5, 1, 10}, {6, 5, 100}};
    EXPECT_EQ(overlapping.GetCardId(5), 5);  // the first range in row order wins
    EXPECT_EQ(overlapping.GetCardId(11), 6);
    EXPECT_TRUE(overlapping.probabilities[1].IsHit(100));
    EXPECT_FALSE(overlapping.probabilities[1].IsHit(101));
}

TEST_F(HeroTables, RanksAndTheirEffectTexts) {
    const RankDataGather& ranks = config.RankDataGather();
    EXPECT_EQ(ranks.GetRandName(1), "新兵");
    EXPECT_EQ(RankDataGather::GetNextLevelId(5), 6);
    // Rank 6 is the top, so there is no next id to return.
    EXPECT_EQ(RankDataGather::GetNextLevelId(6), -1);
    EXPECT_EQ(ranks.GetRankRenownNum(2), 500);
    EXPECT_FLOAT_EQ(ranks.GetReductionNum(5), 0.7f);
    EXPECT_EQ(ranks.GetEffectInfo(1), "<size=30>效果：无\n升级需要声望：100</size>");
    EXPECT_EQ(ranks.GetEffectInfo(3),
              "<size=30>效果：招募刷新费用减少10%\n角色栏、装备栏增加2页\n升级需要声望：2000</size>");
    // The top rank has no renown cost to print, so words take the place of the number that the
    // ranks below show.
    EXPECT_EQ(ranks.GetEffectInfo(6),
              "<size=30>效果：招募刷新费用减少50%\n角色栏、装备栏增加5页\n升级需要声望：无法提升</size>");
}

}  // namespace
