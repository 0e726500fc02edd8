/*
 * Loads the skill templates, splits them into passive and active pools, and rolls new skills from
 * them. The list and the pools share the same template objects, so a change to one shows in both.
 * Random choices come from RandomNum, which makes them repeat under a fixed seed.
 */
#include "config/skill_data_gather.h"

#include "config/config_text.h"
#include "config/random_num.h"

namespace NsBasic {

SkillDataGather::SkillDataGather(const ConfigText& text) {
    const ConfigSection& section = text.Section("SkillBaseDataList");
    for (const ConfigRow& row : section.rows) {
        RowFields f(section, row, 9);
        auto skill = std::make_shared<SkillBaseData>();
        skill->id = f.Int(0);
        skill->name = f.Text(1);
        skill->type = f.Int(2);
        skill->targetNums = f.Int(3);
        skill->minValue = f.Real(4);
        skill->upValue = f.Real(5);
        skill->description = f.Text(6);
        skill->icon = f.Text(7);
        skill->bulletIcon = f.Text(8);
        SkillBaseDataList.push_back(std::move(skill));
    }
    // The pools are filled from the list, so this has to follow the loop.
    InitSkillBaseDataListDictionary();
}

void SkillDataGather::InitSkillBaseDataListDictionary() {
    // Indexing creates both keys even when a pool stays empty, so the map lookup by type finds an
    // entry; clearing lets the pools be rebuilt without duplicates.
    SkillBaseDataListDictionary[true].clear();
    SkillBaseDataListDictionary[false].clear();
    for (const auto& skill : SkillBaseDataList) SkillBaseDataListDictionary[skill->type == 0].push_back(skill);
}

const std::shared_ptr<SkillBaseData>& SkillDataGather::GetBaseDataById(int id) const {
    // The id serves directly as the index, so the rows must be numbered from 0 in order; an id
    // outside the list throws.
    return SkillBaseDataList.at(static_cast<size_t>(id));
}

std::vector<std::shared_ptr<SkillBaseData>> SkillDataGather::GetSkillBaseDataByType(bool isZero, int nums) const {
    const auto& pool = SkillBaseDataListDictionary.at(isZero);
    std::vector<std::shared_ptr<SkillBaseData>> drawn;
    for (int i = 0; i < nums; ++i) {
        // An empty pool makes the draw 0, and at(0) then throws. With nums of 0 or less nothing is
        // drawn and the result is empty.
        drawn.push_back(pool.at(static_cast<size_t>(RandomNum::GenerateInt(0, static_cast<int>(pool.size())))));
    }
    return drawn;
}

int SkillDataGather::GradeForDraw(double x) const {
    for (size_t i = 0; i < SkillRatio.size(); ++i) {
        if (x <= static_cast<double>(SkillRatio[i])) return 6 - static_cast<int>(i);
    }
    return 1;
}

int SkillDataGather::GenerateSkillGrade() const { return GradeForDraw(RandomNum::GenerateDouble()); }

RolledSkill SkillDataGather::GenerateSkillData(const SkillBaseData& T) const {
    RolledSkill skill;
    skill.id = T.id;
    // The grade is drawn once and stored first, because value and gold must both follow from the
    // same grade.
    skill.grade = GenerateSkillGrade();
    skill.value = T.GetValueByGrade(skill.grade);
    skill.goldNum = T.GetGoldNum(skill.grade);
    return skill;
}

}  // namespace NsBasic
