// One frame of an item-bag page (about 300 nodes) drawn by the headless
// software renderer at 540 x 960, as the screenshot path draws it.
#include <benchmark/benchmark.h>

#include "bag_page.h"
#include "engine/render/font_library.h"
#include "engine/render/renderer.h"

namespace {

void BM_BagPageFrame(benchmark::State& state) {
    engine::FontLibrary fonts(engine::FontLibrary::defaultPath());
    engine::Scene scene;
    bench::BagPage page;
    page.build(scene);
    auto renderer = engine::Renderer::headless(int(state.range(0)), int(state.range(1)), fonts);
    scene.layout();
    renderer->render(scene);  // the first frame makes the textures
    for (auto _ : state) {
        scene.layout();
        renderer->render(scene);
    }
    state.counters["nodes"] = page.nodes;
}
BENCHMARK(BM_BagPageFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

}  // namespace
