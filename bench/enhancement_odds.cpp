// The bench's odds are worked out on the game's thread at every step and
// target change: the chain's expectation, and the chance that the stones held
// suffice, whose cost grows with the stones (up to the exact limit).
#include "items/enhancement_odds.h"

#include <benchmark/benchmark.h>

#include "config/qiang_hua.h"

namespace {

void BM_StonesToReach(benchmark::State& state) {
    const NsBasic::QiangHua table;
    for (auto _ : state) benchmark::DoNotOptimize(NsItems::StonesToReach(table, 7, 0, 20));
}
BENCHMARK(BM_StonesToReach);

void BM_ChanceStonesSuffice(benchmark::State& state) {
    const NsBasic::QiangHua table;
    const int64_t stones = state.range(0);
    for (auto _ : state) benchmark::DoNotOptimize(NsItems::ChanceStonesSuffice(table, 7, 0, 20, stones));
}
BENCHMARK(BM_ChanceStonesSuffice)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(NsItems::kExactStoneLimit)
    ->Unit(benchmark::kMillisecond);

}  // namespace
