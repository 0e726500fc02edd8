/*
 * Turns the time since a stamp into a yield, and a yield into whole units shared among materials.
 * The panel shows or collects through the first two functions; a material harvest then passes
 * through HarvestUnits and SplitHarvest in that order.
 */
#include "items/hook_place_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/base_data.h"
#include "config/random_num.h"

namespace NsItems {

float GetValue(const NsBasic::PlaceData& placeData, int64_t preTimeSteamp, int64_t curTimeSteamp) {
    if (placeData.level == 0) return 0;
    const int64_t elapsed = std::min(curTimeSteamp - preTimeSteamp, NsBasic::BaseData::HookLongTime);
    return placeData.value * static_cast<float>(elapsed) / 60.0f;
}

float HeldYield(const NsBasic::PlaceData& placeData, int64_t preTimeSteamp, int64_t curTimeSteamp) {
    return std::max(0.0f, GetValue(placeData, preTimeSteamp, curTimeSteamp));
}

int HarvestUnits(float value) {
    const float units = std::nearbyint(value);
    // Put as a negation so that a NaN yield, which fails every comparison, gives 0 as well.
    if (!(units > 0)) return 0;
    // A pool level from a damaged save can make more than an int holds.
    if (units >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(units);
}

std::vector<int> SplitHarvest(int units, int count) {
    if (count <= 0) return {};
    std::vector<int> amounts(static_cast<size_t>(count), 0);
    if (units <= 0) return amounts;
    // For 10 units and 3 materials, 10 / 3 is 3 in whole numbers and 2.4 is cut to a share of 2,
    // leaving 4 units to draw.
    const int share = static_cast<int>(static_cast<float>(units / count) * 0.8f);
    int rest = units - count * share;
    for (int i = 0; i + 1 < count; ++i) {
        const int c = NsBasic::RandomNum::GenerateInt(0, rest);
        amounts[static_cast<size_t>(i)] = share + c;
        rest -= c;
    }
    amounts.back() = share + rest;
    return amounts;
}

}  // namespace NsItems
