/*
 * Fills a caller's view from a skill: the stars and the number in the description come from the
 * skill itself, the name, the picture and the wording from GetBaseData. Both Show functions take a
 * null skill as an empty view and reset each part they handle, so a reused view keeps nothing of
 * the skill before.
 */
#include "heroes/skill_views.h"

#include "config/equip_gather.h"
#include "config/text_format.h"
#include "engine/scene/node.h"
#include "frame/equip_views.h"
#include "frame/view_helpers.h"
#include "state/skill_data.h"

namespace NsHeroes {

std::string SkillNameText(SkillData& skill) {
    return NsBasic::Format("<color={0}>{1}</color>", NsBasic::EquipGather::GetColorStrByGrade(skill.grade),
                           skill.GetBaseData().name);
}

std::string SkillDescription(SkillData& skill) {
    return NsBasic::Format(skill.GetBaseData().description, NsBasic::FormatF0(skill.value));
}

void ShowSkillPlace(engine::Node& place, SkillData* skill) {
    // Set in both cases, since an earlier empty fill may have hidden the name.
    if (engine::Node* name = place.find("name")) name->setActive(skill != nullptr);
    if (skill) NS_UF::SetTextAt(&place, "name", SkillNameText(*skill));
    NS_UF::ShowStars(place.find("xin"), skill ? skill->grade : 0);
    NS_UF::SetSpriteAt(&place, "icon", skill ? skill->GetBaseData().icon : NS_UF::kEmptyPicture);
}

void ShowSkillDetail(engine::Node& detail, SkillData* skill) {
    NS_UF::SetTextAt(&detail, "name", skill ? skill->GetBaseData().name : "");
    NS_UF::SetSpriteAt(&detail, "技能item/icon", skill ? skill->GetBaseData().icon : NS_UF::kEmptyPicture);
    NS_UF::ShowStars(detail.find("技能item/xin"), skill ? skill->grade : 0);
    NS_UF::SetTextAt(&detail, "基础信息/Text", skill ? skill->GetBaseDataInfo() : "");
    NS_UF::SetTextAt(&detail, "描述", skill ? SkillDescription(*skill) : "");
}

}  // namespace NsHeroes
