/*
 * Wires the buttons of the smithy screen and opens the panel behind each. OnEnter binds the close
 * button, draws the top bar and hands over to MiddleShow, which ties node paths to click methods.
 * Those methods play a sound and push a new panel onto the shared panel stack, so this one stays
 * below and is resumed later. Only the reroll pool has a condition to pass first.
 */
#include "items/smithy_panel.h"

#include "config/base_data.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/rank_prompt_panel.h"
#include "heroes/equip_choice_panel.h"
#include "items/succinct_panel.h"

namespace NsItems {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

const char* const kTips =
    "洗练池仅支持对星级为7级，品质在完美以上的装备进行洗练。洗练时，前3条主属性，无法修改属性类型，后面2~"
    "3条次属性会随机"
    "生成，特殊词条无法洗练(究极特有)。洗炼的次属性词条除“减伤受伤”词条外可以任意叠加，<color=red>"
    "装备叠加的减伤效果最高为50%"
    "</color>(不包含佣兵团的减伤)，超出部分将无法生效。洗练时锁定词条越多，费用也越高。";

}  // namespace

void SmithyPanel::OnEnter() {
    CloseBind();
    TopShow();
    MiddleShow();
}

void SmithyPanel::OnResume(bool isSuspend) {
    // The reroll pool opened from here spends gold, so the top texts are written again on return.
    TopShowText();
    TopPanelBase::OnResume(isSuspend);
}

void SmithyPanel::MiddleShow() {
    const std::pair<const char*, void (SmithyPanel::*)()> buttons[] = {
        {"Middle/洗练/洗练池", &SmithyPanel::SuccinctClick},
        {"Middle/强化/强化台", &SmithyPanel::QianghuaClick},
        {"Middle/相关说明", &SmithyPanel::TipsClick},
    };
    for (const auto& button : buttons) {
        auto handler = button.second;  // a plain copy: clang 14 cannot capture a structured binding
        // A path without a Button is skipped, and the other buttons still work.
        if (auto* b = GetUIComponent<engine::Button>(button.first))
            b->onClick.add([this, handler] { (this->*handler)(); });
    }
}

void SmithyPanel::SuccinctClick() {
    // An id equal to MaxMapNum opens the pool; one below it gets the prompt.
    if (M().StoreData->ChallengeMapId < NsBasic::BaseData::MaxMapNum) {
        M().AudioHandler->PromptClickAudioSource();
        M().PanelManager->Push(std::make_shared<NS_Main::PromptPanel>("通关万界之门后开启"));
        return;
    }
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<SuccinctPanel>());
}

void SmithyPanel::QianghuaClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsHeroes::EquipChoicePanel>());
}

void SmithyPanel::TipsClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NS_UF::RankPromptPanel>(kTips));
}

}  // namespace NsItems
