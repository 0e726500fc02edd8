// The per-frame cost of the scene without drawing: 1,000 active nodes, each
// with a behaviour that moves it (as bullets and gauges do), stepped by the
// frame (update, layout pass, deferred destruction); parked: as many switched
// off nodes with the same behaviour among them (a pool at rest), which the
// frame must not pay for.
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include "engine/scene/behaviour.h"

namespace {

class Drifter : public engine::Behaviour {
  public:
    void update(float dt) override {
        engine::Vec2 p = node().position();
        p.x += dt * 30;
        if (p.x > 1080) p.x = 0;
        node().setPosition(p);
    }
};

void BM_Update1000Nodes(benchmark::State& state) {
    engine::Scene scene;
    engine::Node& canvas = scene.createRoot("Canvas");
    canvas.setInsets(0, 0, 0, 0);
    // 40 groups of 25, so the walk goes through a realistic depth.
    const int64_t parkedPerGroup = state.range(0) / 40;
    for (int g = 0; g < 40; ++g) {
        engine::Node& group = canvas.createChild("group");
        for (int i = 0; i < 24; ++i) group.createChild("item").addComponent<Drifter>();
        for (int64_t i = 0; i < parkedPerGroup; ++i) {
            engine::Node& parked = group.createChild("parked");
            parked.addComponent<Drifter>();
            parked.setActive(false);
        }
        group.addComponent<Drifter>();
    }
    scene.step(1.f / 60);  // start() runs once, outside the measurement
    for (auto _ : state) scene.step(1.f / 60);
    state.counters["nodes"] = 1000;
}
BENCHMARK(BM_Update1000Nodes)->ArgName("parked")->Arg(0)->Arg(7000)->Unit(benchmark::kMicrosecond);

}  // namespace
