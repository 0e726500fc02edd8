// Network time on the main thread: a frame of the running game costs the same
// while a request waits on a server that never answers (the HTTP worker holds
// it, the frame only looks for answers), and reading a Date header is cheap.
#include <benchmark/benchmark.h>

#include "state/net/http_date.h"
#include "state/net/time_date_today.h"
#include "tests/support/game_fixture.h"
#include "tests/support/loopback_server.h"

namespace {

// Arg 0: the time server off; 1: requests in flight the whole time (the
// routine ones pile up too, as the frames pass hours of game time).
void BM_GameFrame(benchmark::State& state) {
    test_support::LoopbackServer silent("", /*silent=*/true);
    const bool waiting = state.range(0) != 0;
    test_support::GameFixture game({}, waiting ? silent.url() : "off");
    if (waiting) game.Manager().GetRootObject("TimeDateToday")->getComponent<TimeDateToday>()->GetToday(600);
    engine::Engine& eng = game.Engine();
    for (auto _ : state) eng.frame(1.f / 60);
    state.counters["requests_waiting"] = static_cast<double>(eng.http().inFlight());
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReadHttpDate(benchmark::State& state) {
    const char* forms[] = {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                           "Sun Nov  6 08:49:37 1994"};
    const char* text = forms[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(ParseHttpDate(text, 2024));
}
BENCHMARK(BM_ReadHttpDate)->DenseRange(0, 2);

}  // namespace
