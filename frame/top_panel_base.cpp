/*
 * Fills the top bar from the Manager's record and tables, and handles the clicks on the rank and
 * back buttons. The bar does not follow the record by itself: after a change the panel calls
 * TopShowText, or the update method for the one figure. All of it needs the Manager started.
 */
#include "frame/top_panel_base.h"

#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/manager.h"
#include "frame/rank_prompt_panel.h"

namespace NS_UF {

void TopPanelBase::SetText(const char* path, const std::string& text) {
    if (auto* t = GetUIComponent<engine::Text>(path)) t->setText(text);
}

void TopPanelBase::TopShow() {
    // Each call adds one more handler, so a second TopShow on the same view would open the rank
    // text twice per click; TopShowText is the part to repeat.
    if (auto* b = GetUIComponent<engine::Button>("Top/地位")) b->onClick.add([this] { TopButtonClick(); });
    TopShowText();
}

void TopPanelBase::TopShowText() {
    Manager& m = Manager::Instance();
    SetText("Top/地位/Text", m.ReadConfig->RankDataGather().GetRandName(m.StoreData->RankId));
    SetText("Top/声望/Text", NsBasic::FormatF0(m.StoreData->RenownNum));
    SetText("Top/徽章/Text", NsBasic::FormatF0(m.StoreData->BadgeNum));
    UpdateGoldCoinText();
}

void TopPanelBase::UpdateGoldCoinText() {
    SetText("Top/金币/Text", NsBasic::FormatF0(Manager::Instance().StoreData->GoldCoinNum));
}

void TopPanelBase::UpdateHzText() { SetText("Top/徽章/Text", NsBasic::FormatF0(Manager::Instance().StoreData->BadgeNum)); }

void TopPanelBase::CloseBind() {
    if (auto* b = GetUIComponent<engine::Button>("Down/返回")) b->onClick.add([this] { CloseClick(); });
}

void TopPanelBase::CloseClick() {
    Manager& m = Manager::Instance();
    m.Save();
    m.AudioHandler->ClickAudioSource();
    m.PanelManager->Pop();
}

void TopPanelBase::TopButtonClick() {
    Manager& m = Manager::Instance();
    const auto& ranks = m.ReadConfig->RankDataGather();
    const int id = m.StoreData->RankId;
    const int next = NsBasic::RankDataGather::GetNextLevelId(id);
    std::string text = "当前：" + ranks.GetRandName(id) + "\n" + ranks.GetEffectInfo(id);
    // The second paragraph appears only for a next id above 0; otherwise the text ends with the
    // current rank's effect.
    if (next > 0) text += "\n\n下一级：" + ranks.GetRandName(next) + "\n" + ranks.GetEffectInfo(next);
    m.AudioHandler->ClickAudioSource();
    m.PanelManager->Push(std::make_shared<RankPromptPanel>(text));
}

}  // namespace NS_UF
