#pragma once
// A confirm dialog. The action runs after the dialog is gone, so it may push a
// prompt of its own over the screen that asked.
#include <functional>
#include <string>

#include "frame/base_ui_panel.h"

namespace NS_Main {

class SurePanel : public NS_UF::BaseUIPanel {
public:
    static inline const std::string path = "Prefabs/Panel/再次确定Panel";

    SurePanel(std::string info, std::function<void()> action)
        : BaseUIPanel(NS_UF::UIType(path)), notifyInfo(std::move(info)), sureAction(std::move(action)) {}
    void OnEnter() override;
    void CloseClick();
    void SureClick();

    std::string notifyInfo;
    std::function<void()> sureAction;
};

}  // namespace NS_Main
