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

void StartOnce(const fs::path& dataDir) {
    NS_UF::Manager::Reset();
    NsBasic::ReadConfig::Reset();
    engine::EngineConfig config;
    config.headless = true;
    config.resources = TORNQ_RESOURCES_DIR;
    config.dataDir = dataDir;
    engine::Engine eng(config);
    app::RegisterGame(eng.resources().registry());
    app::ApplySettings(app::Settings{});
    NsBasic::ReadConfig::TextProvider = [&eng] { return *eng.resources().text("config"); };
    SaveReadStoreData::SetDataFolder(dataDir.string());
    eng.resources().loadScene("Scenes/Main", eng.scene());
    eng.frame(eng.config().fixedDt);
    eng.renderer();  // headless draws only on demand; the first picture is part of the first frame
    eng.screenshot(dataDir / "first-frame.png");
    benchmark::DoNotOptimize(NS_UF::Manager::Instance().PanelManager->GetCurPanel());
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    const fs::path dataDir = fs::temp_directory_path() / ("tornq-bench-startup-" + std::to_string(::getpid()));
    fs::create_directories(dataDir);
    StartOnce(dataDir);  // the first start creates the save; the measured ones load it
    const double rssAfterFirst = ResidentMegabytes();
    for (auto _ : state) StartOnce(dataDir);
    state.counters["rss_MB_after_first_start"] = rssAfterFirst;
    NS_UF::Manager::Reset();
    NsBasic::ReadConfig::Reset();
    fs::remove_all(dataDir);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
