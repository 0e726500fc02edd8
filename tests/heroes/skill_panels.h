#pragma once
// Helpers for the skill panel tests on the running game: a configuration with
// two active skills (0 火球, 1 治愈) and passive ones up to id 8 (坚韧,
// 防御+{0}, which a hero's defense counts), owned skills of a template and
// grade, and a skill bag filled to a number of free places.
#include <memory>
#include <string>

#include "config/base_data.h"
#include "config/read_config.h"
#include "state/skill_data.h"
#include "tests/heroes/hero_panels.h"
#include "tests/support/config_fixture.h"

namespace skill_panels {

inline std::string ConfigText() {
    test_support::ConfigFixture config;
    auto& rows = config.Rows("SkillBaseDataList");
    const char* fillers[] = {"聚能", "迅捷", "妙手", "锋锐", "蛮力"};
    for (int id = 3; id <= 7; ++id)
        rows.push_back(std::to_string(id) + "$|$" + fillers[id - 3] + "$|$0$|$1$|$3$|$3$|$加成+{0}$|$Arts/skill/t" +
                       std::to_string(id) + "$|$Arts/bullet/pb1");
    rows.push_back("8$|$坚韧$|$0$|$1$|$5$|$7$|$防御+{0}$|$Arts/skill/jianren$|$Arts/bullet/pb1");
    return config.Text();
}

inline std::shared_ptr<SkillData> Skill(test_support::GameFixture& game, int id, int grade) {
    const auto& row = *game.Manager().ReadConfig->SkillDataGather().GetBaseDataById(id);
    auto skill = std::make_shared<SkillData>();
    skill->id = id;
    skill->grade = grade;
    skill->value = row.GetValueByGrade(grade);
    skill->goldNum = row.GetGoldNum(grade);
    return skill;
}

// Fills the skill bag with grade-1 passive skills up to `free` places short of its capacity.
inline void FillSkillBag(test_support::GameFixture& game, int free) {
    const int capacity = game.Data().EquipBagPageNum * NsBasic::BaseData::BagPageSize;
    while (static_cast<int>(game.Data().SkillDataList->size()) < capacity - free)
        game.Data().SkillDataList->push_back(Skill(game, 3, 1));
}

inline bool Active(test_support::GameFixture& game, const std::string& path) {
    engine::Node* node = game.Find(path);
    return node && node->activeInHierarchy();
}

// The stars a star row shows.
inline int Stars(test_support::GameFixture& game, const std::string& path) {
    engine::Node* row = game.Find(path);
    int shown = 0;
    for (size_t i = 0; row && i < row->childCount(); ++i) shown += row->child(i)->activeSelf() ? 1 : 0;
    return shown;
}

}  // namespace skill_panels
