#pragma once
// The first screen: the game opens only once the player has ticked the
// privacy consent; from here the settings, the privacy notice, the players'
// chat group and quitting.
#include <string>

#include "frame/base_ui_panel.h"

namespace NS_Main {

class StartPanel : public NS_UF::BaseUIPanel {
  public:
    static inline const std::string path = "Prefabs/Panel/StartPanel";
    // The chat-group link (setting chat_group_link).
    static inline std::string ChatGroupLink;
    // What reading settings.json found, told with the save's notice ("" for nothing).
    static inline std::string SettingsNotice;

    StartPanel() : BaseUIPanel(NS_UF::UIType(path)) {}
    void OnEnter() override;

    void StartButtonClick();
    void AddQClick();

  private:
    void Bind(const char* path, void (StartPanel::*handler)());
    void SettingClick();
    void QuitClick();
    void ConcealClick();
};

}  // namespace NS_Main
