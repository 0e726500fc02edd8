/*
 * Builds the services, drives them frame by frame and takes them down again. step() picks a frame
 * time, measured in a window and fixed when headless, and frame() spends it; run() repeats step()
 * until the platform reports a quit. A window's events are drained at the start of a frame,
 * offered to the input object first and otherwise handled here. The pointer to the current engine
 * is thread-local, so an engine has to be built and destroyed on the same thread for it to be set
 * and cleared correctly.
 */
#include "engine/engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/frame_limiter.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/main_loop.h"
#endif

namespace engine {
namespace {

// Per thread: a headless engine on a worker thread (a simulated battle) is
// that thread's current one and leaves the main thread's alone.
thread_local Engine* currentEngine = nullptr;

}  // namespace

Engine* Engine::current() { return currentEngine; }

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    Engine* previous = currentEngine;
    // Set before the services are built, so code they run can already reach this engine; the
    // handler below puts the previous one back.
    currentEngine = this;
    try {
        if (!config_.headless) {
            // Touches come as finger events and take the pointer path themselves.
            SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
                throw Error(std::string("cannot start the video system: ") + SDL_GetError());
            sdlStarted_ = true;
        }
        if (config_.headless) {
            auto start = Clock::parse(config_.clockStart);
            if (!start) throw Error("clock start \"" + config_.clockStart + "\" is not yyyy-MM-dd HH:mm:ss");
            clock_ = Clock::manual(*start);
        }
        if (config_.fonts || !config_.headless)
            fonts_ = std::make_unique<FontLibrary>(config_.font.empty() ? FontLibrary::defaultPath() : config_.font);
        resources_ = std::make_unique<Resources>(config_.resources);
        scene_ = std::make_unique<Scene>();
        events_ = std::make_unique<EventSystem>(*scene_);
        physics_ = std::make_unique<Physics>();
        http_ = std::make_unique<Http>();
        platform_ = std::make_unique<Platform>(config_.headless, config_.dataDir, config_.app);
        if (!config_.headless && config_.audio) audio_ = openMixerAudioDevice();
        // Covers headless engines, audio switched off and a device that did not open, so audio_ is
        // never null from here on.
        if (!audio_) audio_ = std::make_unique<NullAudioDevice>();
        AudioDevice::setActive(audio_.get());
        if (!config_.headless) {
            renderer_ = Renderer::window(config_.title, config_.width, config_.height, config_.fullscreen, *fonts_);
            SDL_StopTextInput();  // only while an input field has the focus
            events_->onTextInputActive = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
            // Starts the measurement now; from a zero start the first step() would see a huge
            // interval and run at maxDt.
            lastTicks_ = SDL_GetPerformanceCounter();
            // The input callbacks borrow this raw pointer, so input_ must go before renderer_, as
            // it does in the destructor.
            Renderer* r = renderer_.get();
            input_ = std::make_unique<SdlInput>(
                *events_, [r](Vec2 p) { return r->toDesign(p); },
                [r] {
                    int w = 0, h = 0;
                    SDL_GetWindowSize(r->sdlWindow(), &w, &h);
                    return Vec2{float(w), float(h)};
                });
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, and the members are destroyed only
        // after this handler. Whatever depends on SDL is therefore released by hand before
        // SDL_Quit.
        if (audio_ && AudioDevice::active() == audio_.get()) AudioDevice::setActive(nullptr);
        renderer_.reset();
        audio_.reset();
        if (sdlStarted_) SDL_Quit();
        currentEngine = previous;
        throw;
    }
}

Engine::~Engine() {
    // The scene goes first: its components may still use the services.
    scene_->clear();
    // Frees the nodes whose destruction was deferred while the event, physics and audio services
    // still exist.
    Node::freeDestroyed();
    scene_.reset();
    input_.reset();
    events_.reset();
    renderer_.reset();
    // Withdraws the active device only if it is still this engine's, and before the object it
    // points to is freed.
    if (AudioDevice::active() == audio_.get()) AudioDevice::setActive(nullptr);
    audio_.reset();
    http_.reset();
    fonts_.reset();
    if (sdlStarted_) SDL_Quit();
    // An engine built later on this thread may have taken over, and then it stays current.
    if (currentEngine == this) currentEngine = nullptr;
}

void Engine::frame(float dt) {
    dt_ = dt;
    if (!config_.headless) pollWindowEvents();
    http_->pump();
    // Read once, after the HTTP callbacks, so a change made during a step waits for the next
    // frame.
    const int steps = stepsPerFrame_;
    for (int i = 0; i < steps; ++i) {
        if (i > 0 && beforeExtraStep_) beforeExtraStep_();
        // With three steps the flag is false, true, true, which lets the scene tell extra steps
        // from the first.
        scene_->update(dt, i > 0);
        scene_->layout();
        physics_->step(*scene_);
        Node::freeDestroyed();
    }
    // Runs outside the loop: four steps of 1/60 s simulate 1/15 s, while the clock, audio and
    // time_ each move on by 1/60 s.
    if (config_.headless) clock_.advance(dt);
    audio_->update(dt);
    // A headless engine owns a renderer after its first screenshot, so testing the pointer alone
    // would start drawing every frame.
    if (renderer_ && !config_.headless && !windowHidden_) renderer_->render(*scene_);
    time_ += dt;
    ++frames_;
}

void Engine::setStepsPerFrame(int steps) { stepsPerFrame_ = std::clamp(steps, 1, kMaxStepsPerFrame); }

float Engine::step() {
    float dt = config_.fixedDt;
    if (!config_.headless) {
        uint64_t now = SDL_GetPerformanceCounter();
        dt = float(double(now - lastTicks_) / double(SDL_GetPerformanceFrequency()));
        // After a stall of 2 s the default maxDt lets the game move on by 0.1 s only, rather than
        // in one huge step.
        dt = std::clamp(dt, 0.f, config_.maxDt);
        lastTicks_ = now;
    }
    frame(dt);
    return dt;
}

void Engine::run() {
    // Vsync, where the driver gives it, already holds the frames back; the
    // limiter covers the drivers that do not (virtual displays, some laptops).
    FrameLimiter limiter(config_.headless ? 0 : config_.maxFps);
    const double frequency = double(SDL_GetPerformanceFrequency());
    while (!platform_->quitRequested()) {
        step();
        // Asked after the frame's work with the time in seconds, the limiter returns what is left
        // to sleep; zero or less goes straight on.
        double wait = limiter.wait(double(SDL_GetPerformanceCounter()) / frequency);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

void Engine::runOwned(std::unique_ptr<Engine> engine) {
#ifdef __EMSCRIPTEN__
    runBrowserMainLoop(std::move(engine));
#else
    engine->run();
#endif
}

bool Engine::screenshot(const std::filesystem::path& file) {
    if (!fonts_) return false;
    if (!renderer_) renderer_ = Renderer::headless(config_.width, config_.height, *fonts_);
    // Nodes may have changed since the last frame's layout, or no frame may have run yet.
    scene_->layout();
    return renderer_->screenshot(*scene_, file);
}

bool Engine::fullscreen() const { return renderer_ && !config_.headless && renderer_->fullscreen(); }

void Engine::setFullscreen(bool on) {
    if (renderer_ && !config_.headless) renderer_->setFullscreen(on);
}

// Empties the SDL queue in one go. It uses input_ and renderer_ unchecked, so it may run only for
// an engine with a window.
void Engine::pollWindowEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (input_->handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                platform_->quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->resized();
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) events_->pointerLeave();
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    windowHidden_ = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    windowHidden_ = false;
                // These three events also cleared windowHidden_ above, so the invalidated picture
                // is drawn again in this same frame, unless a later event hides the window.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    renderer_->invalidate();
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
