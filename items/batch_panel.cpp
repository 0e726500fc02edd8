/*
 * Ends the batch-sell dialog: closing saves and pops, while confirming pops and then runs the sale
 * callback.
 */
#include "items/batch_panel.h"

#include "frame/manager.h"

namespace NsItems {

void BatchPanel::CloseClick() {
    NS_UF::Manager& m = NS_UF::Manager::Instance();
    m.Save();
    m.AudioHandler->ClickAudioSource();
    m.PanelManager->Pop();
}

void BatchPanel::SureClick() {
    NS_UF::Manager& m = NS_UF::Manager::Instance();
    m.AudioHandler->ClickAudioSource();
    // Copied first, since the pop may destroy this panel and action_ with it.
    std::function<void()> action = action_;
    m.PanelManager->Pop();
    if (action) action();
}

SaveBoolArray& BatchPanel::Choices() const { return NS_UF::Manager::Instance().StoreData->BatchSellBools; }

}  // namespace NsItems
