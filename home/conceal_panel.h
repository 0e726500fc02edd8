#pragma once
// The privacy notice; its text is part of the view.
#include <string>

#include "frame/base_ui_panel.h"

namespace NS_Main {

class ConcealPanel : public NS_UF::BaseUIPanel {
  public:
    static inline const std::string path = "Prefabs/Panel/隐私Panel";

    ConcealPanel() : BaseUIPanel(NS_UF::UIType(path)) {}
    void OnEnter() override;
};

}  // namespace NS_Main
