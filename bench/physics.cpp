// One physics step of a battle: 26 still bodies (six heroes, twenty enemies)
// and 60 bullets in flight; parked: as many bullets again and more, switched
// off, as a pool at rest, which the step must not pay for.
#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace {

void BM_BattleStep(benchmark::State& state) {
    engine::Scene scene;
    engine::Node& field = scene.createRoot("field");
    field.setInsets(0, 0, 0, 0);
    auto body = [&](float x, float y, float size, bool moving) -> engine::Node& {
        engine::Node& n = field.createChild(moving ? "bullet" : "actor");
        n.setAnchors({0, 0}, {0, 0});
        n.setPosition({x, y});
        n.setSize({size, size});
        n.addComponent<engine::Collider>().moving = moving;
        return n;
    };
    for (int i = 0; i < 6; ++i) body(150.f + i * 150, 1600, 120, false);
    for (int i = 0; i < 20; ++i) body(150.f + i % 5 * 190, 300.f + i / 5 * 200, 120, false);
    std::vector<engine::Node*> bullets;
    for (int i = 0; i < 60; ++i) bullets.push_back(&body(100.f + i * 15, 1400.f - i * 17, 24, true));
    for (int64_t i = 0; i < state.range(0); ++i) body(100, 100, 24, true).setActive(false);
    engine::Physics physics;
    float t = 0;
    for (auto _ : state) {
        t += 1.f / 60;
        for (size_t i = 0; i < bullets.size(); ++i) {
            engine::Vec2 p = bullets[i]->position();
            p.y -= 20;
            if (p.y < 100) p.y = 1500;
            bullets[i]->setPosition(p);
        }
        physics.step(scene);
    }
    benchmark::DoNotOptimize(t);
}
BENCHMARK(BM_BattleStep)->ArgName("parked")->Arg(0)->Arg(480)->Unit(benchmark::kMicrosecond);

}  // namespace
