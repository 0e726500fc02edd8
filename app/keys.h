#pragma once
// The keys a desktop player expects: Esc does what the top panel's back or
// close control does (the start screen's asks to quit), Enter confirms the top
// dialog, F11 switches between the window and fullscreen.
namespace engine {
class Engine;
enum class Key;
}  // namespace engine

namespace app {

// Listens to the keys that no input field took.
void InstallKeys(engine::Engine& engine);
// One key as the player presses it; true when it did something.
bool HandleKey(engine::Engine& engine, engine::Key key);

}  // namespace app
