/*
 * Opens the skill library or the black market from two buttons, each playing the click sound and
 * pushing a new panel.
 */
#include "items/sell_panel.h"

#include "heroes/book_panel.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "items/market_panel.h"

namespace NsItems {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

}  // namespace

void SellPanel::OnEnter() {
    CloseBind();
    TopShow();
    if (auto* b = GetUIComponent<engine::Button>("Middle/藏书阁")) b->onClick.add([this] { BookClick(); });
    if (auto* b = GetUIComponent<engine::Button>("Middle/黑市")) b->onClick.add([this] { MarketClick(); });
}

void SellPanel::OnResume(bool isSuspend) {
    // The top texts are written again on return, because a panel pushed from here can have changed
    // what the player owns in the meantime.
    TopShowText();
    TopPanelBase::OnResume(isSuspend);
}

void SellPanel::BookClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsHeroes::BookPanel>());
}

void SellPanel::MarketClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<MarketPanel>());
}

}  // namespace NsItems
