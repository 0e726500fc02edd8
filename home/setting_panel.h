#pragma once
// The settings: one volume for music and effects, the music and effect
// switches, keeping the screen awake, and the gift-code field.
#include <string>

#include "frame/base_ui_panel.h"

namespace engine {
class InputField;
}

namespace NS_Main {

class SettingPanel : public NS_UF::BaseUIPanel {
  public:
    static inline const std::string path = "Prefabs/Panel/SettingsPanel";

    SettingPanel() : BaseUIPanel(NS_UF::UIType(path)) {}
    void OnEnter() override;

    void AudioSliderListener(float value);
    void VoiceToggleListener(bool on);
    void SoundToggleListener(bool on);
    void NeverSleepToggleListener(bool on);
    void CloseClick();
    void Exchange();

    engine::InputField* ExchangeInputField = nullptr;
};

}  // namespace NS_Main
