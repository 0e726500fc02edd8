#pragma once
// A skill the player owns, rolled from a skill template. `data` is the
// template itself, carried into the save once it has been looked up.
#include <memory>

#include "config/skill_base_data.h"

class SkillData {
  public:
    int id = 0;
    float value = 0;
    int grade = 0;
    float goldNum = 0;
    std::shared_ptr<NsBasic::SkillBaseData> data;
};
