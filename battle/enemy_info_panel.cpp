/*
 * Shows one enemy's numbers in an overlay, filled a single time from the shared EnemyData when the
 * panel is entered. Because it holds that data itself, the view stays valid after the enemy has
 * fallen or its place has been filled anew.
 */
#include "battle/enemy_info_panel.h"

#include "config/card_data_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"

namespace NsBattle {
using NS_UF::SetSpriteAt;
using NS_UF::SetTextAt;
using NS_UF::TintAt;

using NsBasic::Format;

void EnemyInfoPanel::OnEnter() {
    if (auto* close = GetUIComponent<engine::Button>("Middle"))
        close->onClick.add([] { NS_UF::Manager::Instance().PanelManager->Pop(); });
    ShowMiddleInfo();
}

void EnemyInfoPanel::ShowMiddleInfo() {
    const NsBattle::EnemyData& e = *EnemyData;
    const auto& grades = NS_UF::Manager::Instance().ReadConfig->MapDataGather();
    SetTextAt(PanelObject, "Middle/总面板/name", e.name);
    // The grade's shown name comes from the map tables, looked up by the grade number.
    SetTextAt(PanelObject, "Middle/总面板/品级", grades.GetEnemyGradeRatioById(e.grade).grade);
    TintAt(PanelObject, "Middle/总面板/敌人icon", NsBasic::CardDataGather::GetColorByString(e.color));
    SetSpriteAt(PanelObject, "Middle/总面板/敌人icon/icon", e.icon);
    SetTextAt(PanelObject, "Middle/总面板/等级", std::to_string(e.level));
    SetTextAt(PanelObject, "Middle/总面板/属性区/携带金币/Text", Format("金币：{0}", NsBasic::FormatFixed1(e.exp)));
    // This is the blood the enemy started with; a wounded enemy's current blood is kept in Enemy
    // and does not appear here.
    SetTextAt(PanelObject, "Middle/总面板/属性区/血量/Text", Format("血量：{0}", NsBasic::FormatF0(e.blood)));
    SetTextAt(PanelObject, "Middle/总面板/属性区/攻击/Text", Format("攻击：{0}", NsBasic::FormatFixed1(e.attack)));
    SetTextAt(PanelObject, "Middle/总面板/属性区/防御/Text", Format("防御：{0}", NsBasic::FormatFixed1(e.defense)));
    // The value is the interval between shots in seconds, so a smaller number means a faster
    // enemy.
    SetTextAt(PanelObject, "Middle/总面板/属性区/攻速/Text", Format("攻速：{0}", NsBasic::FormatFixed1(e.seed)));
}

}  // namespace NsBattle
