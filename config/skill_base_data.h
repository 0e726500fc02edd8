#pragma once
// A skill template: one row of "SkillBaseDataList". Type 0 is passive, any
// other type active. Owned skills keep a shared pointer to their template.
#include <string>

namespace NsBasic {

struct SkillBaseData {
    int id = 0;
    std::string name;
    int type = 0;
    int targetNums = 0;
    float minValue = 0;
    float upValue = 0;
    std::string description;
    std::string icon;
    std::string bulletIcon;

    // The strength of a skill of this grade: upValue x (grade - 1) + minValue.
    float GetValueByGrade(int grade) const;
    // Its gold value: 2^grade x 100 when active, 2^grade x 50 when passive.
    float GetGoldNum(int grade) const;
};

}  // namespace NsBasic
