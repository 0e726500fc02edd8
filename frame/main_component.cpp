#include "frame/main_component.h"

#include <cstdio>
#include <exception>

#include "config/read_config.h"
#include "engine/scene/node.h"
#include "frame/manager.h"

namespace NS_UF {

void Main::awake() { SingleBase<NsBasic::ReadConfig>::Instance(); }

void Main::start() { Manager::Instance().StartUp(*node().scene()); }

void Main::update(float) {
    Manager& m = Manager::Instance();
    m.PanelManager->FreePopped();
    m.CheckSaves();
    try {
        m.Updater->Handler();
    } catch (const std::exception& e) {
        // A failing callback ends this frame's list; the game goes on.
        std::fprintf(stderr, "tornq: a per-frame callback failed: %s\n", e.what());
    }
}

}  // namespace NS_UF
