#pragma once
// A skill the player owns, rolled from a skill template. `data` is the
// template itself, carried into the save once it has been looked up.
#include <functional>
#include <memory>
#include <string>

#include "config/rolled_items.h"
#include "config/skill_base_data.h"

class SkillData {
  public:
    int id = 0;
    float value = 0;
    int grade = 0;
    float goldNum = 0;
    std::shared_ptr<NsBasic::SkillBaseData> data;

    // A new owned skill from what the library rolled; its template is found on first use.
    static std::shared_ptr<SkillData> FromRolled(const NsBasic::RolledSkill& rolled);

    // The template: `data`, or the table's row at position `id`, which is then
    // kept in `data` (and saved with the skill from then on).
    const NsBasic::SkillBaseData& GetBaseData();
    // "类型：主动|被动\n品质：{grade name}\n属性：{value}".
    std::string GetBaseDataInfo();

    // The grade stars of a skill view: of the star node's `starCount` children,
    // in order, the first grade - 1 are shown and the rest hidden. The view
    // code passes how to show or hide child `index`.
    static void SetXinNum(int starCount, int grade, const std::function<void(int index, bool shown)>& show);
};
