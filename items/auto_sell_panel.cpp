/*
 * Ends the auto-sell dialog: confirming saves before the pop, closing pops without a save, and
 * Choices hands out the store's own AutoSellBools array by reference.
 */
#include "items/auto_sell_panel.h"

#include "frame/manager.h"

namespace NsItems {

void AutoSellPanel::CloseClick() {
    NS_UF::Manager& m = NS_UF::Manager::Instance();
    m.AudioHandler->ClickAudioSource();
    m.PanelManager->Pop();
}

void AutoSellPanel::SureClick() {
    NS_UF::Manager& m = NS_UF::Manager::Instance();
    m.Save();
    m.AudioHandler->ClickAudioSource();
    m.PanelManager->Pop();
}

SaveBoolArray& AutoSellPanel::Choices() const { return NS_UF::Manager::Instance().StoreData->AutoSellBools; }

}  // namespace NsItems
