// Headless start-up to the first frame of the first panel: parse the
// configuration, load the save, build the scene, open the start panel.
// Resident memory is read once that first frame is drawn.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/register_game.h"
#include "app/settings.h"
#include "config/read_config.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "frame/manager.h"
#include "state/save_read_store_data.h"

namespace {

namespace fs = std::filesystem;

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

void StartOnce(const fs::path& dataDir, bool draw) {
    NS_UF::Manager::Reset();
    NsBasic::ReadConfig::Reset();
    engine::EngineConfig config;
    config.headless = true;
    config.resources = TORNQ_RESOURCES_DIR;
    config.dataDir = dataDir;
    engine::Engine eng(config);
    app::RegisterGame(eng.resources().registry());
    app::Settings settings;
    settings.timeServer = "off";  // the start measured without a network request
    app::ApplySettings(settings);
    NsBasic::ReadConfig::TextProvider = [&eng] { return *eng.resources().text("config"); };
    SaveReadStoreData::SetDataFolder(dataDir.string());
    eng.resources().loadScene("Scenes/Main", eng.scene());
    eng.frame(eng.config().fixedDt);
    if (draw) {  // headless draws only on demand: the first picture as a window would show it
        auto renderer = engine::Renderer::headless(540, 960, eng.fonts());
        renderer->render(eng.scene());
    }
    benchmark::DoNotOptimize(NS_UF::Manager::Instance().PanelManager->GetCurPanel());
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    const fs::path dataDir = fs::temp_directory_path() / ("tornq-bench-startup-" + std::to_string(::getpid()));
    fs::create_directories(dataDir);
    const bool draw = state.range(0) != 0;
    StartOnce(dataDir, draw);  // the first start creates the save; the measured ones load it
    const double rssAfterFirst = ResidentMegabytes();
    for (auto _ : state) StartOnce(dataDir, draw);
    state.counters["rss_MB_after_first_start"] = rssAfterFirst;
    NS_UF::Manager::Reset();
    NsBasic::ReadConfig::Reset();
    fs::remove_all(dataDir);
}
// Arg 0: up to the first frame; 1: and its picture drawn at 540 x 960.
BENCHMARK(BM_StartupToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
