#pragma once
// The stack of open panels. Only the top panel takes input; an overlay leaves
// the panel below visible, a full-screen panel hides it.
#include <memory>
#include <vector>

#include "frame/base_ui_panel.h"
#include "frame/ui_manager.h"

namespace NS_UF {

class PanelManager {
public:
    explicit PanelManager(engine::Node* canvasObject) : uIManager(canvasObject) {}

    void Push(std::shared_ptr<BaseUIPanel> nextPanel);
    // Does nothing on an empty stack.
    void Pop();
    // The top panel; null only before the first push.
    BaseUIPanel* GetCurPanel() const { return stackPanel.empty() ? nullptr : stackPanel.back().get(); }
    size_t Count() const { return stackPanel.size(); }
    BaseUIPanel* At(size_t index) const { return stackPanel[index].get(); }

    // A popped panel may still be running the handler that popped it, so it is
    // kept until the next frame begins.
    void FreePopped() { popped_.clear(); }

private:
    std::vector<std::shared_ptr<BaseUIPanel>> stackPanel;
    std::vector<std::shared_ptr<BaseUIPanel>> popped_;
    UIManager uIManager;
};

}  // namespace NS_UF
