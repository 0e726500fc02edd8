#pragma once
// A long information text (the rank details, the help texts) over the current
// screen, in a taller box, until the player taps it.
#include <string>

#include "frame/base_ui_panel.h"

namespace NS_UF {

class RankPromptPanel : public BaseUIPanel {
public:
    static inline const std::string path = "Prefabs/Panel/提示Panel";

    explicit RankPromptPanel(std::string info) : BaseUIPanel(NS_UF::UIType(path, true)), notifyInfo(std::move(info)) {}
    void OnEnter() override;

    std::string notifyInfo;
};

}  // namespace NS_UF
