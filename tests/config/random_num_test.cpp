#include "config/random_num.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using NsBasic::RandomNum;

TEST(RandomNum, ASeedReplaysTheSameDrawsOnEveryMachine) {
    RandomNum::Seed(42);
    std::vector<uint64_t> bits = {RandomNum::NextBits(), RandomNum::NextBits()};
    RandomNum::Seed(42);
    EXPECT_EQ(RandomNum::NextBits(), bits[0]);
    EXPECT_EQ(RandomNum::NextBits(), bits[1]);

    RandomNum::Seed(42);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) ints.push_back(RandomNum::GenerateInt(0, 20000));
    double x = RandomNum::GenerateDouble();
    RandomNum::Seed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(RandomNum::GenerateInt(0, 20000), ints[i]);
    EXPECT_EQ(RandomNum::GenerateDouble(), x);

    // Seed 1 gives fixed outputs (checked against an independent model of the
    // generator): a change of generator, seeding or draw would make old seeds
    // replay differently.
    RandomNum::Seed(1);
    EXPECT_EQ(RandomNum::NextBits(), 0xb3f2af6d0fc710c5ull);
    EXPECT_EQ(RandomNum::GenerateInt(0, 20000), 10408);
    EXPECT_EQ(RandomNum::GenerateDouble(), 0.5741057000197225);
}

TEST(RandomNum, IntegersStayInTheHalfOpenRangeAndReachBothEnds) {
    RandomNum::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int n = RandomNum::GenerateInt(-5, 6);
        ASSERT_GE(n, -5);
        ASSERT_LT(n, 6);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(RandomNum::GenerateInt(3, 3), 3);  // empty range
    EXPECT_EQ(RandomNum::GenerateInt(0, 0), 0);
    EXPECT_EQ(RandomNum::GenerateInt(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        int n = RandomNum::GenerateInt(INT32_MIN, INT32_MAX);
        ASSERT_LT(n, INT32_MAX);
    }
}

TEST(RandomNum, BoundedDrawsAreUnbiased) {
    // A range just above 2^31 is where a modulo draw is most biased: it would
    // give the lower half about twice as often as the upper.
    RandomNum::Seed(11);
    const int low = INT32_MIN, high = INT32_MAX;
    int lowerHalf = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) lowerHalf += RandomNum::GenerateInt(low, high) < 0;
    EXPECT_NEAR(lowerHalf, draws / 2, 400);

    std::vector<int> counts(3);
    for (int i = 0; i < 30000; ++i) ++counts[RandomNum::GenerateInt(0, 3)];
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

TEST(RandomNum, DoublesAreInTheUnitIntervalAndIsTrueSplitsThem) {
    RandomNum::Seed(3);
    int trues = 0;
    double lowest = 1, highest = 0;
    for (int i = 0; i < 10000; ++i) {
        double x = RandomNum::GenerateDouble();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        trues += RandomNum::isTrue();
    }
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
    EXPECT_NEAR(trues, 5000, 250);
}

}  // namespace
