// Parsing the configuration text and building every table, as the game does
// once at start-up: the small test fixture, and the shipped text when present.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "config/read_config.h"
#include "tests/support/config_fixture.h"

namespace {

void ParseText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        NsBasic::ReadConfig config(text);
        benchmark::DoNotOptimize(&config);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ParseFixture(benchmark::State& state) { ParseText(state, test_support::MinimalConfigText()); }
BENCHMARK(BM_ParseFixture)->Unit(benchmark::kMicrosecond);

void BM_ParseShippedConfig(benchmark::State& state) {
    std::ifstream file(TORNQ_SOURCE_DIR "/resources/config.txt", std::ios::binary);
    if (!file) {
        state.SkipWithError("resources/config.txt is not there yet");
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    ParseText(state, text.str());
}
BENCHMARK(BM_ParseShippedConfig)->Unit(benchmark::kMicrosecond);

}  // namespace
