// A screenshot at 540 x 960 of an item-bag page: the draw and the PNG file,
// as the script command `screenshot` takes it. Beside it, the same picture
// written with the image library's default PNG settings, for comparison.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bag_page.h"
#include "engine/render/font_library.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    engine::FontLibrary fonts{engine::FontLibrary::defaultPath()};
    engine::Scene scene;
    bench::BagPage page;
    std::unique_ptr<engine::Renderer> renderer;
    fs::path file = fs::temp_directory_path() / ("tornq_bench_shot_" + std::to_string(::getpid()) + ".png");

    Shot() {
        page.build(scene);
        renderer = engine::Renderer::headless(540, 960, fonts);
        scene.layout();
        renderer->render(scene);  // the first frame makes the textures
    }
    ~Shot() { fs::remove(file); }
};

void BM_Screenshot(benchmark::State& state) {
    Shot shot;
    for (auto _ : state)
        if (!shot.renderer->screenshot(shot.scene, shot.file)) state.SkipWithError("the screenshot failed");
    state.counters["bytes"] = static_cast<double>(fs::file_size(shot.file));
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

// The PNG alone, ours and the library's default, on the same drawn frame.
void PngOnly(benchmark::State& state, bool defaults) {
    Shot shot;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RenderReadPixels(shot.renderer->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch);
    std::string error;
    for (auto _ : state) {
        const bool ok =
            defaults ? IMG_SavePNG(frame, shot.file.c_str()) == 0 : engine::writePng(*frame, shot.file, error);
        if (!ok) state.SkipWithError("the PNG could not be written");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(shot.file));
    SDL_FreeSurface(frame);
}
void BM_PngFast(benchmark::State& state) { PngOnly(state, false); }
void BM_PngLibraryDefaults(benchmark::State& state) { PngOnly(state, true); }
BENCHMARK(BM_PngFast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibraryDefaults)->Unit(benchmark::kMillisecond);

}  // namespace
