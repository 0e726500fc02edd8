// Several steps a frame: every step updates the scene, lays it out and runs
// the physics with the same dt, a host's hook runs before each extra step,
// and behaviours of the real world, the clock and the frame count stay once a
// frame.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/behaviour.h"
#include "temp_folder.h"

namespace engine {
namespace {

struct Counter : Behaviour {
    int updates = 0;
    float time = 0;
    void update(float dt) override {
        ++updates;
        time += dt;
    }
};

struct RealTimeCounter : Counter {
    RealTimeCounter() { runInRealTime(); }
};

TEST(StepsPerFrame, MoreStepsOfTheSameDtAndTheRealWorldOnceAFrame) {
    testing::TempFolder folder;
    EngineConfig c;
    c.resources = folder.path() / "resources";
    c.dataDir = folder.path() / "data";
    c.clockStart = "2024-12-31 23:59:00";
    Engine engine(c);
    auto& fighter = engine.scene().createRoot("fighter").addComponent<Counter>();
    auto& clockWatcher = engine.scene().createRoot("clock").addComponent<RealTimeCounter>();
    int hooks = 0;
    engine.setBeforeExtraStep([&] { ++hooks; });
    const int64_t start = engine.clock().now();

    const struct { int asked, steps; } speeds[] = {{1, 1}, {2, 2}, {4, 4}, {0, 1}, {99, Engine::kMaxStepsPerFrame}};
    int updates = 0, frames = 0, extra = 0;
    for (const auto& s : speeds) {
        SCOPED_TRACE(s.asked);
        engine.setStepsPerFrame(s.asked);
        EXPECT_EQ(engine.stepsPerFrame(), s.steps);
        for (int i = 0; i < 60; ++i) engine.frame(1.f / 60);
        updates += 60 * s.steps;
        extra += 60 * (s.steps - 1);
        frames += 60;
        EXPECT_EQ(fighter.updates, updates);
        EXPECT_EQ(clockWatcher.updates, frames);
        EXPECT_EQ(hooks, extra);
        EXPECT_EQ(engine.frameCount(), static_cast<uint64_t>(frames));
        EXPECT_EQ(engine.clock().now() - start, frames / 60);  // the device clock follows the frames
    }
}

}  // namespace
}  // namespace engine
