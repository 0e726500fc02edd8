#pragma once
// The running game for tests: a headless engine on the built resources, the
// game's components registered, a configuration (the small fixture unless a
// test gives its own text), a fresh data folder, the scene loaded and started,
// so that the Manager holds a new game and the start panel is open. The game
// asks no time server unless a test names one (a loopback server of its own).
//
//   test_support::GameFixture game;
//   game.Push(std::make_shared<NS_Main::PromptPanel>("你好"));
//   game.Click("ObjectImage/提示信息");   // through the input path, like a player
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "frame/manager.h"

namespace test_support {

class GameFixture {
  public:
    // prepare, when given, sees the empty data folder before the game starts
    // (to put an old or a damaged save there).
    explicit GameFixture(std::string configText = {}, std::string timeServer = "off",
                         const std::function<void(const std::filesystem::path&)>& prepare = {});
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    engine::Engine& Engine() { return *engine_; }
    NS_UF::Manager& Manager() { return NS_UF::Manager::Instance(); }
    StoreData& Data() { return *Manager().StoreData; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    void Push(std::shared_ptr<NS_UF::BaseUIPanel> panel) { Manager().PanelManager->Push(std::move(panel)); }
    NS_UF::BaseUIPanel* Top() { return Manager().PanelManager->GetCurPanel(); }
    // A node of the top panel's view by its path.
    engine::Node* Find(const std::string& path);
    // Frames of the engine's fixed time step.
    void Frames(int n = 1);
    void Seconds(double s);
    // Presses and releases the pointer at the centre of the node (of the top
    // panel's view) through the input path; false when something else is hit.
    bool Click(const std::string& path);
    bool ClickNode(engine::Node& node);

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test_support
