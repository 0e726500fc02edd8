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
};

}  // namespace NsBasic
