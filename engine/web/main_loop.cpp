#include "engine/web/main_loop.h"

#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/message_box.h"
#include "engine/web/data_folder.h"

namespace engine {
namespace {

std::unique_ptr<Engine>& running() {
    static std::unique_ptr<Engine> engine;
    return engine;
}

void browserFrame(void* arg) {
    Engine& engine = *static_cast<Engine*>(arg);
    try {
        if (engine.platform().quitRequested()) {
            emscripten_cancel_main_loop();
            running().reset();
            return;
        }
        engine.step();
        // A save completes inside a frame: its files go to IndexedDB right after.
        persistDataFolderIfChanged(engine.platform().dataDir());
    } catch (const std::exception& e) {
        // Nothing above this frame can catch it in a browser: stop cleanly and say why.
        emscripten_cancel_main_loop();
        logWarning(std::string("the game stopped: ") + e.what());
        showErrorDialog("tornq", std::string("游戏出错，需要关闭：\n\n") + e.what());
    }
}

}  // namespace

void runBrowserMainLoop(std::unique_ptr<Engine> engine) {
    running() = std::move(engine);
    // 0 frames a second: the browser's own animation frames, in step with the
    // display. No simulated endless loop: main() returns and the page goes on.
    emscripten_set_main_loop_arg(browserFrame, running().get(), 0, 0);
}

}  // namespace engine
