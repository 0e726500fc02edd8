// The idle pools' arithmetic: the gathered yield with its cap, the rounding
// of a material harvest and its split among the stones.
#include "items/hook_place_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "config/random_num.h"

namespace {

using NsItems::GetValue;
using NsItems::HarvestUnits;
using NsItems::SplitHarvest;

// Floats near this value lie 128 apart, so stamps turned to float before the subtraction would
// lose the 60-second case. The size of the stamp matters here, not its date.
constexpr int64_t kStart = 1714651200;

TEST(HookPlaceRules, TheYieldGrowsWithTimeUpToThreeDaysAndIsNegativeBehindTheStamp) {
    const NsBasic::PlaceGather places;
    const auto gold1 = places.GetGoldPlaceDataByLevel(1);  // 100 a minute
    struct Case {
        NsBasic::PlaceData pool;
        int64_t elapsed;
        float yield;
    } cases[] = {
        {places.GetGoldPlaceDataByLevel(0), 86400, 0},
        {gold1, 0, 0},
        {gold1, 600, 1000},
        {gold1, 259200, 432000},
        {gold1, 5 * 86400, 432000},  // three days at most
        {gold1, -3600, -6000},       // a clock set back: the harvests refuse this
        {places.GetGoldPlaceDataByLevel(3), 60, 160},
        {places.GetMaterialPlaceDataByLevel(1), 300, 10},
        {places.GetMaterialPlaceDataByLevel(2), 3600, 132},  // 2.2 a minute
    };
    // Rates are per minute: 600 seconds at 100 give 1000, and the cap of 259200 seconds gives 4320
    // × 100 = 432000. There is no lower limit, so a caller has to deal with a negative yield
    // itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_FLOAT_EQ(GetValue(c.pool, kStart, kStart + c.elapsed), c.yield);
    }
}

TEST(HookPlaceRules, AHarvestRoundsToTheNearestWholeUnitHalvesToEven) {
    // 0.5 and 2.5 go down and 1.5 goes up, each to the even neighbour. A negative yield becomes 0,
    // and one too large for an int stops at INT_MAX.
    const std::pair<float, int> cases[] = {{0.4f, 0},     {0.5f, 0},  {1.5f, 2},       {2.5f, 2},
                                           {150.6f, 151}, {-3.0f, 0}, {1e12f, INT_MAX}};
    for (auto [value, units] : cases) EXPECT_EQ(HarvestUnits(value), units) << value;
}

TEST(HookPlaceRules, TheSplitGivesEveryStoneFourFifthsOfItsShareAndAddsUpToTheHarvest) {
    // An empty harvest still gives one entry for each stone.
    EXPECT_EQ(SplitHarvest(0, 3), (std::vector<int>{0, 0, 0}));
    // Fixed seeds make a failing draw repeatable.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        NsBasic::RandomNum::Seed(seed);
        const auto ten = SplitHarvest(10, 3);
        ASSERT_EQ(ten.size(), 3u);
        for (int amount : ten) EXPECT_GE(amount, 2) << "seed " << seed;
        EXPECT_EQ(std::accumulate(ten.begin(), ten.end(), 0), 10);
        // 1 and 2 have a share of 0, 8640 is three days at 2 a minute, and 1000001 leaves a
        // remainder of 2 that must not get lost.
        for (int units : {1, 2, 7, 8640, 1000001}) {
            const auto split = SplitHarvest(units, 3);
            // Integer division comes first and the cut after the 0.8: 7 / 3 is 2, times 0.8 is
            // 1.6, so 1.
            const int share = static_cast<int>(static_cast<float>(units / 3) * 0.8f);
            for (int amount : split) EXPECT_GE(amount, share) << units;
            EXPECT_EQ(std::accumulate(split.begin(), split.end(), 0), units) << units;
        }
    }
}

}  // namespace
