/*
 * Default steps for a panel that is covered, uncovered or closed, and the class name that goes
 * into the missing-path notes. OnPause and OnResume undo each other when both get the same
 * isSuspend. After OnExit the view pointer is null, so later calls of either return at once.
 */
#include "frame/base_ui_panel.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/ui/canvas_group.h"
#include "frame/ui_manager.h"

namespace NS_UF {

void BaseUIPanel::OnPause(bool isSuspend) {
    if (!PanelObject) return;
    if (isSuspend) {
        if (auto* group = PanelObject->getComponent<engine::CanvasGroup>()) group->setInteractable(false);
    } else {
        PanelObject->setActive(false);
    }
}

void BaseUIPanel::OnResume(bool isSuspend) {
    if (!PanelObject) return;
    if (isSuspend) {
        if (auto* group = PanelObject->getComponent<engine::CanvasGroup>()) group->setInteractable(true);
    } else {
        PanelObject->setActive(true);
    }
}

void BaseUIPanel::OnExit() {
    if (UIManager) UIManager->DestoryUI(UIType);
    PanelObject = nullptr;
}

std::string BaseUIPanel::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // A failed demangling falls back to the raw name. In "NS_UF::MainPanel" the last "::" is at 5,
    // so substr(7) leaves "MainPanel".
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace NS_UF
