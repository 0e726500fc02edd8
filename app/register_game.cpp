#include "app/register_game.h"

#include "app/script_runner.h"
#include "app/settings.h"
#include "battle/map_panel.h"
#include "battle/register_components.h"
#include "frame/manager.h"
#include "frame/register_components.h"
#include "home/start_panel.h"

namespace app {

void RegisterGame(engine::ComponentRegistry& registry) {
    NS_UF::RegisterFrameComponents(registry);
    NsBattle::RegisterBattleComponents(registry);
    NS_UF::Manager::StartPanelFactory = [] { return std::make_shared<NS_Main::StartPanel>(); };
    ScriptRunner::OpenablePanels()["MapPanel"] = [] { return std::make_shared<NsBattle::MapPanel>(); };
}

void ApplySettings(const Settings& settings) {
    NS_Main::StartPanel::ChatGroupLink = settings.chatGroupLink;
}

}  // namespace app
