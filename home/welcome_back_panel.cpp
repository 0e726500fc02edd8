/*
 * Tells the player how long they were away and what the gold and material pools hold. OnEnter
 * fills the texts once, from StoreData, the place settings and the current time, so the amounts do
 * not grow while the dialog is open. Two buttons share CloseClick; the third replaces the dialog
 * with the pools' screen.
 */
#include "home/welcome_back_panel.h"

#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"
#include "items/hook_place_panel.h"
#include "items/hook_place_rules.h"
#include "state/net/time_date_today.h"

namespace NS_Main {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

std::string PoolLine(const char* pool, int level, const NsBasic::PlaceData& data, int64_t stamp, const char* unit) {
    // Level 0 is a pool not yet started: its line returns here, before the place data or the time
    // stamp is used.
    if (level <= 0) return NsBasic::Format("{0}：<color=#b89c6c>未开启</color>", pool);
    const float held = NsItems::HeldYield(data, stamp, TimeDateToday::GetTimeStampSecond());
    return NsBasic::Format("{0}：<color=#ffe39a>{1}</color>{2}", pool, NsBasic::FormatF0(held), unit);
}

}  // namespace

bool WelcomeBackPanel::AnyPoolStarted() {
    const StoreData& s = *M().StoreData;
    // One pool is enough; PoolLine shows the other as not opened.
    return s.GoldLevel > 0 || s.MaterialLevel > 0;
}

std::string WelcomeBackPanel::AwayText(int64_t seconds) {
    // 7559 seconds give h = 2 and a rest of 359, so m = 5; 900 give h = 0 and m = 15. Left-over
    // seconds are dropped.
    const int64_t h = seconds / 3600, m = seconds % 3600 / 60;
    if (h > 0) return NsBasic::Format("{0}小时{1}分钟", h, m);
    return NsBasic::Format("{0}分钟", m);
}

void WelcomeBackPanel::OnEnter() {
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/关闭")) b->onClick.add([this] { CloseClick(); });
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/知道了")) b->onClick.add([this] { CloseClick(); });
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/前往挂机池"))
        b->onClick.add([this] { HookPlaceClick(); });
    const StoreData& s = *M().StoreData;
    const NsBasic::PlaceGather& places = M().ReadConfig->PlaceGather();
    NS_UF::SetTextAt(PanelObject, "ObjectImage/离开",
                     NsBasic::Format("您离开了{0}\n挂机池一直在为您积攒收获", AwayText(AwaySeconds)));
    NS_UF::SetTextAt(
        PanelObject, "ObjectImage/金币",
        PoolLine("金币挂机池", s.GoldLevel, places.GetGoldPlaceDataByLevel(s.GoldLevel), s.GoldGetTimeStamp, "金币"));
    NS_UF::SetTextAt(PanelObject, "ObjectImage/材料",
                     PoolLine("材料挂机池", s.MaterialLevel, places.GetMaterialPlaceDataByLevel(s.MaterialLevel),
                              s.MaterialTimeStamp, "个材料"));
}

void WelcomeBackPanel::CloseClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Pop();
}

void WelcomeBackPanel::HookPlaceClick() {
    M().AudioHandler->ClickAudioSource();
    // The dialog goes first, so that closing the pools' screen leads back to the home screen; the
    // other way round, Pop would take off the screen just pushed.
    M().PanelManager->Pop();
    M().PanelManager->Push(std::make_shared<NsItems::HookPlacePanel>());
}

}  // namespace NS_Main
