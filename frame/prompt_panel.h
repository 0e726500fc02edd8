#pragma once
// A short message over the current screen that stays until the player taps it.
#include <string>

#include "frame/base_ui_panel.h"

namespace NS_Main {

class PromptPanel : public NS_UF::BaseUIPanel {
public:
    static inline const std::string path = "Prefabs/Panel/提示Panel";

    explicit PromptPanel(std::string info) : BaseUIPanel(NS_UF::UIType(path, true)), notifyInfo(std::move(info)) {}
    void OnEnter() override;

    std::string notifyInfo;
};

// A refusal: the prompt sound, then the message in a prompt.
void Refuse(const std::string& message);

}  // namespace NS_Main
