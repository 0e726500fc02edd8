#pragma once
// The arithmetic of the idle pools, apart from their panel: the yield a pool
// has gathered between two moments, and how a material harvest is shared out
// among the pool's stones.
#include <cstdint>
#include <vector>

#include "config/place_gather.h"

namespace NsItems {

// value per minute x the seconds from preTimeSteamp to curTimeSteamp, at most
// BaseData::HookLongTime (three days) of them, in single precision; 0 for a
// pool not started. A clock set back behind the stamp gives a negative yield,
// which the harvests refuse.
float GetValue(const NsBasic::PlaceData& placeData, int64_t preTimeSteamp, int64_t curTimeSteamp);

// What a pool holds now, as its panel shows it: the yield, but nothing while
// the clock is behind the stamp (a debt is never shown).
float HeldYield(const NsBasic::PlaceData& placeData, int64_t preTimeSteamp, int64_t curTimeSteamp);

// The whole units a material harvest gives: the nearest integer, halves to
// the even one; none for a yield below a half.
int HarvestUnits(float value);

// The units each of `count` materials gets out of `units`: every material
// 80 % of an even share, the rest drawn at random (the shared generator) to
// the materials in order, the last taking what is left. All zero for 0 units.
std::vector<int> SplitHarvest(int units, int count);

}  // namespace NsItems
