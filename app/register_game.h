#pragma once
// What the app hands to the game's subsystems at start-up: their component
// types for templates and the scene, and the settings they read.
#include <string>

namespace engine {
class ComponentRegistry;
}

namespace app {

struct Settings;

void RegisterGame(engine::ComponentRegistry& registry);
// notice: what reading the settings found, told on the start screen ("" for nothing).
void ApplySettings(const Settings& settings, const std::string& notice = "");

}  // namespace app
