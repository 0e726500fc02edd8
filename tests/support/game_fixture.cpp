/*
 * Starts a whole headless game in a private data folder and drives it frame by frame. The game's
 * state sits in process-wide singletons and static hooks, so the constructor resets the singletons
 * before building the engine and the destructor clears them again; two fixtures must not be alive
 * at once. Clicks go through hit testing on the top panel, and time moves only when frames are
 * stepped.
 */
#include "tests/support/game_fixture.h"

#include <unistd.h>

#include <cmath>
#include <stdexcept>

#include "app/register_game.h"
#include "app/settings.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "state/save_read_store_data.h"
#include "tests/support/config_fixture.h"

namespace test_support {
namespace fs = std::filesystem;

namespace {
int counter = 0;
}

GameFixture::GameFixture(std::string configText, std::string timeServer,
                         const std::function<void(const fs::path&)>& prepare) {
    dataDir_ = fs::temp_directory_path() /
               ("tornq-game-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A folder of this name can remain from an earlier process with the same id.
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
    if (prepare) prepare(dataDir_);

    NS_UF::Manager::Reset();
    NsBasic::ReadConfig::Reset();
    NsBasic::RandomNum::Seed(12345);

    engine::EngineConfig config;
    config.headless = true;
    config.resources = TORNQ_RESOURCES_DIR;
    config.dataDir = dataDir_;
    config.clockStart = "2026-05-01 10:00:00";
    engine_ = std::make_unique<engine::Engine>(config);
    app::RegisterGame(engine_->resources().registry());
    app::Settings settings;
    settings.timeServer = std::move(timeServer);
    app::ApplySettings(settings);

    std::string text = configText.empty() ? MinimalConfigText() : std::move(configText);
    NsBasic::ReadConfig::TextProvider = [text] { return text; };
    SaveReadStoreData::SetDataFolder(dataDir_.string());
    // The clock hook keeps this raw pointer, so the destructor has to clear the hook along with
    // the engine.
    engine::Engine* eng = engine_.get();
    StoreData::DeviceSeconds = [eng]() -> std::optional<int64_t> { return eng->clock().now(); };
    if (!engine_->resources().loadScene("Scenes/Main", engine_->scene()))
        throw std::runtime_error("the scene Scenes/Main is missing from the built resources");
    Frames(1);
}

GameFixture::~GameFixture() {
    engine_.reset();
    NS_UF::Manager::Reset();
    NsBasic::ReadConfig::Reset();
    StoreData::Current = nullptr;
    StoreData::DeviceSeconds = nullptr;
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

engine::Node* GameFixture::Find(const std::string& path) {
    NS_UF::BaseUIPanel* top = Top();
    return top && top->PanelObject ? top->PanelObject->find(path) : nullptr;
}

void GameFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->step();
}

void GameFixture::Seconds(double s) {
    // Rounds up to whole frames. The small subtraction absorbs rounding noise: a quotient of
    // 60.0000001 gives 60 frames, 60.5 gives 61.
    Frames(static_cast<int>(std::ceil(s / engine_->config().fixedDt - 1e-6)));
}

bool GameFixture::ClickNode(engine::Node& node) {
    const engine::RectF r = node.worldRect();
    const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    engine::Node* hit = engine_->events().hitTest(centre);
    // A hit on a child counts as a hit on the node. The node is not used after this, since the
    // frames below may destroy it.
    if (!hit || !hit->isSelfOrDescendantOf(node)) return false;
    engine_->events().pointerDown(centre);
    Frames(1);
    engine_->events().pointerUp(centre);
    Frames(1);
    return true;
}

bool GameFixture::Click(const std::string& path) {
    engine::Node* node = Find(path);
    return node && ClickNode(*node);
}

}  // namespace test_support
