/*
 * Keeps a fixed order of panel callbacks: the panel below is paused before the new view is made,
 * and OnEnter runs once the panel has its view.
 */
#include "frame/panel_manager.h"

namespace NS_UF {

void PanelManager::Push(std::shared_ptr<BaseUIPanel> nextPanel) {
    if (!stackPanel.empty()) stackPanel.back()->OnPause(nextPanel->UIType.IsSuspend);
    stackPanel.push_back(nextPanel);
    engine::Node* view = uIManager.GetSingleUI(nextPanel->UIType);
    nextPanel->SetPanelObject(view, &uIManager);
    nextPanel->OnEnter();
}

void PanelManager::Pop() {
    if (stackPanel.empty()) return;
    std::shared_ptr<BaseUIPanel> top = stackPanel.back();
    // Off the stack before OnExit, so GetCurPanel already gives the panel below.
    stackPanel.pop_back();
    popped_.push_back(top);
    const bool isSuspend = top->UIType.IsSuspend;
    top->OnExit();
    if (!stackPanel.empty()) stackPanel.back()->OnResume(isSuspend);
}

}  // namespace NS_UF
