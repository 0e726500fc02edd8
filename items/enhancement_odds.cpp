#include "items/enhancement_odds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "config/qiang_hua.h"

namespace NsItems {
namespace {

// Where a failed step from +n leaves the piece.
int AfterFailure(int n) { return n >= kFailDropsFrom ? n - 1 : n; }

// The chance as the step's draw compares it: a double against the table's float.
double Chance(const NsBasic::QiangHua& table, int n) {
    return static_cast<double>(table.successRatio.at(static_cast<size_t>(n)));
}

}  // namespace

double NextStepChance(const NsBasic::QiangHua& table, int num) {
    return num >= 0 && table.CanQh(num) ? Chance(table, num) : 0;
}

StoneCost StonesToReach(const NsBasic::QiangHua& table, int level, int from, int target) {
    target = std::min(target, table.maxQh);
    if (from >= target) return {};
    // The climb splits into passages from +n to +(n + 1), independent of each
    // other; a passage from +n with a drop on failure contains a fresh passage
    // from +(n - 1) and then a fresh one from +n again. By the first step:
    //   E[X] = c + q (E[Y] + E[X])
    //   E[X²] = c² + 2cq (E[Y] + E[X]) + q (E[Y²] + 2 E[Y] E[X] + E[X²])
    // with c the step's stones, q its chance to fail and Y the passage below.
    const int lowest = std::min(from, kFailDropsFrom - 1);
    double belowMean = 0, belowSquare = 0;
    double mean = 0, variance = 0;
    for (int n = lowest; n < target; ++n) {
        const double c = table.GetPricesByNum(n + 1, level);
        const double p = Chance(table, n), q = 1 - p;
        if (p <= 0) return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
        double m1, m2;
        if (AfterFailure(n) == n) {  // a geometric number of tries at c each
            m1 = c / p;
            m2 = c * c * (2 - p) / (p * p);
        } else {
            m1 = (c + q * belowMean) / p;
            m2 = (c * c + 2 * c * q * (belowMean + m1) + q * (belowSquare + 2 * belowMean * m1)) / p;
        }
        if (n >= from) {
            mean += m1;
            variance += m2 - m1 * m1;
        }
        belowMean = m1;
        belowSquare = m2;
    }
    return {mean, std::sqrt(std::max(0.0, variance))};
}

double ChanceStonesSuffice(const NsBasic::QiangHua& table, int level, int from, int target, int64_t stones) {
    target = std::min(target, table.maxQh);
    if (from >= target) return 1;
    if (stones <= 0) return 0;
    const int budget = static_cast<int>(std::min(stones, kExactStoneLimit));
    const int lowest = std::min(from, kFailDropsFrom - 1);
    const int levels = target - lowest + 1;  // +lowest .. +target
    std::vector<int> cost(static_cast<size_t>(levels), 0);
    int dearest = 0;
    for (int n = lowest; n < target; ++n) {
        cost[static_cast<size_t>(n - lowest)] = table.GetPricesByNum(n + 1, level);
        dearest = std::max(dearest, cost[static_cast<size_t>(n - lowest)]);
    }
    // reach[b][n]: the chance to reach the target from +n with b stones. A
    // step costs at least one stone, so row b needs only rows b - dearest .. b - 1:
    // a ring of dearest + 1 rows.
    const size_t ring = static_cast<size_t>(dearest) + 1;
    std::vector<double> reach(ring * static_cast<size_t>(levels), 0.0);
    auto row = [&](int b) { return reach.data() + static_cast<size_t>(b) % ring * static_cast<size_t>(levels); };
    // More stones never lower the chance: once it is 1 to within rounding,
    // the rest of the budget cannot change what is told.
    constexpr double kCertain = 1 - 1e-12;
    for (int b = 0; b <= budget; ++b) {
        double* now = row(b);
        now[levels - 1] = 1;
        for (int n = lowest; n < target; ++n) {
            const int c = cost[static_cast<size_t>(n - lowest)];
            double chance = 0;
            if (c <= b) {
                const double* rest = row(b - c);
                const double p = Chance(table, n);
                chance = p * rest[n + 1 - lowest] + (1 - p) * rest[AfterFailure(n) - lowest];
            }
            now[n - lowest] = chance;
        }
        if (now[from - lowest] >= kCertain) return now[from - lowest];
    }
    return row(budget)[from - lowest];
}

}  // namespace NsItems
