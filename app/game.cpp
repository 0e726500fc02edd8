#include "app/game.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/keys.h"
#include "app/register_game.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/setting_values.h"
#include "app/settings.h"
#include "battle/battle_settings.h"
#include "battle/clear_predictor.h"
#include "config/config_error.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/message_box.h"
#include "frame/manager.h"
#include "home/main_panel.h"
#include "state/save_read_store_data.h"
#include "state/store_data.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr int kConfigFault = 3;

// The resources folder beside the executable (a build), else share/tornq
// beside its bin/ (an installed game), unless one is named.
fs::path ResourceFolder(const Options& o) {
    if (!o.resources.empty()) return o.resources;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path bin = ec ? fs::current_path() : exe.parent_path();
    if (fs::is_directory(bin / "resources", ec)) return bin / "resources";
    const fs::path installed = bin.parent_path() / "share" / "tornq";
    if (fs::is_directory(installed, ec)) return installed;
    return bin / "resources";  // named in the fault that follows
}

// The window's size and mode from the settings (already checked when read).
void WindowSize(const Settings& s, engine::EngineConfig& config) {
    std::optional<WindowMode> mode = ParseWindowMode(s.window);
    if (!mode) return;
    config.fullscreen = mode->fullscreen;
    if (mode->fullscreen) return;  // the default size stays for leaving fullscreen
    config.width = static_cast<int>(mode->width * s.uiScale);
    config.height = static_cast<int>(mode->height * s.uiScale);
}

// When the save file was last written, by the device clock; none without one.
std::optional<int64_t> LastSaveMoment(const engine::Clock& clock, const fs::path& file) {
    // stat() rather than file_clock: the browser's C++ library has no file_clock::to_sys.
    struct stat written {};
    if (::stat(file.c_str(), &written) != 0) return std::nullopt;
    return clock.localFromUtc(static_cast<int64_t>(written.st_mtime));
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
    // What the battles change is written over the file's own values, not over this run's options.
    Settings fileSettings = settings;
    ApplyOverrides(settings, o);

    engine::EngineConfig config;
    config.headless = o.headless;
    config.resources = ResourceFolder(o);
    config.dataDir = dataDir;
    config.font = settings.font;
    config.fixedDt = static_cast<float>(o.dt);
    if (!o.clock.empty()) config.clockStart = o.clock;
    config.maxFps = settings.maxFps;
    if (!o.headless) WindowSize(settings, config);
    if (!fs::is_directory(config.resources))
        return StartupFault(o.headless, "no resources folder at " + config.resources.string());

    if (o.seed)
        NsBasic::RandomNum::Seed(*o.seed);
    else
        NsBasic::RandomNum::SeedFromClock();
    NsBattle::ClearPredictor::Enabled = o.predictor;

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
        InstallKeys(*eng);
        ApplySettings(settings, settingsReport.Notice());
        NsBattle::BattleSettings::Persist = [fileSettings, dir = dataDir.string()]() mutable {
            fileSettings.battleSpeed = NsBattle::BattleSettings::Speed;
            fileSettings.autoContinue = NsBattle::BattleSettings::AutoContinue;
            if (!SaveSettings(dir, fileSettings)) std::cerr << "tornq: cannot write " << dir << "/settings.json\n";
        };
        engine::Engine* e = eng.get();
        NsBasic::ReadConfig::TextProvider = [e] {
            std::optional<std::string> text = e->resources().text("config");
            if (!text) throw NsBasic::ConfigError("config: the configuration text (config.txt) is missing");
            return *text;
        };
        SaveReadStoreData::SetDataFolder(dataDir.string());
        // A window's clock is the device's: the last save of the previous run is when the player left.
        if (!o.headless)
            NS_Main::MainPanel::LastSeenBeforeStart = LastSaveMoment(eng->clock(), SaveReadStoreData::SavePath);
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
        engine::Engine::runOwned(std::move(eng));
    } catch (const std::exception& e) {
        std::cerr << "tornq: " << e.what() << std::endl;
        if (!o.headless) engine::showErrorDialog("tornq", std::string("游戏出错，需要关闭：\n\n") + e.what());
        return 1;
    }
    return 0;
}

}  // namespace app
