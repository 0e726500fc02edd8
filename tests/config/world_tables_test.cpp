// The world tables: maps, the trial tower's rules, the idle pools and the
// achievement list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "config/random_num.h"
#include "config/read_config.h"
#include "tests/support/config_fixture.h"

namespace {

using namespace NsBasic;

// Each test gets a fresh fixture and so reads the minimal configuration anew. The references world
// and tower are set from config, which must stay declared before them because members are
// initialised in declaration order.
class WorldTables : public ::testing::Test {
  protected:
    // A fixed seed makes the random draws below repeat from run to run. It is set after config has
    // been built, since the members are constructed before SetUp runs.
    void SetUp() override { RandomNum::Seed(77); }
    ReadConfig config{test_support::MinimalConfigText()};
    const MapDataGather& world = config.MapDataGather();
    const SpecialDataGather& tower = config.SpecialDataGather();
};

TEST_F(WorldTables, MapLookUpsGoByPosition) {
    // Ids outside the table (0, 13 and -4) fall back to the first map instead of failing. The
    // layer look-up at the end of this test behaves differently: it throws for a layer past the
    // last one.
    EXPECT_EQ(world.GetMapDataById(0).id, 1);
    EXPECT_EQ(world.GetMapDataById(13).id, 1);
    EXPECT_EQ(world.GetMapDataById(-4).id, 1);
    EXPECT_EQ(world.GetMapDataById(12).id, 12);
    EXPECT_EQ(world.GetLayerEnemyNumByLayer(3).CreamNum, 1);
    EXPECT_EQ(world.GetMapDiffcultRatioById(2).DiffcultRatio, 1.5f);
    EXPECT_EQ(world.GetEnemyGradeRatioById(3).color, "red");
    EXPECT_EQ(world.GetEnemyBaseInfoById(2).name, "山贼头目");
    EXPECT_FLOAT_EQ(world.GetEneEquipRatioByGrad(2), 0.3f);
    EXPECT_THROW(world.GetLayerEnemyNumByLayer(4), std::out_of_range);
}

TEST_F(WorldTables, TowerEnemyNumbersByLayer) {
    struct Case {
        int layer;
        int leastTotal, mostTotal, leastLords, mostLords;
    };
    // Layers divisible by ten expect 5 or 6 of g3, other multiples of five 3 or 4, and the rest 0
    // to 2. Totals start at 8 on the ordinary layers below 20 and at 10 elsewhere.
    const Case cases[] = {
        {1, 8, 12, 0, 2},   {7, 8, 12, 0, 2},   {9, 8, 12, 0, 2},   {5, 10, 15, 3, 4}, {10, 10, 15, 5, 6},
        {11, 8, 15, 0, 2},  {13, 8, 15, 0, 2},  {15, 10, 15, 3, 4}, {19, 8, 15, 0, 2}, {20, 10, 15, 5, 6},
        {21, 10, 15, 0, 2}, {25, 10, 15, 3, 4}, {50, 10, 15, 5, 6},
    };
    for (const Case& c : cases) {
        std::set<int> totals, lords;
        for (int i = 0; i < 2000; ++i) {
            EnemyGradeNum n = tower.GetEnemyNum(c.layer);
            totals.insert(n.total);
            lords.insert(n.g3);
            // ASSERT ends the test at the first bad draw, where EXPECT could repeat the same
            // failure up to 2000 times.
            ASSERT_GE(n.g2, 1) << c.layer;
            ASSERT_GE(n.g1, 1) << c.layer;
            ASSERT_EQ(n.g1 + n.g2 + n.g3, n.total);
        }
        EXPECT_EQ(*totals.begin(), c.leastTotal) << c.layer;
        EXPECT_EQ(*totals.rbegin(), c.mostTotal) << c.layer;
        // The set drops duplicates, so its size shows that no total in the range was missed: layer
        // 11 runs from 8 to 15 and needs all eight values among its draws.
        EXPECT_EQ(totals.size(), static_cast<size_t>(c.mostTotal - c.leastTotal + 1)) << c.layer;
        EXPECT_EQ(*lords.begin(), c.leastLords) << c.layer;
        EXPECT_EQ(*lords.rbegin(), c.mostLords) << c.layer;
    }
}

TEST_F(WorldTables, TowerStrengthRewardsAndDrops) {
    for (int layer : {1, 11, 50}) {
        // Strength grows by a tenth per layer, compounded: the factor is 1 on layer 1 and about
        // 2.594 on layer 11. Both ends of the spread, 0.95 and 1.049 times that factor, must turn
        // up within the 3000 draws.
        const float growth = static_cast<float>(std::pow(1.1, layer - 1));
        float lowest = 1e30f, highest = 0;
        for (int i = 0; i < 3000; ++i) {
            float r = tower.GetRatioByLayer(layer);
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        EXPECT_FLOAT_EQ(lowest, growth * 950 / 1000) << layer;
        EXPECT_FLOAT_EQ(highest, growth * 1049 / 1000) << layer;
    }
    EXPECT_EQ(SpecialDataGather::GetGardRatio(1), 1);
    EXPECT_FLOAT_EQ(SpecialDataGather::GetGardRatio(2), 1.2f);
    EXPECT_FLOAT_EQ(SpecialDataGather::GetGardRatio(3), 1.5f);
    // The four results fit a base per grade (0.12, 0.18, 0.3) times 1 + layer / 50. Grade 2 on
    // layer 25 gives 0.18 * 1.5 = 0.27, and grade 3 on layer 50 gives 0.3 * 2 = 0.6.
    EXPECT_FLOAT_EQ(SpecialDataGather::GetEneEquipRatioByGrad(3, 50), 0.6f);
    EXPECT_FLOAT_EQ(SpecialDataGather::GetEneEquipRatioByGrad(1, 0), 0.12f);
    EXPECT_FLOAT_EQ(SpecialDataGather::GetEneEquipRatioByGrad(2, 25), 0.27f);
    EXPECT_FLOAT_EQ(SpecialDataGather::GetEneEquipRatioByGrad(1, 49), 1.98f * 0.12f);
    EXPECT_EQ(SpecialDataGather::GetRenowByLay(1), 25);
    EXPECT_EQ(SpecialDataGather::GetRenowByLay(10), 34);
    // Badges step up on the tenth layer itself, in line with layer / 10 + 1 in whole numbers: 9
    // gives 1, 10 gives 2, 50 gives 6.
    EXPECT_EQ(SpecialDataGather::GetBadge(9), 1);
    EXPECT_EQ(SpecialDataGather::GetBadge(10), 2);
    EXPECT_EQ(SpecialDataGather::GetBadge(50), 6);

    for (int grade = 1; grade <= 3; ++grade) EXPECT_EQ(tower.GetEnemyBaseInfoByGrade(grade).grade, grade);
    EXPECT_EQ(tower.TowerMapData.name, "试炼塔");
    EXPECT_EQ(tower.TowerMapData.layer, 50);
    EXPECT_EQ(tower.TowerMapData.EnemyLevel, 60);
    EXPECT_EQ(tower.EnemyLevelData.attack, 3000);
}

TEST_F(WorldTables, IdlePoolsByLevel) {
    const PlaceGather& pools = config.PlaceGather();
    // The gold figures fit 100 + 30 * (level - 1) for the value and 10 * level for UpNeed, so
    // level 3 gives 160 and 30. Level 0 breaks that line and yields 0.
    PlaceData gold1 = pools.GetGoldPlaceDataByLevel(1);
    EXPECT_EQ(gold1.value, 100);
    EXPECT_EQ(gold1.UpNeed, 10);
    EXPECT_EQ(gold1.info, "金币");
    EXPECT_EQ(gold1.ArticleIds, nullptr);
    EXPECT_EQ(pools.GetGoldPlaceDataByLevel(3).value, 160);
    EXPECT_EQ(pools.GetGoldPlaceDataByLevel(3).UpNeed, 30);
    EXPECT_EQ(pools.GetGoldPlaceDataByLevel(0).value, 0);
    PlaceData material6 = pools.GetMaterialPlaceDataByLevel(6);
    EXPECT_FLOAT_EQ(material6.value, 3);
    EXPECT_EQ(material6.UpNeed, 120);
    // Compares the pointers, not the contents: the data for a level shares one article list with
    // the first-level data.
    EXPECT_EQ(material6.ArticleIds.get(), pools.MaterialFirstPlaceData.ArticleIds.get());
    EXPECT_EQ(*material6.ArticleIds, (std::vector<int>{10001, 10002, 10003}));
    EXPECT_EQ(pools.GetMaterialPlaceDataByLevel(1).value, 2);
    EXPECT_EQ(pools.GetMaterialPlaceDataByLevel(0).value, 0);
    EXPECT_EQ(pools.GoldFirstPlaceData.UpNeed, 10);
    EXPECT_EQ(pools.MaterialFirstPlaceData.UpNeed, 20);
}

TEST_F(WorldTables, AchievementsFollowTheEnemiesThenTheRecruiting) {
    const AchievementGather& goals = config.AchievementGather();
    const auto& list = goals.AchievementDataList;
    ASSERT_EQ(list.size(), 10u);  // three enemy kinds, then seven recruiting goals with ids 4 to 10
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].id, static_cast<int>(i) + 1);
        EXPECT_FALSE(list[i].IsHide);
        EXPECT_TRUE(std::is_sorted(list[i].ReqNumList.begin(), list[i].ReqNumList.end()));
    }
    EXPECT_EQ(list[0].name, "击杀 山贼");
    EXPECT_EQ(list[0].GoldBase, 5);
    EXPECT_EQ(list[0].ReqNumList.front(), 30);
    EXPECT_EQ(list[0].ReqNumList.back(), 3000000);
    EXPECT_EQ(list[1].GoldBase, 30);
    EXPECT_EQ(list[1].ReqNumList.front(), 5);
    EXPECT_EQ(list[2].GoldBase, 150);
    EXPECT_EQ(list[2].ReqNumList.size(), 13u);
    const char* recruiting[] = {"普通招募",     "高级招募",     "顶级招募",    "终极招募",
                                "招募精英角色", "招募完美角色", "招募究极角色"};
    const float gold[] = {5, 15, 75, 1500, 100, 500, 1000};
    const size_t steps[] = {8, 8, 8, 15, 3, 4, 6};
    // The recruiting goals sit behind the three enemy goals, so goal k is at index 3 + k and has
    // id 4 + k.
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(list[3 + k].name, recruiting[k]);
        EXPECT_EQ(list[3 + k].GoldBase, gold[k]);
        EXPECT_EQ(list[3 + k].ReqNumList.size(), steps[k]);
        EXPECT_EQ(goals.GetAchievementIdByName(recruiting[k]), 4 + k);
    }
    // Kills are counted under the enemy's own name.
    EXPECT_TRUE(goals.IsNameInAchievement("山大王"));
    EXPECT_EQ(goals.GetAchievementIdByName("山大王"), 3);
    EXPECT_FALSE(goals.IsNameInAchievement("击杀 山贼"));
    EXPECT_FALSE(goals.IsNameInAchievement("普通宝石怪"));
    // An unknown name throws and gives no placeholder id, so IsNameInAchievement is the question
    // to ask first when a name may not be listed.
    EXPECT_THROW(goals.GetAchievementIdByName("普通宝石怪"), std::out_of_range);
    EXPECT_EQ(goals.EnemyBaseInfoList.size(), 3u);
}

}  // namespace
