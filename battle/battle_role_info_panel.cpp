#include "battle/battle_role_info_panel.h"

#include "config/card_data_gather.h"
#include "config/equip_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"

namespace NsBattle {
using NS_UF::ChildAt;
using NS_UF::SetSpriteAt;
using NS_UF::SetTextAt;
using NS_UF::ShowStars;
using NS_UF::TintAt;
namespace {

using NsBasic::Format;
using NsBasic::FormatF0;
using NsBasic::FormatFixed1;

constexpr const char* kPanel = "Middle/总面板/";

std::string Under(std::string_view rest) { return std::string(kPanel) + std::string(rest); }

}  // namespace

void BattleRoleInfoPanel::OnEnter() {
    if (auto* close = GetUIComponent<engine::Button>("Middle"))
        close->onClick.add([] { NS_UF::Manager::Instance().PanelManager->Pop(); });
    GetEquipParentTransform();
    ShowMiddleInfo();
    ShowAllEffect();
}

void BattleRoleInfoPanel::GetEquipParentTransform() {
    engine::Node* places = GetObjectTransform(Under("装备区"));
    if (!places) return;
    auto item = NS_UF::Manager::Instance().ResourceDict->GetResTemplate(equipItemPath);
    if (!item) return;
    for (size_t i = 0; i < places->childCount(); ++i) {
        engine::Node& entry = places->child(i)->addChild(engine::Engine::current()->resources().instantiate(*item));
        entry.setActive(false);
        EquipObjects.push_back(&entry);
    }
}

void BattleRoleInfoPanel::ShowMiddleInfo() {
    ShowBaseInfo();
    ShowOccipInfo();
    ShowLevelInfo();
    BackShowAttribute();
    ShowSkills();
}

void BattleRoleInfoPanel::ShowBaseInfo() {
    const NsBasic::BaseCardData& card = *CardData->BaseCardData;
    SetTextAt(PanelObject, Under("name"), card.name);
    SetTextAt(PanelObject, Under("品级"), card.gradeName);
    TintAt(PanelObject, Under("角色icon"), NsBasic::CardDataGather::GetColorByString(card.color));
    SetSpriteAt(PanelObject, Under("角色icon/icon"), card.cardIcon);
}

void BattleRoleInfoPanel::ShowOccipInfo() {
    SetTextAt(PanelObject, Under("职业"),
              NS_UF::Manager::Instance().ReadConfig->OccupationGather().GetOccupationNameById(CardData->OccupationId));
}

void BattleRoleInfoPanel::ShowLevelInfo() { SetTextAt(PanelObject, Under("等级"), std::to_string(CardData->level)); }

void BattleRoleInfoPanel::BackShowAttribute() {
    ShowAttributeInfo();
    ShowSpecAttributeInfo();
    ShowEquipInfo();
}

void BattleRoleInfoPanel::ShowAttributeInfo() {
    const NsBasic::CardData& c = *CardData;
    const float mercenaryBlood = NS_UF::Manager::Instance().StoreData->CurMercenaryData->blood;
    SetTextAt(PanelObject, Under("属性区/力量/Text"), Format("力量：{0}", FormatF0(c.GetPower())));
    SetTextAt(PanelObject, Under("属性区/智力/Text"), Format("智力：{0}", FormatF0(c.GetWisdom())));
    SetTextAt(PanelObject, Under("属性区/血量/Text"), Format("血量：{0}", FormatF0(c.GetBoold(mercenaryBlood))));
    SetTextAt(PanelObject, Under("属性区/攻击/Text"), Format("攻击：{0}", FormatF0(c.GetAttack())));
    SetTextAt(PanelObject, Under("属性区/防御/Text"), Format("防御：{0}", FormatF0(c.GetDefense())));
    SetTextAt(PanelObject, Under("属性区/攻速/Text"), Format("攻速：{0}", FormatFixed1(c.GetSeed())));
}

void BattleRoleInfoPanel::ShowSpecAttributeInfo() {
    const NsBasic::CardData& c = *CardData;
    SetTextAt(PanelObject, Under("特殊属性区/伤害增益/Text"),
              Format("攻击增益：{0}%", FormatFixed1(c.GetHurtBatter())));
    SetTextAt(PanelObject, Under("特殊属性区/血量加成/Text"),
              Format("血量加成：{0}%", FormatFixed1(c.GetBloodBatter())));
    SetTextAt(PanelObject, Under("特殊属性区/受到治疗/Text"),
              Format("受到治疗：{0}%", FormatFixed1(c.GetBeTreatedBatter())));
    SetTextAt(PanelObject, Under("特殊属性区/治疗增益/Text"),
              Format("治疗增益：{0}%", FormatFixed1(c.GetTreatBatter())));
    SetTextAt(PanelObject, Under("特殊属性区/减少受伤/Text"),
              Format("减少受伤：{0}%", FormatFixed1(c.GetUnhurtBatter())));
    SetTextAt(PanelObject, Under("特殊属性区/能量/Text"),
              Format("能量：{0}/{1}", FormatF0(c.GetEnergyNum()), FormatFixed1(c.GetEnemryRatio())));
}

void BattleRoleInfoPanel::ShowEquipInfo() {
    if (!CardData->EquipDataList) return;
    for (size_t i = 0; i < CardData->EquipDataList->size() && i < EquipObjects.size(); ++i) {
        if ((*CardData->EquipDataList)[i])
            InitEquipItem(i);
        else
            EquipObjects[i]->setActive(false);
    }
}

void BattleRoleInfoPanel::InitEquipItem(size_t i) {
    const NsBasic::ArticleData& piece = *(*CardData->EquipDataList)[i];
    engine::Node* entry = EquipObjects[i];
    TintAt(entry, "", NsBasic::EquipGather::GetColorByGrade(piece.grade));
    if (engine::Node* icon = ChildAt(entry, 0))
        if (auto* image = icon->getComponent<engine::Image>())
            image->setSprite(NS_UF::Manager::Instance().ResourceDict->GetResSprite(piece.icon));
    if (engine::Node* n = ChildAt(entry, 1)) SetTextAt(n, "", piece.name.str());
    if (engine::Node* n = ChildAt(entry, 2)) SetTextAt(n, "", Format("Lv{0}", piece.level));
    if (engine::Node* n = ChildAt(entry, 3))
        SetTextAt(n, "", piece.num == 0 ? std::string() : Format("+{0}", piece.num));
    if (engine::Node* lock = entry->find("锁")) lock->setActive(piece.IsLock);
    entry->setActive(true);
}

void BattleRoleInfoPanel::ShowSkills() {
    engine::Node* slots = GetObjectTransform(Under("技能区"));
    if (!slots) return;
    for (size_t k = 0; k < slots->childCount(); ++k) {
        const SaveList<SkillData>& list = k == 0 ? CardData->ActiveSkillDataList : CardData->UnActiveSkillDataList;
        const size_t index = k == 0 ? 0 : k - 1;
        SkillData* skill = list && index < list->size() ? (*list)[index].get() : nullptr;
        engine::Node* entry = slots->child(k);
        ShowStars(entry->find("xin"), skill ? skill->grade : 1);
        SetSpriteAt(entry, "icon", skill ? skill->GetBaseData().icon : std::string("Arts/backgrounds/bk-bk"));
    }
}

void BattleRoleInfoPanel::ShowAllEffect() {
    const ::CurMercenaryData& group = *NS_UF::Manager::Instance().StoreData->CurMercenaryData;
    SetTextAt(PanelObject, "Middle/佣兵团/level", Format("当前等级：{0}", group.level));
    SetTextAt(PanelObject, "Middle/佣兵团/收益", group.GetEffectString());
}

}  // namespace NsBattle
