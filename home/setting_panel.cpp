#include "home/setting_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "frame/manager.h"
#include "services/exchange_info.h"

namespace NS_Main {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

}  // namespace

void SettingPanel::OnEnter() {
    StoreData& s = *M().StoreData;
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/关闭")) b->onClick.add([this] { CloseClick(); });
    // Each control shows the saved value before its handler is bound, so filling it triggers nothing.
    if (auto* slider = GetUIComponent<engine::Slider>("ObjectImage/音量条")) {
        slider->setValueWithoutNotify(s.AudioSoundNum);
        slider->onValueChanged.add([this](float v) { AudioSliderListener(v); });
    }
    auto toggle = [this](const char* at, bool value, void (SettingPanel::*handler)(bool)) {
        if (auto* t = GetUIComponent<engine::Toggle>(at)) {
            t->setIsOnWithoutNotify(value);
            t->onValueChanged.add([this, handler](bool on) { (this->*handler)(on); });
        }
    };
    toggle("ObjectImage/声音/勾选", s.IsAudioVoice, &SettingPanel::VoiceToggleListener);
    toggle("ObjectImage/音效/勾选", s.IsAudioSound, &SettingPanel::SoundToggleListener);
    toggle("ObjectImage/常亮/勾选", s.IsNeverSleep, &SettingPanel::NeverSleepToggleListener);
    ExchangeInputField = GetUIComponent<engine::InputField>("ObjectImage/兑换码/输入框");
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/兑换码/确定")) b->onClick.add([this] { Exchange(); });
}

void SettingPanel::AudioSliderListener(float value) {
    if (!(value >= 0 && value <= 1)) return;
    M().StoreData->AudioSoundNum = value;
    M().AudioHandler->SetAudioSource();
}

// The click comes before the switch changes: switching effects off still
// clicks, switching them on is silent.
void SettingPanel::VoiceToggleListener(bool on) {
    M().AudioHandler->ClickAudioSource();
    M().StoreData->IsAudioVoice = on;
    M().AudioHandler->SetAudioSource();
}

void SettingPanel::SoundToggleListener(bool on) {
    M().AudioHandler->ClickAudioSource();
    M().StoreData->IsAudioSound = on;
    M().AudioHandler->SetAudioSource();
}

// Stored at once; the home panel applies it when it is next entered.
void SettingPanel::NeverSleepToggleListener(bool on) { M().StoreData->IsNeverSleep = on; }

void SettingPanel::CloseClick() {
    M().AudioHandler->ClickAudioSource();
    M().Save();
    M().PanelManager->Pop();
}

void SettingPanel::Exchange() {
    if (!ExchangeInputField || ExchangeInputField->text().empty()) return;
    const std::string code = ExchangeInputField->text();  // the field is not cleared
    NsHome::ExchangeInfo::Instance().HandlerChange(code);
}

}  // namespace NS_Main
