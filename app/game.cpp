#include "app/game.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/register_game.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/settings.h"
#include "config/config_error.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/message_box.h"
#include "frame/manager.h"
#include "state/save_read_store_data.h"
#include "state/store_data.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr int kConfigFault = 3;

// The resources folder beside the executable, unless one is named.
fs::path ResourceFolder(const Options& o) {
    if (!o.resources.empty()) return o.resources;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::current_path() : exe.parent_path()) / "resources";
}

// "WxH" scaled by ui_scale; false when the text is no size.
bool WindowSize(const Settings& s, int& w, int& h, bool& fullscreen) {
    fullscreen = s.window == "fullscreen";
    if (fullscreen) return true;
    int x = 0, y = 0;
    char sep = 0;
    std::istringstream in(s.window);
    if (!(in >> x >> sep >> y) || sep != 'x' || x < 90 || y < 160) return false;
    w = static_cast<int>(x * s.uiScale);
    h = static_cast<int>(y * s.uiScale);
    return true;
}

// A fault that stops start-up: on the console, and in a window also in a dialog.
int StartupFault(bool headless, const std::string& message) {
    std::cerr << "tornq: " << message << std::endl;
    if (!headless) engine::showErrorDialog("tornq 无法启动", "游戏数据有误，无法启动：\n\n" + message);
    return kConfigFault;
}

}  // namespace

int RunGame(const Options& o) {
    if (o.help) {
        std::cout << HelpText();
        return 0;
    }
    if (o.version) {
        std::cout << "tornq " << TORNQ_VERSION << "\n";
        return 0;
    }
    std::optional<Script> script;
    if (!o.script.empty()) {
        try {
            script = LoadScript(o.script);
        } catch (const ScriptSyntaxError& e) {
            std::cerr << e.what() << std::endl;
            return 2;
        }
    }

    Settings settings;
    SettingsReport settingsReport;
    fs::path dataDir;
    try {
        dataDir = engine::Platform(o.headless, o.dataDir).dataDir();
        settings = LoadSettings(dataDir.string(), &settingsReport);
    } catch (const std::exception& e) {
        return StartupFault(o.headless, e.what());
    }
    if (!settingsReport.error.empty()) engine::logWarning("settings: " + settingsReport.error);
    ApplyOverrides(settings, o);

    engine::EngineConfig config;
    config.headless = o.headless;
    config.resources = ResourceFolder(o);
    config.dataDir = dataDir;
    config.font = settings.font;
    config.fixedDt = static_cast<float>(o.dt);
    if (!o.clock.empty()) config.clockStart = o.clock;
    if (!o.headless && !WindowSize(settings, config.width, config.height, config.fullscreen))
        return StartupFault(o.headless, "settings.json: \"window\" must be WxH or fullscreen, not \"" +
                                            settings.window + "\"");
    if (!fs::is_directory(config.resources))
        return StartupFault(o.headless, "no resources folder at " + config.resources.string());

    if (o.seed)
        NsBasic::RandomNum::Seed(*o.seed);
    else
        NsBasic::RandomNum::SeedFromClock();

    // Everything up to the first frame of the start panel is start-up: a fault
    // there (configuration, scene, templates, font) stops the game cleanly.
    std::unique_ptr<engine::Engine> eng;
    // However the run ends, the last save handed to the worker reaches the disk.
    struct FinishSavingOnExit {
        ~FinishSavingOnExit() {
            if (NS_UF::Manager::HasInstance()) NS_UF::Manager::Instance().FinishSaving();
        }
    } finishSaving;
    try {
        eng = std::make_unique<engine::Engine>(config);
        RegisterGame(eng->resources().registry());
        ApplySettings(settings, settingsReport.Notice());
        engine::Engine* e = eng.get();
        NsBasic::ReadConfig::TextProvider = [e] {
            std::optional<std::string> text = e->resources().text("config");
            if (!text) throw NsBasic::ConfigError("config: the configuration text (config.txt) is missing");
            return *text;
        };
        SaveReadStoreData::SetDataFolder(dataDir.string());
        StoreData::DeviceSeconds = [e]() -> std::optional<int64_t> { return e->clock().now(); };

        // Creating the scene parses the configuration; its first frame loads the
        // save and opens the first panel.
        if (!eng->resources().loadScene("Scenes/Main", eng->scene()))
            return StartupFault(o.headless, "the scene Scenes/Main is missing");
        eng->step();
    } catch (const std::exception& e) {
        return StartupFault(o.headless, e.what());
    }

    if (script) return ScriptRunner(*eng).Run(*script);
    try {
        eng->run();
    } catch (const std::exception& e) {
        std::cerr << "tornq: " << e.what() << std::endl;
        if (!o.headless) engine::showErrorDialog("tornq", std::string("游戏出错，需要关闭：\n\n") + e.what());
        return 1;
    }
    return 0;
}

}  // namespace app
