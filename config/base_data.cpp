/*
 * Scales damage in single float steps: attack 100, defense 30, level 2 gives 100 x (1 - 30/100) =
 * 70.
 */
#include "config/base_data.h"

namespace NsBasic {

float BaseData::GetHit(float attack, float defense, int level) {
    float weight = k1 * static_cast<float>(level);
    float sum = weight + defense;
    float denominator = k2 + sum;
    float share = defense / denominator;
    float through = 1.0f - share;
    return attack * through;
}

}  // namespace NsBasic
