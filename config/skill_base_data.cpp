/*
 * Derives a skill's strength and gold value from its grade: grade 3 gives minValue + 2 x upValue,
 * and 800 gold when active or 400 when passive.
 */
#include "config/skill_base_data.h"

#include <cmath>

namespace NsBasic {

float SkillBaseData::GetValueByGrade(int grade) const { return upValue * static_cast<float>(grade - 1) + minValue; }

float SkillBaseData::GetGoldNum(int grade) const {
    const float doubling = static_cast<float>(std::pow(2.0, grade));
    return doubling * (type != 0 ? 100.0f : 50.0f);
}

}  // namespace NsBasic
