/*
 * Connects the game's subsystems to the app through the component registry and static fields.
 * RegisterGame has to run before a scene or template that names these components is loaded, and
 * ApplySettings copies the settings into the fields where the subsystems read them.
 */
#include "app/register_game.h"

#include "app/settings.h"
#include "battle/battle_settings.h"
#include "battle/register_components.h"
#include "engine/scene/component_registry.h"
#include "frame/manager.h"
#include "frame/register_components.h"
#include "heroes/register_hero_components.h"
#include "home/start_panel.h"
#include "services/guan_gao.h"
#include "state/net/time_date_today.h"

namespace app {

void RegisterGame(engine::ComponentRegistry& registry) {
    NS_UF::RegisterFrameComponents(registry);
    NsHeroes::RegisterHeroComponents(registry);
    NsBattle::RegisterBattleComponents(registry);
    registry.add<TimeDateToday>("TimeDateToday");
    NS_UF::Manager::StartPanelFactory = [] { return std::make_shared<NS_Main::StartPanel>(); };
}

void ApplySettings(const Settings& settings, const std::string& notice) {
    NS_Main::StartPanel::ChatGroupLink = settings.chatGroupLink;
    NS_Main::StartPanel::SettingsNotice = notice;
    // A server switched off is passed on as an empty address.
    TimeDateToday::ServerAddress = settings.timeServerOff() ? std::string() : settings.timeServer;
    NsHome::GuanGao::AdPlacementId = settings.adPlacementId;
    NsBattle::BattleSettings::Speed = NsBattle::BattleSettings::ValidSpeed(settings.battleSpeed);
    NsBattle::BattleSettings::AutoContinue = settings.autoContinue;
    // Clears any earlier saver, so RunGame sets its own after this call.
    NsBattle::BattleSettings::Persist = nullptr;
}

}  // namespace app
