#pragma once
// A short message over the current screen that stays until the player taps it.
#include <functional>
#include <string>

#include "frame/base_ui_panel.h"

namespace NS_Main {

class PromptPanel : public NS_UF::BaseUIPanel {
public:
    static inline const std::string path = "Prefabs/Panel/提示Panel";

    explicit PromptPanel(std::string info) : BaseUIPanel(NS_UF::UIType(path, true)), notifyInfo(std::move(info)) {}
    void OnEnter() override;

    std::string notifyInfo;
    // Runs once the message is set: a caller that gives the prompt its own look
    // (the end of a battle) does it here, and the panel stays a prompt.
    std::function<void(PromptPanel&)> dress;
};

// Pushes a prompt with the message over the current screen.
void ShowPrompt(const std::string& message);
// A refused action: the prompt sound, then the prompt.
void ShowRefusal(const std::string& message);

}  // namespace NS_Main
