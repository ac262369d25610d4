// The guard's price: a guarded open and close of Tally.ini around one read or one write, beside the bare
// cost of reading and rewriting the same bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench_game.h"
#include "engine/store/atomic_file.h"
#include "state/game.h"
#include "state/guarded_ini.h"

namespace {

namespace fs = std::filesystem;

// A booted game on a folder of its own, so Tally.ini is the real one and the registry holds its digest.
struct Booted_Game : zv::bench::Bench_Game {
    Booted_Game() : Bench_Game("guard") { harness().frames(3); }
    fs::path tally() const { return folder() / "Tally.ini"; }
};

void BM_GuardedRead(benchmark::State& state) {
    Booted_Game b;
    zv::Game& g = b.game();
    for (auto _ : state) {
        if (!zv::Guarded_Ini_Open(g, "Tally.ini")) state.SkipWithError("guard refused");
        benchmark::DoNotOptimize(g.ini.read_number("TALLY", "CASH", 0));
        zv::Guarded_Ini_Close(g, "Tally.ini");
    }
}
BENCHMARK(BM_GuardedRead);

void BM_BareRead(benchmark::State& state) {
    Booted_Game b;
    const fs::path file = b.tally();
    for (auto _ : state) benchmark::DoNotOptimize(zv::read_file(file));
}
BENCHMARK(BM_BareRead);

void BM_GuardedWrite(benchmark::State& state) {
    Booted_Game b;
    zv::Game& g = b.game();
    double cash = 20000;
    for (auto _ : state) {
        if (!zv::Guarded_Ini_Open(g, "Tally.ini")) state.SkipWithError("guard refused");
        cash = cash == 20000 ? 19999 : 20000;  // a real change, so the close writes
        g.ini.write_number("TALLY", "CASH", cash);
        zv::Guarded_Ini_Close(g, "Tally.ini");
    }
}
BENCHMARK(BM_GuardedWrite);

void BM_BareRewrite(benchmark::State& state) {
    Booted_Game b;
    const fs::path file = b.tally();
    const std::string bytes = zv::read_file(file).value_or("");
    for (auto _ : state) benchmark::DoNotOptimize(zv::write_file_atomic(file, bytes));
}
BENCHMARK(BM_BareRewrite);

}  // namespace

BENCHMARK_MAIN();
