// Look-ups and draws of the equipment, enhancement, special equipment, gem
// and skill tables.
#include <gtest/gtest.h>

#include <set>

#include "config/random_num.h"
#include "config/read_config.h"
#include "tests/support/config_fixture.h"

namespace {

using namespace NsBasic;

// Random draws and fixed look-ups are tested side by side. SetUp reseeds the shared generator
// before each test, which makes the counts and the sets of drawn values below repeatable. The
// look-ups named GradeForDraw take the random number as an argument, so their limits can be tested
// exactly without drawing. equips and special refer into config and must stay declared after it.
class ItemTables : public ::testing::Test {
  protected:
    void SetUp() override { RandomNum::Seed(2024); }
    ReadConfig config{test_support::MinimalConfigText()};
    const EquipGather& equips = config.EquipGather();
    const SpecialDataGather& special = config.SpecialDataGather();
};

// Enemy levels 1 to 10 share bucket 1, 11 to 20 bucket 2 and so on, so the cases sit on both sides
// of the edges: 10 still gives equipment level 1 and 11 gives 2.
TEST_F(ItemTables, EnemyLevelsDrawFromTheirTenLevelBucket) {
    const std::pair<int, int> cases[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {60, 6}};
    for (auto [enemyLevel, equipLevel] : cases) {
        std::set<int> ids;
        for (int i = 0; i < 50; ++i) {
            const EquipBase& e = equips.GenerateOneEquip(enemyLevel);
            EXPECT_EQ(e.level, equipLevel) << enemyLevel;
            ids.insert(e.id);
        }
        EXPECT_EQ(ids.size(), 2u) << "both templates of the bucket come";
    }
    // This look-up takes the equipment level directly, and a level without templates throws.
    EXPECT_EQ(equips.GetOneEquipBaseInfoByLevel(4).level, 4);
    EXPECT_THROW(equips.GetOneEquipBaseInfoByLevel(7), std::out_of_range);
}

// A draw equal to a threshold still gets the better grade: 0.25 is exact as a float and gives 3,
// while 0.2500001 gives 2. The draw itself must remain a double. Narrowed to float, 0.01 would
// equal its threshold and give 6 instead of 5.
TEST_F(ItemTables, GradeThresholdsAreComparedInSinglePrecision) {
    const std::pair<double, int> cases[] = {{0.0, 6},   {0.0099, 6},    {0.011, 5}, {0.039, 5},
                                            {0.041, 4}, {0.099, 4},     {0.25, 3},  {0.2500001, 2},
                                            {0.55, 2},  {0.5500001, 1}, {0.999, 1}};
    // Equipment, skills and the first tower layer are expected to grade alike, so one set of cases
    // serves all three.
    const SkillDataGather& skills = config.SkillDataGather();
    for (auto [x, grade] : cases) {
        EXPECT_EQ(equips.GradeForDraw(x), grade) << x;
        EXPECT_EQ(skills.GradeForDraw(x), grade) << x;
        EXPECT_EQ(special.GradeForDraw(x, 1), grade) << x;  // the tower's first layer adds nothing
    }
    // 0.01 as a float lies just below 0.01.
    EXPECT_EQ(equips.GradeForDraw(0.01), 5);
}

// Each layer after the first adds 10 percent of the base thresholds, so good grades become
// likelier with height.
TEST_F(ItemTables, TowerThresholdsGrowWithTheLayer) {
    // Layer 2: 1.1 times the base thresholds, grade 1 only above 0.605.
    EXPECT_EQ(special.GradeForDraw(0.6049, 2), 2);
    EXPECT_EQ(special.GradeForDraw(0.6051, 2), 1);
    // The grade-6 limit of 0.01 becomes 0.011 on layer 2, and these two draws lie on either side
    // of it.
    EXPECT_EQ(special.GradeForDraw(0.0109, 2), 6);
    EXPECT_EQ(special.GradeForDraw(0.0111, 2), 5);
    // Layer 11: doubled (0.02, 0.08, 0.2, 0.5, 1.1, 2.0), so grade 1 no longer comes.
    const std::pair<double, int> layer11[] = {{0.0199, 6}, {0.0201, 5}, {0.0799, 5}, {0.0801, 4}, {0.1999, 4},
                                              {0.2001, 3}, {0.5, 3},    {0.5001, 2}, {0.9999, 2}};
    for (auto [x, grade] : layer11) EXPECT_EQ(special.GradeForDraw(x, 11), grade) << x;
    // The result is the added percentage: nothing on layer 1, and 100 on layer 11, which is the
    // doubling tested above.
    EXPECT_EQ(special.GetEqGdAdd(1), 0);
    EXPECT_EQ(special.GetEqGdAdd(11), 100);
}

TEST_F(ItemTables, GradesTypesAndColours) {
    EXPECT_EQ(equips.GetEquipGradeByGrade(1).name, "破旧");
    EXPECT_EQ(equips.GetGradeUp(6), 3);
    EXPECT_EQ(equips.GetArticleTypeById(0), "武器");
    EXPECT_EQ(equips.GetArticleTypeById(8), "戒指");
    // Both arrays are indexed by grade. The entries for 0 and 7 lie outside the real grades 1 to 6
    // and expect the white fallback.
    const char* names[] = {"white", "gray", "green", "blue", "purple", "yellow", "red", "white"};
    const Color colours[] = {{1, 1, 1, 1},
                             {0.5f, 0.5f, 0.5f, 1},
                             {0, 1, 0, 1},
                             {0, 0, 1, 1},
                             {0.62f, 0.43f, 0.72f, 1},
                             {1, 0.9215686f, 0.0156863f, 1},
                             {1, 0, 0, 1},
                             {1, 1, 1, 1}};
    for (int grade = 0; grade <= 7; ++grade) {
        EXPECT_EQ(EquipGather::GetColorStrByGrade(grade), names[grade]);
        EXPECT_EQ(EquipGather::GetColorByGrade(grade), colours[grade]);
    }
}

TEST_F(ItemTables, EnhancementCostsAndEffects) {
    const QiangHua& qh = equips.QiangHua;
    EXPECT_EQ(qh.GetPricesByNum(0, 1), 0);
    EXPECT_EQ(qh.GetPricesByNum(1, 1), 2);
    EXPECT_EQ(qh.GetPricesByNum(2, 1), 2);   // 2.6 truncated
    EXPECT_EQ(qh.GetPricesByNum(3, 7), 16);  // 16.9 truncated
    // The base for level 4 is 5, so step 4 costs 5 x 1.3 x 1.3 x 1.3 = 10.985 before truncation.
    EXPECT_EQ(qh.GetPricesByNum(4, 4), 10);  // 10.985 truncated
    EXPECT_EQ(qh.GetAttackByNum(0, 7), 0);
    EXPECT_EQ(qh.GetAttackByNum(1, 7), 16);
    EXPECT_FLOAT_EQ(qh.GetAttackByNum(2, 1), 2.6f);
    EXPECT_FLOAT_EQ(qh.GetDefenseByNum(3, 1), 3.38f);
    EXPECT_FLOAT_EQ(qh.GetDefenseByNum(1, 6), 8);
    // Step 20 is the last, so an item at 19 can still be enhanced and one at 20 cannot.
    EXPECT_TRUE(qh.CanQh(19));
    EXPECT_FALSE(qh.CanQh(20));
    EXPECT_THROW(qh.GetPricesByNum(1, 8), std::out_of_range);

    // Step 1 must succeed without exception, step 4 in 95 percent of tries and step 20 in 10
    // percent. The standard deviations over 20000 tries are about 31 and 42, so a margin of 200
    // leaves room for chance yet exposes a wrong rate.
    int successes4 = 0, successes20 = 0;
    for (int i = 0; i < 20000; ++i) {
        EXPECT_TRUE(qh.IsSuccess(1));
        successes4 += qh.IsSuccess(4);
        successes20 += qh.IsSuccess(20);
    }
    EXPECT_NEAR(successes4, 19000, 200);
    EXPECT_NEAR(successes20, 2000, 200);
}

// A list of four is a special case: its first entry is always taken and the rest come from the
// other three. Choosing three amounts to leaving out one of those, which is why only three results
// exist.
TEST_F(ItemTables, ChoiceMetaWithFourEntriesKeepsTheFirst) {
    EquipSpecInfo s;
    s.metaList = {0, 1, 2, 3};
    EXPECT_EQ(s.ChoiceMeta(1), (std::vector<int>{0}));
    std::set<std::vector<int>> twos, threes;
    for (int i = 0; i < 300; ++i) {
        twos.insert(s.ChoiceMeta(2));
        threes.insert(s.ChoiceMeta(3));
    }
    EXPECT_EQ(twos, (std::set<std::vector<int>>{{0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(threes, (std::set<std::vector<int>>{{0, 2, 3}, {0, 1, 3}, {0, 1, 2}}));  // list order
}

// For other lengths no entry is privileged, so the first can be missing from a choice of one.
TEST_F(ItemTables, ChoiceMetaOtherwiseDrawsDistinctEntries) {
    EquipSpecInfo s;
    s.metaList = {4, 5};
    EXPECT_TRUE(s.ChoiceMeta(3).empty());  // too few entries: no main attribute
    std::set<std::vector<int>> twos, ones;
    for (int i = 0; i < 200; ++i) {
        twos.insert(s.ChoiceMeta(2));
        ones.insert(s.ChoiceMeta(1));
    }
    EXPECT_EQ(twos, (std::set<std::vector<int>>{{4, 5}, {5, 4}}));  // in the order drawn
    EXPECT_EQ(ones, (std::set<std::vector<int>>{{4}, {5}}));

    // The arguments are how many to draw and how many there are; the result holds positions, not
    // entries. Asking for more than exist, or for none, gives an empty list.
    EXPECT_TRUE(EquipSpecInfo::TheChoice(3, 2).empty());
    EXPECT_TRUE(EquipSpecInfo::TheChoice(0, 5).empty());
    // The order is random, so the result is compared as a set. Holding all five positions after
    // five draws also shows that none was repeated.
    std::vector<int> all = EquipSpecInfo::TheChoice(5, 5);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(ItemTables, SpecialEquipmentPools) {
    // The index is the grade. Main attributes stop growing at three from grade 3 on, and extras
    // begin at grade 4.
    const int metaNums[] = {0, 1, 2, 3, 3, 3, 3};
    const int otherNums[] = {0, 0, 0, 0, 1, 2, 3};
    for (int grade = 0; grade <= 6; ++grade) {
        EXPECT_EQ(SpecialDataGather::GetMetaNum(grade), metaNums[grade]);
        EXPECT_EQ(SpecialDataGather::GetOtherNum(grade), otherNums[grade]);
    }
    EXPECT_EQ(special.GetAttributeValue(0), 50);
    EXPECT_EQ(special.GetAttributeValue(4), 500);
    EXPECT_EQ(special.GetAttributeValue(10), 5);
    EXPECT_EQ(special.GetBatterInfoById(2).name, "力量极致");
    EXPECT_EQ(special.GetBatterInfoById(1).numStr, "治疗增幅3");
    EXPECT_EQ(special.GetBatterInfoById(3).value, 310);

    // The starting values lie outside the ratio's range on the far side, so the first draw
    // replaces both. Both ends, 0.30 and 1.00, have to turn up within the 3000 draws.
    float lowest = 2, highest = 0;
    std::set<int> others, batters, templates;
    const EquipSpecInfo& s = special.EquipSpecInfoList[0];
    for (int i = 0; i < 3000; ++i) {
        float r = SpecialDataGather::GetAttributeRatio();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        others.insert(s.ChoiceOneOther());
        batters.insert(s.GetBatterId());
        templates.insert(special.GenerateEquipSpecInfo().id);
    }
    EXPECT_FLOAT_EQ(lowest, 0.30f);
    EXPECT_FLOAT_EQ(highest, 1.00f);
    EXPECT_EQ(others, (std::set<int>{6, 7, 8}));
    EXPECT_EQ(batters, (std::set<int>{0, 2}));
    EXPECT_EQ(templates, (std::set<int>{1, 2}));
}

// The value is 1 at level 1 and doubles per level, so level 3 gives 1 x 2 x 2 = 4, and the price
// follows it at 100 per point. The second argument fixes the kind; without it the kind is drawn
// from all five.
TEST_F(ItemTables, GemsDoubleWithEachLevel) {
    const GemstoneGather& gems = config.GemstoneGather();
    RolledGem gem = gems.GenerateGemstoneData(3, 0);
    EXPECT_EQ(gem.id, 0);
    EXPECT_EQ(gem.name, "攻击宝石");
    EXPECT_EQ(gem.icon, "Arts/bs/gj");
    EXPECT_EQ(gem.level, 3);
    EXPECT_EQ(gem.value, 4);
    EXPECT_EQ(gem.price, 400);
    EXPECT_EQ(gem.num, 0);
    EXPECT_EQ(gems.GenerateGemstoneData(1, 4).icon, "Arts/bs/zl");
    EXPECT_EQ(gems.GenerateGemstoneData(1, 4).value, 1);
    std::set<int> kinds;
    for (int i = 0; i < 200; ++i) kinds.insert(gems.GenerateGemstoneData(2).id);
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4}));

    // The argument is a chance out of 200: 10 gives 5 percent, about 1000 of 20000 tries, and 200
    // has to succeed on each one.
    int carried = 0;
    for (int i = 0; i < 20000; ++i) {
        carried += GemstoneGather::IsGenerateGemstone(10);  // chance 10 / 200
        EXPECT_TRUE(GemstoneGather::IsGenerateGemstone(200));
    }
    EXPECT_NEAR(carried, 1000, 120);
}

// Value grows evenly and price doubles: grade 4 of this active skill is worth 10 + 3 x 5 = 25. A
// passive skill costs half as much as an active one of the same grade, starting from 100, so grade
// 6 costs 100 x 32 = 3200.
TEST_F(ItemTables, SkillsByKindValueAndGold) {
    const SkillDataGather& skills = config.SkillDataGather();
    const SkillBaseData& fire = *skills.GetBaseDataById(0);   // active, 10 + 5 per grade
    const SkillBaseData& tough = *skills.GetBaseDataById(2);  // passive
    EXPECT_EQ(fire.GetValueByGrade(1), 10);
    EXPECT_EQ(fire.GetValueByGrade(4), 25);
    EXPECT_EQ(fire.GetGoldNum(3), 800);
    EXPECT_EQ(tough.GetGoldNum(3), 400);
    EXPECT_EQ(tough.GetGoldNum(6), 3200);

    // The key true holds the passive skills, whose type is 0, and false the active ones.
    ASSERT_EQ(skills.SkillBaseDataListDictionary.at(true).size(), 1u);
    ASSERT_EQ(skills.SkillBaseDataListDictionary.at(false).size(), 2u);
    for (const auto& t : skills.GetSkillBaseDataByType(true, 4)) EXPECT_EQ(t->type, 0);
    std::set<int> active;
    // Far more skills are requested than the two active templates, so both can be expected to
    // appear and repeats are allowed.
    for (const auto& t : skills.GetSkillBaseDataByType(false, 40)) active.insert(t->id);
    EXPECT_EQ(active, (std::set<int>{0, 1}));
    // The templates are shared, not copied.
    EXPECT_EQ(skills.GetSkillBaseDataByType(true, 1)[0].get(), skills.GetBaseDataById(2).get());

    for (int i = 0; i < 50; ++i) {
        // Only the grade is random here; value and gold follow from it and the template, so they
        // are checked against the grade that came out.
        RolledSkill skill = skills.GenerateSkillData(fire);
        EXPECT_EQ(skill.id, 0);
        EXPECT_EQ(skill.value, fire.GetValueByGrade(skill.grade));
        EXPECT_EQ(skill.goldNum, fire.GetGoldNum(skill.grade));
    }
}

}  // namespace
