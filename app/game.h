#pragma once
// Starts the game from the command line: settings, the engine, the scene, and
// then the window loop, a headless loop or an automation script.
#include "app/options.h"

namespace app {

// The process exit status: 0 done, 1 a script check failed, 2 a malformed
// script, 3 a fault of the configuration, the scene or the platform at start-up.
int RunGame(const Options& options);

}  // namespace app
