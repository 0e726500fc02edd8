#include "frame/prompt_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/manager.h"

namespace NS_Main {

void PromptPanel::OnEnter() {
    if (auto* b = GetUIComponent<engine::Button>())
        b->onClick.add([] { NS_UF::Manager::Instance().PanelManager->Pop(); });
    if (auto* t = GetUIComponent<engine::Text>("ObjectImage/提示信息")) t->setText(notifyInfo);
}

void Refuse(const std::string& message) {
    NS_UF::Manager& m = NS_UF::Manager::Instance();
    m.AudioHandler->PromptClickAudioSource();
    m.PanelManager->Push(std::make_shared<PromptPanel>(message));
}

}  // namespace NS_Main
