#pragma once
// The odds of the enhancement bench, worked out exactly from the table and the
// failure rule: a step from +n costs its stones whatever happens, succeeds
// with the table's chance, and a failure from +11 up drops a level. The climb
// is a Markov chain over the levels, so the stones it eats follow from the
// chain, with no sampling.
#include <cstdint>

namespace NsBasic {
class QiangHua;
}

namespace NsItems {

// Failures from this level on cost one.
inline constexpr int kFailDropsFrom = 11;

struct StoneCost {
    double mean = 0;
    double spread = 0;  // the standard deviation
};

// The chance that the step from +num succeeds (0 when +num is the top).
double NextStepChance(const NsBasic::QiangHua& table, int num);

// The stones spent from +from until +target is first reached, on a piece of
// equipment level `level`.
StoneCost StonesToReach(const NsBasic::QiangHua& table, int level, int from, int target);

// The chance that `stones` pay for every step until +target is reached; a step
// is only taken while its whole price is held. The work grows with the stones
// (about 5 ms for 100000 stones to +20, benchmarked); budgets above
// kExactStoneLimit are counted as that many, which can only understate the
// chance, and a chance within 1e-12 of certain is told as it stands.
inline constexpr int64_t kExactStoneLimit = 2'000'000;
double ChanceStonesSuffice(const NsBasic::QiangHua& table, int level, int from, int target, int64_t stones);

}  // namespace NsItems
