/*
 * Fills a prompt and lets a tap on its own button pop it; a button or text the view lacks is
 * skipped.
 */
#include "frame/prompt_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/manager.h"

namespace NS_Main {

void PromptPanel::OnEnter() {
    if (auto* b = GetUIComponent<engine::Button>())
        b->onClick.add([] { NS_UF::Manager::Instance().PanelManager->Pop(); });
    if (auto* t = GetUIComponent<engine::Text>("ObjectImage/提示信息")) t->setText(notifyInfo);
    // Runs last, so the caller's changes override the text set above.
    if (dress) dress(*this);
}

void ShowPrompt(const std::string& message) {
    NS_UF::Manager::Instance().PanelManager->Push(std::make_shared<PromptPanel>(message));
}

void ShowRefusal(const std::string& message) {
    NS_UF::Manager::Instance().AudioHandler->PromptClickAudioSource();
    ShowPrompt(message);
}

}  // namespace NS_Main
