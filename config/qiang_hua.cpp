/*
 * Scales a table value for the equipment level by 1.3^(num - 1) to get attack, defense and price,
 * and decides a step's success with one draw from the shared generator.
 */
#include "config/qiang_hua.h"

#include <cmath>

#include "config/random_num.h"

namespace NsBasic {
namespace {

// The growth factor: the power taken in double precision, then narrowed.
float Growth(float base, int num) { return static_cast<float>(std::pow(static_cast<double>(base), num - 1)); }

}  // namespace

// Step 1 gives the bare table value; level 3 with num 2 gives 6 x 1.3 = 7.8.
float QiangHua::GetAttackByNum(int num, int level) const {
    if (num == 0) return 0;
    return AttackEffects.at(static_cast<size_t>(level - 1)) * Growth(qhPowUp, num);
}

float QiangHua::GetDefenseByNum(int num, int level) const {
    if (num == 0) return 0;
    return DefenseEffects.at(static_cast<size_t>(level - 1)) * Growth(qhPowUp, num);
}

int QiangHua::GetPricesByNum(int num, int level) const {
    if (num == 0) return 0;
    // Level 5 with num 2 gives 6 x 1.3 = 7.8, so 7.
    return static_cast<int>(static_cast<float>(prices.at(static_cast<size_t>(level - 1))) * Growth(pricesPowUp, num));
}

bool QiangHua::IsSuccess(int num) const {
    // The draw stays below 1, so a ratio of 1.0 cannot fail. A num of 0 wraps to a huge index and
    // at() throws.
    return RandomNum::GenerateDouble() < successRatio.at(static_cast<size_t>(num - 1));
}

}  // namespace NsBasic
