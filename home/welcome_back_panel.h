#pragma once
// The welcome-back dialog over the home screen after the player has been away:
// how long, and what the two idle pools hold now, by the pools' own yield rule
// (nothing is harvested or saved here). Its button opens the pools.
#include <cstdint>
#include <string>

#include "frame/base_ui_panel.h"

namespace NS_Main {

class WelcomeBackPanel : public NS_UF::BaseUIPanel {
  public:
    static inline const std::string path = "Prefabs/Panel/欢迎回来Panel";

    explicit WelcomeBackPanel(int64_t awaySeconds) : BaseUIPanel(NS_UF::UIType(path, true)), AwaySeconds(awaySeconds) {}
    void OnEnter() override;

    void CloseClick();
    void HookPlaceClick();

    // Worth showing: at least one pool has been started.
    static bool AnyPoolStarted();
    // "2小时5分钟", "15分钟": how long the player was away.
    static std::string AwayText(int64_t seconds);

    int64_t AwaySeconds;
};

}  // namespace NS_Main
