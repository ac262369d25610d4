// One whole game by the auto-player: what a balance run costs per game (zorvane-autoplay plays a thousand in
// a few processes). Each iteration plays a fresh game from the next seed of the run.
#include <benchmark/benchmark.h>

#include "autoplay.h"

namespace {

void game_of(benchmark::State& state, zv::autoplay::Strategy strategy) {
    zv::autoplay::Options o;
    o.difficulty = static_cast<int>(state.range(0));
    o.length = 30;
    o.seed = 2026;
    o.strategy = strategy;
    long long k = 0;
    for (auto _ : state) {
        auto r = zv::autoplay::play_game(o, zv::autoplay::game_seed(o.seed, k++));
        benchmark::DoNotOptimize(r.score);
    }
}

void BM_AutoplayCarefulGame(benchmark::State& state) { game_of(state, zv::autoplay::Strategy::careful); }
void BM_AutoplayBoldGame(benchmark::State& state) { game_of(state, zv::autoplay::Strategy::bold); }

BENCHMARK(BM_AutoplayCarefulGame)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_AutoplayBoldGame)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
