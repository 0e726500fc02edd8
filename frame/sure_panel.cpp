#include "frame/sure_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/manager.h"

namespace NS_Main {

void SurePanel::OnEnter() {
    for (const char* path : {"ObjectImage/关闭", "ObjectImage/取消"})
        if (auto* b = GetUIComponent<engine::Button>(path)) b->onClick.add([this] { CloseClick(); });
    if (auto* t = GetUIComponent<engine::Text>("ObjectImage/提示信息")) t->setText(notifyInfo);
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/确定")) b->onClick.add([this] { SureClick(); });
}

void SurePanel::CloseClick() { NS_UF::Manager::Instance().PanelManager->Pop(); }

void SurePanel::SureClick() {
    // The panel object outlives its pop until the next frame, so the action is still ours to call.
    NS_UF::Manager::Instance().PanelManager->Pop();
    if (sureAction) sureAction();
}

}  // namespace NS_Main
