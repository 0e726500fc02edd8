/*
 * Binds the notice's continue button to pop the top panel off the panel stack.
 */
#include "home/conceal_panel.h"

#include "engine/ui/button.h"
#include "frame/manager.h"

namespace NS_Main {

void ConcealPanel::OnEnter() {
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/继续"))
        b->onClick.add([] { NS_UF::Manager::Instance().PanelManager->Pop(); });
}

}  // namespace NS_Main
