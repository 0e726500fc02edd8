/*
 * Runs whole engines against a temporary folder, mostly headless, and checks what a frame does and
 * in which order. A frame answers finished HTTP requests, updates behaviours, then reports
 * collisions, and a manual clock advances by the frame's length. Engine::current() points to the
 * live engine and must be null again after a constructor throws. The last test opens a window on
 * SDL's dummy driver and feeds it mouse events through SDL's own queue.
 */
#include "engine/engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/error.h"
#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "temp_folder.h"

namespace engine {
namespace {

// The clock starts one second before the new year, so a single second of game time changes every
// part of the date.
EngineConfig headlessConfig(const testing::TempFolder& folder) {
    EngineConfig c;
    c.resources = folder.path() / "resources";
    c.dataDir = folder.path() / "data";
    c.clockStart = "2024-12-31 23:59:59";
    return c;
}

// Moves its node each frame and notes what it ran into and when.
struct Runner : Behaviour {
    std::vector<std::string> log;
    Vec2 velocity;
    void update(float dt) override {
        node().setPosition(node().position() + velocity * dt);
        log.push_back("update");
    }
    void onTriggerEnter(Node& other) override { log.push_back("hit " + other.name()); }
};

TEST(EngineTest, HeadlessFrameStepsEveryService) {
    testing::TempFolder folder;
    Engine engine(headlessConfig(folder));
    EXPECT_EQ(Engine::current(), &engine);
    EXPECT_TRUE(engine.audio().isNull());
    EXPECT_EQ(engine.platform().dataDir(), folder.path() / "data");

    Node& field = engine.scene().createRoot("field");
    field.setInsets(0, 0, 0, 0);
    auto place = [&](const char* name, Vec2 at, bool moving) -> Node& {
        Node& n = field.createChild(name);
        // With both anchors at zero the position is measured from the field's top left corner, so
        // enemy and bullet share the height 500.
        n.setAnchors({0, 0}, {0, 0});
        n.setPosition(at);
        n.setSize({40, 40});
        n.addComponent<Collider>().moving = moving;
        return n;
    };
    place("enemy", {500, 500}, false);
    Node& bullet = place("bullet", {100, 500}, true);
    auto& runner = bullet.addComponent<Runner>();
    engine.frame(0.5f);  // the bullet's first step, standing
    runner.log.clear();
    // 1600 a second over half a second is 800: the bullet goes from 100 to 900, past an enemy only
    // 40 wide at 500. Comparing end positions alone would find no overlap.
    runner.velocity = {1600, 0};

    // A request that fails at once is still answered in a frame, on this thread.
    bool answered = false;
    engine.http().get("http://127.0.0.1:1/", 2, [&](const HttpResponse& r) { answered = !r.ok; });
    // Waits at most 2.5 s (500 times 5 ms) for the worker. The callback must still not have run,
    // since answers are handed out inside a frame.
    for (int i = 0; i < 500 && engine.http().inFlight() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(answered);

    engine.frame(0.5f);  // a long frame: the bullet jumps over the enemy, and still hits it
    EXPECT_TRUE(answered);
    // The order matters: behaviours move first, and collisions are worked out from where they
    // ended up.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"update", "hit enemy"}));
    EXPECT_EQ(Clock::format(engine.clock().now()), "2025-01-01 00:00:00");  // advanced with game time
    EXPECT_EQ(engine.frameCount(), 2u);

    // The reference is taken before destroy and must turn empty once the node is gone; bullet and
    // runner may not be used after the step.
    NodeRef ref = bullet.ref();
    bullet.destroy();
    engine.step();  // the fixed 1/60 s
    EXPECT_FALSE(ref);
    EXPECT_FLOAT_EQ(engine.deltaTime(), 1.f / 60);
    EXPECT_EQ(engine.renderer(), nullptr);  // headless frames draw nothing
}

TEST(EngineTest, ScreenshotOnDemandAndSceneFromResources) {
    testing::TempFolder folder;
    // The scene and the clip are later asked for by paths without folder prefix or extension:
    // "Scenes/Main" is resources/Scenes/Main.json.
    folder.write("resources/Scenes/Main.json", R"({"roots": [
        {"name": "Canvas", "rect": {"insets": [0, 0, 0, 0]}, "children": [
            {"name": "Title", "rect": {"insets": [0, 0, 0, 0]},
             "components": [{"type": "Text", "text": "开始游戏", "fontSize": 90, "align": "center", "valign": "middle"}]}]},
        {"name": "RootObject", "components": [{"type": "AudioSource", "clip": "Arts/Audio/music", "loop": true,
                                                "playOnEnable": true}]}]})");
    folder.writeWav("resources/Arts/Audio/music.wav", 1);
    Engine engine(headlessConfig(folder));
    ASSERT_TRUE(engine.resources().loadScene("Scenes/Main", engine.scene()));
    // The headless audio has no device but still records what was played. The clip starts while
    // the scene loads, before the first frame.
    EXPECT_EQ(engine.audio().takePlayed(), std::vector<std::string>{"Arts/Audio/music"});
    engine.frame(1.f / 60);
    // The test does not make the folder "shots", so screenshot has to.
    auto file = folder.path() / "shots" / "start.png";
    ASSERT_TRUE(engine.screenshot(file));
    EXPECT_TRUE(std::filesystem::file_size(file) > 1000);
    // A headless engine has no renderer after plain frames; taking the screenshot brings one into
    // being.
    ASSERT_NE(engine.renderer(), nullptr);
    EXPECT_EQ(engine.renderer()->outputWidth(), 540);
}

TEST(EngineTest, StartUpFaultsNameTheCulpritAndLeaveNoEngine) {
    testing::TempFolder folder;
    EngineConfig c = headlessConfig(folder);
    c.font = folder.path() / "no-such-font.ttc";
    try {
        Engine engine(c);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-font.ttc"), std::string::npos);
    }
    EXPECT_EQ(Engine::current(), nullptr);
    c = headlessConfig(folder);
    c.clockStart = "2024-02-30 00:00:00";
    // 30 February is refused by the date parser, and the constructor turns that into an Error.
    EXPECT_THROW(Engine{c}, Error);
    EXPECT_EQ(Engine::current(), nullptr);
}

TEST(EngineTest, WindowLoopMapsMouseEventsToDesignSpace) {
    // Must be set before the engine is built, as SDL reads it when its video starts. The dummy
    // driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    testing::TempFolder folder;
    EngineConfig c = headlessConfig(folder);
    c.headless = false;
    c.audio = false;
    c.width = 540;
    // The 1080x1920 design is scaled by 0.5 to fit the width, giving 540x960. The 120 pixels left
    // over are split into bars of 60.
    c.height = 1080;  // taller than the design: bars above and below
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(c);
    } catch (const Error& e) {
        GTEST_SKIP() << "no window here: " << e.what();
    }
    EXPECT_TRUE(engine->clock().followsRealClock());
    Node& canvas = engine->scene().createRoot("Canvas");
    canvas.setInsets(0, 0, 0, 0);
    Node& node = canvas.createChild("button");
    node.setAnchors({0, 0}, {0, 0});
    node.setPivot({0, 0});
    node.setPosition({0, 0});
    node.setSize({200, 200});
    node.addComponent<Image>();
    int clicks = 0;
    node.addComponent<Button>().onClick.add([&] { ++clicks; });

    // Only queues the event; the engine sees it when the next frame empties the queue. Zeroing the
    // event first keeps its other fields defined.
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    push(SDL_MOUSEBUTTONDOWN, 20, 70);  // 60 pixels of bar above: design (40, 20)
    push(SDL_MOUSEBUTTONUP, 20, 70);
    engine->frame(1.f / 60);
    EXPECT_EQ(clicks, 1);
    push(SDL_MOUSEBUTTONDOWN, 20, 30);  // on the bar: outside the design area
    push(SDL_MOUSEBUTTONUP, 20, 30);
    // Queued behind the press and release, so both come off the queue before the quit.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->run();  // returns once the quit arrives
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine->platform().quitRequested());
}

}  // namespace
}  // namespace engine
