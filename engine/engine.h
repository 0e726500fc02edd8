#pragma once
// The engine: one object owning the scene, resources, input, physics, audio,
// clock, HTTP, app shell and renderer, and the frame that drives them:
//   deliver input (window events) -> pump HTTP -> scene update -> layout ->
//   physics -> deferred destruction -> advance the clock (headless) -> audio ->
//   draw (window; headless draws only for a screenshot, so scripts run fast).
// Game code reaches it through Engine::current(), set while an engine exists;
// tests build a fresh engine per case.
//
// A frame may run several steps (update, layout, physics, destruction) of the
// same dt before it draws once: a sped-up battle runs more of the same steps,
// not longer ones, so it plays out exactly as at one step a frame. Input, HTTP,
// the clock, audio and drawing stay once a frame, in real time.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/input/event_system.h"
#include "engine/net/http.h"
#include "engine/physics/physics.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/render/font_library.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"

namespace engine {

class SdlInput;

struct EngineConfig {
    bool headless = true;
    std::filesystem::path resources;  // the resource root
    std::filesystem::path dataDir;    // empty: the system's per-user folder
    std::filesystem::path font;       // empty: FontLibrary::defaultPath()
    int width = 540;                  // the window, or the headless picture
    int height = 960;
    bool fullscreen = false;
    float fixedDt = 1.f / 60;                        // headless frame time
    float maxDt = 0.1f;                              // a window's measured frame time stops here
    int maxFps = 60;                                 // a window's frame rate cap (<= 0: none)
    std::string clockStart = "2024-01-01 08:00:00";  // the headless device clock
    bool audio = true;                               // a window tries the sound device
    std::string title = "tornq";
    std::string app = "tornq";  // names the data folder
    // Headless only: false opens no font, for an engine that never draws (a
    // battle simulated on a worker thread; the font renderer may not be started
    // from two threads). Texts are then laid out with estimated metrics, and a
    // screenshot is refused.
    bool fonts = true;
};

class Engine {
  public:
    // Throws Error for a fault of the platform or the data (no font, a bad
    // clock text, no window).
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    Scene& scene() { return *scene_; }
    Resources& resources() { return *resources_; }
    EventSystem& events() { return *events_; }
    Physics& physics() { return *physics_; }
    AudioDevice& audio() { return *audio_; }
    Clock& clock() { return clock_; }
    Http& http() { return *http_; }
    Platform& platform() { return *platform_; }
    FontLibrary& fonts() { return *fonts_; }  // not for an engine made without fonts
    // The window's renderer; headless, the one made for the first screenshot (or null).
    Renderer* renderer() { return renderer_.get(); }

    // One frame of dt seconds.
    void frame(float dt);
    // One frame with the engine's own frame time: fixed when headless,
    // measured (and clamped) in a window. Returns it.
    float step();
    // Frames until quit() is asked (or the window closes), at most maxFps a second.
    void run();
    // Runs an engine that the frame loop then owns. On the desktop that is
    // run(), then the engine goes. In a browser the page calls each frame and
    // this returns at once: the engine lives on with the page.
    static void runOwned(std::unique_ptr<Engine> engine);
    // The window is minimised or hidden: frames go on, but nothing is drawn.
    bool windowHidden() const { return windowHidden_; }
    // The window fills the screen (letterboxed); switching back restores its size.
    // Headless, there is no window and this does nothing.
    bool fullscreen() const;
    void setFullscreen(bool on);
    // Draws the current scene and writes it as PNG.
    bool screenshot(const std::filesystem::path& file);

    // Steps each frame runs, 1 to kMaxStepsPerFrame; read when a frame begins.
    static constexpr int kMaxStepsPerFrame = 8;
    void setStepsPerFrame(int steps);
    int stepsPerFrame() const { return stepsPerFrame_; }
    // Runs before each step of a frame but the first, ahead of the scene's
    // behaviours: a host that does its own per-frame work before frame() does
    // it here for the extra steps.
    void setBeforeExtraStep(std::function<void()> hook) { beforeExtraStep_ = std::move(hook); }

    float deltaTime() const { return dt_; }
    double time() const { return time_; }
    uint64_t frameCount() const { return frames_; }

  private:
    void pollWindowEvents();

    EngineConfig config_;
    bool sdlStarted_ = false;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlInput> input_;  // the window's events into events_
    Clock clock_ = Clock::real();
    float dt_ = 0;
    double time_ = 0;
    uint64_t frames_ = 0;
    uint64_t lastTicks_ = 0;
    int stepsPerFrame_ = 1;
    std::function<void()> beforeExtraStep_;
    bool windowHidden_ = false;
};

}  // namespace engine
