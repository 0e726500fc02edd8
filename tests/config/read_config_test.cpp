// The row layouts: each section fills its records field by field.
#include "config/read_config.h"

#include <gtest/gtest.h>

#include "config/base_data.h"
#include "tests/support/config_fixture.h"

namespace {

using NsBasic::ReadConfig;
using test_support::ConfigFixture;

// One parse of the whole text is checked section by section, mostly against records after the
// first, so that a wrong row index or a shifted field shows up as a wrong value. The two edits
// before the parse add what the minimal text lacks: a marked unused field and a section that no
// table reads.
TEST(ReadConfig, FillsEveryRecordFromItsRow) {
    ConfigFixture fixture;
    // The word in field 5 is not a number, so reading that field as one could not yield the values
    // expected below.
    fixture.Rows("EnemyLevelDataList")[0] = "1$|$100$|$10$|$2$|$5$|$skipped$|$1.25";
    fixture.Add("UnreadSection", {"anything$|$at all"});
    ReadConfig config(fixture.Text());

    // Heroes are looked up by id, here 3, whereas the equipment, map and special lists below are
    // read by position from 0.
    const auto& card = *config.CardDataGather().BaseCardDic.at(3);
    EXPECT_EQ(card.name, "赤炎");
    EXPECT_EQ(card.power, 45);
    EXPECT_EQ(card.color, "purple");
    EXPECT_EQ(card.WisdomIncrease, 2);
    EXPECT_EQ(card.boold, 300);
    EXPECT_EQ(card.price, 3000);
    EXPECT_EQ(card.fightIcon, "Arts/fight/cy");
    // Exact equality holds only if the text 1.2 is parsed to the nearest float, the same value as
    // the literal.
    EXPECT_EQ(card.seed, 1.2f);
    EXPECT_EQ(card.grade, 4);

    const auto& helmet = config.EquipGather().EquipBaseList.at(1);
    EXPECT_EQ(helmet.type, 1);
    EXPECT_EQ(helmet.grade, 2);
    EXPECT_EQ(*helmet.occupationIds, (std::vector<int>{1, 3}));
    EXPECT_EQ(helmet.blood, 50);
    EXPECT_EQ(helmet.defense, 4);
    EXPECT_EQ(helmet.icon, "Arts/equip/1_1");
    EXPECT_EQ(helmet.price, 20);
    EXPECT_EQ(helmet.describe, "一顶皮盔");

    // Field 5 of an enemy level row is skipped: RankRatio is the seventh field.
    const auto& level1 = config.LevelDataGather().EnemyLevelDataList.at(0);
    EXPECT_EQ(level1.exp, 5);
    EXPECT_EQ(level1.RankRatio, 1.25f);

    const auto& map = config.MapDataGather().MapDataList.at(1);
    EXPECT_EQ(map.name, "第2图");
    EXPECT_EQ(map.MinLevel, 6);
    EXPECT_EQ(map.LordEnemyId, 3);
    EXPECT_EQ(map.renown, 20);
    EXPECT_EQ(map.icon, "Arts/map/2");

    const auto& special = config.SpecialDataGather().EquipSpecInfoList.at(1);
    EXPECT_EQ(special.price, 400);
    EXPECT_EQ(*special.occupationIds, (std::vector<int>{1, 2}));
    EXPECT_EQ(special.metaList, (std::vector<int>{4, 5}));
    EXPECT_EQ(special.otherList, (std::vector<int>{9, 10}));
    EXPECT_EQ(special.batterList, (std::vector<int>{1, 3}));
    EXPECT_EQ(special.describe, "塔中所得的盔");

    EXPECT_EQ(config.MetrailGather().GetMEtrailName(10003), "强化石");
    EXPECT_EQ(config.MetrailGather().GetMetrailBaseDataById(10001).price, 10);
    EXPECT_EQ(config.RankDataGather().RankItemDataDic.at(4).RoleColIncrease, 3);
    EXPECT_EQ(config.SkillDataGather().GetBaseDataById(1)->description, "恢复{0}点血量");

    // Every section stays in StrListMap, the unread one too.
    EXPECT_EQ(config.StrListMap().size(), 19u);
    // Rows are kept here as raw text with their separators, not split into fields.
    EXPECT_EQ(config.StrListMap().at("UnreadSection"), (std::vector<std::string>{"anything$|$at all"}));
    EXPECT_EQ(config.StrListMap().at("MapDataList").size(), 12u);
}

// The row nests three separators: $|$ between fields, $||$ between groups and $|||$ inside a
// group. Each group gives a card id, a first and a last number. Their order must survive parsing
// because GetCardId takes the first range that matches.
TEST(ReadConfig, RecruitGroupsBecomeProbabilitiesInOrder) {
    ConfigFixture fixture;
    fixture.Rows("RecruitInfoList").push_back("额外$|$5$|||$1$|||$10$||$6$|||$11$|||$100$|$300$|$0.5");
    ReadConfig config(fixture.Text());
    // The minimal text has four tiers, so the appended one is at index 4.
    const auto& extra = config.RecruitDataGather().RecruitInfoList.at(4);
    ASSERT_EQ(extra.probabilities.size(), 2u);
    EXPECT_EQ(extra.probabilities[0].CardId, 5);
    EXPECT_EQ(extra.probabilities[0].StartNum, 1);
    EXPECT_EQ(extra.probabilities[0].EndNum, 10);
    EXPECT_EQ(extra.probabilities[1].CardId, 6);
    EXPECT_EQ(extra.probabilities[1].StartNum, 11);
    EXPECT_EQ(extra.probabilities[1].EndNum, 100);
    EXPECT_EQ(extra.GoldNum, 300);
    EXPECT_EQ(extra.ratio, 0.5f);
}

// A repeated hero id, or a field behind the layout, is a fault (config_faults_test); a rank row may still be replaced.
TEST(ReadConfig, ALaterRankRowReplacesAnEarlierOneOfTheSameId) {
    ConfigFixture fixture;
    // Ranks are stored by id, so the row appended last overwrites the earlier record for id 2.
    fixture.Rows("RankItemDataList").push_back("2$|$新士兵$|$0.9$|$10%$|$1$|$600");
    ReadConfig config(fixture.Text());
    EXPECT_EQ(config.RankDataGather().GetRandName(2), "新士兵");
}

// Defense removes the share defense / (defense + 10 x level + 50) of the hit. No defense leaves
// the hit whole, and the same defense counts for less at a higher level.
TEST(BaseData, GetHitLetsDefenseTakeItsShare) {
    EXPECT_EQ(NsBasic::BaseData::GetHit(100, 0, 1), 100);
    EXPECT_EQ(NsBasic::BaseData::GetHit(100, 60, 1), 50);  // 10 x level + 50 halves it
    // At level 10 the constant part is 150, equal to the defense, so half of 300 remains.
    EXPECT_EQ(NsBasic::BaseData::GetHit(300, 150, 10), 150);
    // Here the share is 20 / (20 + 80) = 0.2, which leaves 80.
    EXPECT_FLOAT_EQ(NsBasic::BaseData::GetHit(100, 20, 3), 100 * (1 - 20.0f / 100));
}

}  // namespace
