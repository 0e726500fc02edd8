#pragma once
// The skill views the hero skill panel, the skill bag and the skill library
// share: a skill place (a hero slot, a list entry, a library offer) and a skill
// detail (the two sides of the hero skill panel, the library's purchase window).
#include <string>

class SkillData;

namespace engine {
class Node;
}

namespace NsHeroes {

// "<color={grade colour}>{name}</color>".
std::string SkillNameText(SkillData& skill);
// The template's description with {0} = the value in "F0".
std::string SkillDescription(SkillData& skill);

// A place with children "name", "xin" and "icon": the coloured name, the grade
// stars and the skill's picture; empty (null): the name hidden, no stars and
// the empty picture.
void ShowSkillPlace(engine::Node& place, SkillData* skill);

// A detail with "name", "技能item/icon", "技能item/xin", "基础信息/Text" and
// "描述"; empty (null): every text empty, the empty picture and no stars.
void ShowSkillDetail(engine::Node& detail, SkillData* skill);

}  // namespace NsHeroes
