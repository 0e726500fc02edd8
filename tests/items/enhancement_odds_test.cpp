// The bench's odds against the rules they come from: a brute-force run of the
// enhancement steps as the bench takes them, and cases worked out by hand.
#include "items/enhancement_odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "config/qiang_hua.h"

namespace {

using NsBasic::QiangHua;

// The bench's rule, step by step: stones for the step, the draw, a level lost
// on failure from +11. Returns the stones spent to reach +target, or -1 when
// `budget` stones run out first (a step is only paid in full).
long long Climb(const QiangHua& table, int level, int from, int target, long long budget, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> draw(0, 1);
    long long spent = 0;
    int num = from;
    while (num < target) {
        const int cost = table.GetPricesByNum(num + 1, level);
        if (budget >= 0 && spent + cost > budget) return -1;
        spent += cost;
        if (draw(rng) < table.successRatio[static_cast<size_t>(num)])
            ++num;
        else if (num >= 11)
            --num;
    }
    return spent;
}

TEST(EnhancementOdds, CertainStepsCostExactlyTheirPrices) {
    QiangHua table;
    table.successRatio.fill(1.0f);
    for (int level : {1, 4, 7})
        for (auto [from, target] : {std::pair{0, 10}, {0, 20}, {9, 15}, {14, 20}}) {
            long long sum = 0;
            for (int n = from + 1; n <= target; ++n) sum += table.GetPricesByNum(n, level);
            const NsItems::StoneCost cost = NsItems::StonesToReach(table, level, from, target);
            EXPECT_DOUBLE_EQ(cost.mean, static_cast<double>(sum)) << level << " " << from << "->" << target;
            EXPECT_DOUBLE_EQ(cost.spread, 0);
            EXPECT_DOUBLE_EQ(NsItems::ChanceStonesSuffice(table, level, from, target, sum), 1);
            EXPECT_DOUBLE_EQ(NsItems::ChanceStonesSuffice(table, level, from, target, sum - 1), 0);
        }
}

// By hand: one step at +11 on a level-1 piece, chance p, with +10 below it
// also at chance p. From +11 the passage X costs c11 and on failure needs Y
// (from +10, geometric: c10 / p) and X again: E[X] = (c11 + q c10 / p) / p.
TEST(EnhancementOdds, AFailureAboveTenSendsTheClimbBackDown) {
    QiangHua table;
    table.successRatio[10] = table.successRatio[11] = 0.5f;
    const double c10 = table.GetPricesByNum(11, 1), c11 = table.GetPricesByNum(12, 1);
    const double up = (c11 + 0.5 * c10 / 0.5) / 0.5;
    EXPECT_NEAR(NsItems::StonesToReach(table, 1, 11, 12).mean, up, 1e-9);
    EXPECT_NEAR(NsItems::StonesToReach(table, 1, 10, 12).mean, c10 / 0.5 + up, 1e-9);
    // Below +11 a failure keeps the level: two tries at +10 cost 2 c10 at most
    // and reach +11 with 1 - 0.5² = 0.75.
    EXPECT_NEAR(NsItems::ChanceStonesSuffice(table, 1, 10, 11, static_cast<long long>(2 * c10)), 0.75, 1e-12);
    EXPECT_DOUBLE_EQ(NsItems::ChanceStonesSuffice(table, 1, 12, 12, 0), 1);
}

TEST(EnhancementOdds, TheChainAgreesWithTheBenchPlayedManyTimes) {
    const QiangHua table;
    struct Case {
        int level, from, target;
        long long stones;
    };
    const Case cases[] = {{3, 0, 10, 150}, {3, 5, 15, 600}, {7, 10, 15, 2000}, {1, 12, 17, 8000}};
    std::mt19937_64 rng(2024);
    for (const Case& c : cases) {
        constexpr int kRuns = 100000;
        double sum = 0, square = 0;
        int enough = 0;
        for (int i = 0; i < kRuns; ++i) {
            const double spent = static_cast<double>(Climb(table, c.level, c.from, c.target, -1, rng));
            sum += spent;
            square += spent * spent;
            enough += spent <= static_cast<double>(c.stones);
        }
        const double mean = sum / kRuns, spread = std::sqrt(square / kRuns - mean * mean);
        const NsItems::StoneCost cost = NsItems::StonesToReach(table, c.level, c.from, c.target);
        const std::string what =
            std::to_string(c.level) + ": +" + std::to_string(c.from) + " to +" + std::to_string(c.target);
        EXPECT_NEAR(cost.mean, mean, 0.01 * mean) << what;
        EXPECT_NEAR(cost.spread, spread, 0.02 * spread) << what;
        // Spending at most the stones held is the same as never running out.
        EXPECT_NEAR(NsItems::ChanceStonesSuffice(table, c.level, c.from, c.target, c.stones),
                    static_cast<double>(enough) / kRuns, 0.005)
            << what;
    }
}

TEST(EnhancementOdds, TheNextStepsChanceIsTheTablesAndNoneAtTheTop) {
    const QiangHua table;
    EXPECT_DOUBLE_EQ(NsItems::NextStepChance(table, 0), 1.0);
    EXPECT_DOUBLE_EQ(NsItems::NextStepChance(table, 3), static_cast<double>(0.95f));
    EXPECT_DOUBLE_EQ(NsItems::NextStepChance(table, 19), static_cast<double>(0.1f));
    EXPECT_DOUBLE_EQ(NsItems::NextStepChance(table, 20), 0);
}

}  // namespace
