/*
 * Fills a hero's detail overlay from CardData, mostly by handing nodes of the prefab to the shared
 * hero view helpers. OnEnter first creates the equipment views, then shows the hero's parts and
 * finally the mercenary group's bonuses. The shared pointer keeps the hero's data alive while the
 * panel is open, and the shown values are read when the show methods run.
 */
#include "battle/battle_role_info_panel.h"

#include "config/card_data_gather.h"
#include "config/equip_gather.h"
#include "config/mercenary_data_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/hero_views.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"

namespace NsBattle {
using NS_UF::SetTextAt;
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
    // Must come before ShowMiddleInfo, which reaches ShowEquipInfo through BackShowAttribute and
    // fills the views stored here; in the other order EquipObjects would still be empty.
    GetEquipParentTransform();
    ShowMiddleInfo();
    ShowAllEffect();
}

void BattleRoleInfoPanel::GetEquipParentTransform() {
    EquipObjects = NS_UF::AddWornEquipViews(GetObjectTransform(Under("装备区")));
}

void BattleRoleInfoPanel::ShowMiddleInfo() {
    ShowBaseInfo();
    ShowOccipInfo();
    ShowLevelInfo();
    BackShowAttribute();
    ShowSkills();
}

void BattleRoleInfoPanel::ShowBaseInfo() { NS_UF::ShowHeroCard(Card(), *CardData); }

void BattleRoleInfoPanel::ShowOccipInfo() { NS_UF::ShowHeroJob(Card(), *CardData); }

void BattleRoleInfoPanel::ShowLevelInfo() { NS_UF::ShowHeroLevel(Card(), *CardData); }

// Groups the parts that depend on attributes and worn equipment, so they can be shown anew without
// redrawing the card, job, level or skills.
void BattleRoleInfoPanel::BackShowAttribute() {
    ShowAttributeInfo();
    ShowSpecAttributeInfo();
    ShowEquipInfo();
}

void BattleRoleInfoPanel::ShowAttributeInfo() {
    const NsBasic::CardData& c = *CardData;
    // The hero's blood is worked out with the mercenary group's blood bonus, which the card does
    // not hold, so it is passed in. The record must have a CurMercenaryData, as it is read without
    // a null check here and in ShowAllEffect.
    const float mercenaryBlood = NS_UF::Manager::Instance().StoreData->CurMercenaryData->blood;
    SetTextAt(PanelObject, Under("属性区/力量/Text"), Format("力量：{0}", FormatF0(c.GetPower())));
    SetTextAt(PanelObject, Under("属性区/智力/Text"), Format("智力：{0}", FormatF0(c.GetWisdom())));
    SetTextAt(PanelObject, Under("属性区/血量/Text"), Format("血量：{0}", FormatF0(c.GetBoold(mercenaryBlood))));
    SetTextAt(PanelObject, Under("属性区/攻击/Text"), Format("攻击：{0}", FormatF0(c.GetAttack())));
    SetTextAt(PanelObject, Under("属性区/防御/Text"), Format("防御：{0}", FormatF0(c.GetDefense())));
    // Attack speed keeps one decimal, unlike the whole numbers above, because rounding would hide
    // small differences: 1.4 and 0.8 would both read 1.
    SetTextAt(PanelObject, Under("属性区/攻速/Text"), Format("攻速：{0}", FormatFixed1(c.GetSeed())));
}

void BattleRoleInfoPanel::ShowSpecAttributeInfo() { NS_UF::ShowHeroSpecAttributes(Card(), *CardData); }

void BattleRoleInfoPanel::ShowEquipInfo() { NS_UF::ShowWornEquips(EquipObjects, *CardData); }

void BattleRoleInfoPanel::ShowSkills() { NS_UF::ShowHeroSkills(GetObjectTransform(Under("技能区")), *CardData); }

// Looked up afresh on each call, not cached, so it may be used at any point once the panel's nodes
// exist.
engine::Node* BattleRoleInfoPanel::Card() const { return GetObjectTransform("Middle/总面板"); }

void BattleRoleInfoPanel::ShowAllEffect() {
    // The leading :: picks the type from the global namespace; the StoreData member read on the
    // same line has the same name.
    const ::CurMercenaryData& group = *NS_UF::Manager::Instance().StoreData->CurMercenaryData;
    SetTextAt(PanelObject, "Middle/佣兵团/level", Format("当前等级：{0}", group.level));
    SetTextAt(PanelObject, "Middle/佣兵团/收益", group.GetEffectString());
}

}  // namespace NsBattle
