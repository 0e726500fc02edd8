/*
 * Builds a skill from a roll and supplies its display text and stars. The template is looked up by
 * id once and then kept in data, so one already set there is used as it is.
 */
#include "state/skill_data.h"

#include "config/read_config.h"
#include "config/text_format.h"

std::shared_ptr<SkillData> SkillData::FromRolled(const NsBasic::RolledSkill& rolled) {
    auto skill = std::make_shared<SkillData>();
    NsBasic::CopyRolled(rolled, *skill);
    return skill;
}

const NsBasic::SkillBaseData& SkillData::GetBaseData() {
    if (!data) data = NsBasic::ReadConfig::Instance().SkillDataGather().GetBaseDataById(id);
    return *data;
}

std::string SkillData::GetBaseDataInfo() {
    const char* kind = GetBaseData().type != 0 ? "主动" : "被动";
    const std::string& gradeName = NsBasic::ReadConfig::Instance().EquipGather().GetEquipGradeByGrade(grade).name;
    return NsBasic::Format("类型：{0}\n品质：{1}\n属性：{2}", kind, gradeName, NsBasic::FormatF0(value));
}

// One star fewer than the grade: with starCount 5, grade 3 shows 0 and 1 and hides 2 to 4.
void SkillData::SetXinNum(int starCount, int grade, const std::function<void(int index, bool shown)>& show) {
    for (int i = 0; i < starCount; ++i) show(i, i < grade - 1);
}
