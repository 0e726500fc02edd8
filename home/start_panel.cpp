/*
 * Binds the first screen's buttons and lets the player through to the home screen once the consent
 * toggle is on. The handlers push a panel over this one or ask the platform to quit or to open a
 * link. Notices from loading and a missing consent are both told through ShowRefusal.
 */
#include "home/start_panel.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "home/conceal_panel.h"
#include "home/main_panel.h"
#include "home/setting_panel.h"

namespace NS_Main {

void StartPanel::Bind(const char* at, void (StartPanel::*handler)()) {
    if (auto* b = GetUIComponent<engine::Button>(at)) b->onClick.add([this, handler] { (this->*handler)(); });
}

void StartPanel::OnEnter() {
    Bind("游戏设置", &StartPanel::SettingClick);
    Bind("退出游戏", &StartPanel::QuitClick);
    Bind("开始游戏", &StartPanel::StartButtonClick);
    Bind("一键加群", &StartPanel::AddQClick);
    Bind("隐私相关/隐私内容获取", &StartPanel::ConcealClick);
    // Hidden until AddQClick finds that the platform could not open the link.
    if (engine::Node* q = GetObjectTransform("Q")) q->setActive(false);

    // What loading the save found, told once when the game opens.
    const std::string notice = SettingsNotice + NS_UF::Manager::Instance().LoadReport.Notice();
    // The two notices are joined into one message; with both empty nothing pops up.
    if (!notice.empty()) ShowRefusal(notice);
}

void StartPanel::SettingClick() {
    NS_UF::Manager& m = NS_UF::Manager::Instance();
    m.AudioHandler->PromptClickAudioSource();
    m.PanelManager->Push(std::make_shared<SettingPanel>());
}

void StartPanel::QuitClick() { engine::Engine::current()->platform().quit(); }

void StartPanel::StartButtonClick() {
    NS_UF::Manager& m = NS_UF::Manager::Instance();
    auto* consent = GetUIComponent<engine::Toggle>("隐私相关/隐私勾选Toggle");
    // The toggle is read at the moment of the click, so it needs no handler of its own. A view
    // without the toggle counts as no consent.
    if (consent && consent->isOn()) {
        m.AudioHandler->ClickAudioSource();
        m.PanelManager->Push(std::make_shared<MainPanel>());
        return;
    }
    ShowRefusal("<color=whilte>需仔细阅读并同意隐私协议后，才能开始游戏</color>");
}

void StartPanel::AddQClick() {
    if (!engine::Engine::current()->platform().openUrl(ChatGroupLink))
        if (engine::Node* q = GetObjectTransform("Q")) q->setActive(true);
}

void StartPanel::ConcealClick() { NS_UF::Manager::Instance().PanelManager->Push(std::make_shared<ConcealPanel>()); }

}  // namespace NS_Main
