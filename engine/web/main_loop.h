#pragma once
// The browser's frame loop: the page calls the engine once per animation frame
// through emscripten_set_main_loop instead of a loop that never returns.
#include <memory>

namespace engine {
class Engine;

// Keeps the engine and returns at once; the page runs its frames from then on.
void runBrowserMainLoop(std::unique_ptr<Engine> engine);

}  // namespace engine
