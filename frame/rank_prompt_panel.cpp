/*
 * Shows its text in the same template as PromptPanel, but sets the box height to 800 and keeps its
 * width; a tap pops the panel.
 */
#include "frame/rank_prompt_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/manager.h"

namespace NS_UF {

void RankPromptPanel::OnEnter() {
    if (engine::Node* box = GetObjectTransform("ObjectImage")) box->setRectSize({box->rectSize().x, 800});
    if (auto* b = GetUIComponent<engine::Button>()) b->onClick.add([] { Manager::Instance().PanelManager->Pop(); });
    if (auto* t = GetUIComponent<engine::Text>("ObjectImage/提示信息")) t->setText(notifyInfo);
}

}  // namespace NS_UF
