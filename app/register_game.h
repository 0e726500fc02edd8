#pragma once
// What the app hands to the game's subsystems at start-up: their component
// types for templates and the scene, and the settings they read.
namespace engine {
class ComponentRegistry;
}

namespace app {

struct Settings;

void RegisterGame(engine::ComponentRegistry& registry);
void ApplySettings(const Settings& settings);

}  // namespace app
