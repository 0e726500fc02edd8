#pragma once
// The skill templates ("SkillBaseDataList"): a skill's id is its row position.
// Type 0 is passive, any other type active.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "config/rolled_items.h"
#include "config/skill_base_data.h"

namespace NsBasic {

class ConfigText;

class SkillDataGather {
  public:
    SkillDataGather() = default;
    explicit SkillDataGather(const ConfigText& text);

    // Shared with the owned skills that refer to them (and with the save file).
    std::vector<std::shared_ptr<SkillBaseData>> SkillBaseDataList;
    // true: the passive templates, false: the active ones; each in row order.
    std::map<bool, std::vector<std::shared_ptr<SkillBaseData>>> SkillBaseDataListDictionary;
    std::array<float, 6> SkillRatio{0.01f, 0.04f, 0.1f, 0.25f, 0.55f, 1.0f};

    void InitSkillBaseDataListDictionary();

    const std::shared_ptr<SkillBaseData>& GetBaseDataById(int id) const;
    // `nums` templates drawn with repeats from the passive (isZero) or active list.
    std::vector<std::shared_ptr<SkillBaseData>> GetSkillBaseDataByType(bool isZero, int nums) const;
    int GenerateSkillGrade() const;
    int GradeForDraw(double x) const;  // as EquipGather::GradeForDraw, with SkillRatio

    // A new skill of template T: a drawn grade, its value and gold value.
    RolledSkill GenerateSkillData(const SkillBaseData& T) const;
};

}  // namespace NsBasic
