// Materials entering the bag: stacks filled to 99999, new stacks while the
// bag has places, and the rest sold at the material's price.
#include <gtest/gtest.h>

#include "state/store_data.h"
#include "tests/support/config_fixture.h"

namespace {

constexpr int kFull = 99999;

std::shared_ptr<NsBasic::ArticleData> Stack(int id, int num) {
    auto m = std::make_shared<NsBasic::ArticleData>();
    m->id = id;
    m->num = num;
    return m;
}

std::vector<int> Nums(const StoreData& s) {
    std::vector<int> nums;
    for (const auto& stack : *s.MaterialDataList) nums.push_back(stack ? stack->num : -1);
    return nums;
}

class AddArticleToBag : public ::testing::Test {
  protected:
    test_support::ScopedFixtureConfig config;  // the three stones sell for 10 gold a unit
    StoreData s;
};

TEST_F(AddArticleToBag, FillsTheStacksOfItsIdThenOpensNewOnesWithTheMaterialsTexts) {
    s.MaterialDataList->push_back(Stack(10003, 5));
    s.MaterialDataList->push_back(Stack(10001, kFull - 1));
    EXPECT_FALSE(s.AddArticleToBag(10001, 5));
    EXPECT_EQ(Nums(s), (std::vector<int>{5, kFull, 4}));
    const NsBasic::ArticleData& opened = *s.MaterialDataList->back();
    EXPECT_EQ(opened.id, 10001);
    EXPECT_EQ(opened.name, "兑换石");
    EXPECT_EQ(opened.price, 10);
    EXPECT_EQ(opened.grade, 4);
    EXPECT_EQ(opened.icon, "Arts/metrail/10001");
    EXPECT_EQ(opened.describe, "在黑市兑换宝箱");
    EXPECT_EQ(s.GoldCoinNum, 10000);

    EXPECT_FALSE(s.AddArticleToBag(10001, 7));  // into the stack with room, not a new one
    EXPECT_EQ(Nums(s), (std::vector<int>{5, kFull, 11}));
}

TEST_F(AddArticleToBag, ALargeAmountOpensAsManyStacksAsItNeeds) {
    EXPECT_FALSE(s.AddArticleToBag(10002, 150000));
    EXPECT_EQ(Nums(s), (std::vector<int>{kFull, 50001}));
    s.MaterialDataList = nullptr;  // an older save without the list
    EXPECT_FALSE(s.AddArticleToBag(10002, 3));
    EXPECT_EQ(Nums(s), (std::vector<int>{3}));
}

TEST_F(AddArticleToBag, WhatFindsNoPlaceIsSoldAndNothingElseChanges) {
    s.EquipBagPageNum = 1;  // 36 stack places
    for (int i = 0; i < 35; ++i) s.MaterialDataList->push_back(Stack(10003, kFull));
    s.MaterialDataList->push_back(Stack(10001, kFull - 10));
    EXPECT_TRUE(s.AddArticleToBag(10001, 25));  // 10 fit, 15 are sold
    EXPECT_EQ(s.MaterialDataList->size(), 36u);
    EXPECT_EQ(s.MaterialDataList->back()->num, kFull);
    EXPECT_EQ(s.GoldCoinNum, 10000 + 150);
    EXPECT_TRUE(s.AddArticleToBag(10003, 4));
    EXPECT_EQ(s.GoldCoinNum, 10000 + 190);

    s.MaterialDataList->resize(35);
    (*s.MaterialDataList)[0] = nullptr;                // a damaged entry takes a place but holds nothing
    EXPECT_TRUE(s.AddArticleToBag(10002, kFull + 1));  // one new stack, one unit sold
    EXPECT_EQ(s.MaterialDataList->back()->num, kFull);
    EXPECT_EQ(s.GoldCoinNum, 10000 + 200);
}

TEST_F(AddArticleToBag, NothingOrAnUnknownMaterialChangesNothing) {
    EXPECT_FALSE(s.AddArticleToBag(10001, 0));
    EXPECT_FALSE(s.AddArticleToBag(10001, -4));
    EXPECT_FALSE(s.AddArticleToBag(42, 10));
    EXPECT_TRUE(s.MaterialDataList->empty());
    EXPECT_EQ(s.GoldCoinNum, 10000);
}

}  // namespace
