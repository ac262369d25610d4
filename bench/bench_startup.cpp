// One start-up pass: the settings, the missing data files, the first market and the choice of screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench_game.h"
#include "state/boot.h"
#include "state/game.h"
#include "state/game_files.h"

namespace {

namespace fs = std::filesystem;

struct Bench_Game : zv::bench::Bench_Game {
    Bench_Game() : zv::bench::Bench_Game("startup") {}
};

// The pass of a later program start: the settings and the high scores are there, the game files are not.
void BM_StartUpPass(benchmark::State& state) {
    Bench_Game b;
    zv::Game& g = b.game();
    zv::Start_Up_Pass(g);
    for (auto _ : state) {
        state.PauseTiming();
        zv::Remove_Game_Files(g);
        state.ResumeTiming();
        if (!zv::Start_Up_Pass(g)) state.SkipWithError("start-up stopped");
    }
}
BENCHMARK(BM_StartUpPass)->Unit(benchmark::kMicrosecond);

// The very first start: Start.ini and Hiscore.dat are made as well.
void BM_FirstStartUpPass(benchmark::State& state) {
    Bench_Game b;
    zv::Game& g = b.game();
    for (auto _ : state) {
        state.PauseTiming();
        zv::Remove_Game_Files(g);
        g.store.remove(zv::start_ini);
        g.store.remove(zv::hiscore_dat);
        state.ResumeTiming();
        if (!zv::Start_Up_Pass(g)) state.SkipWithError("start-up stopped");
    }
}
BENCHMARK(BM_FirstStartUpPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
