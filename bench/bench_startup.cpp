// One start-up pass: the settings, the missing data files, the first market and the choice of screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/backend/headless/headless_session.h"
#include "state/boot.h"
#include "state/game.h"
#include "state/game_files.h"

namespace {

namespace fs = std::filesystem;

class Bench_Game {
  public:
    Bench_Game() {
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("zv_bench_startup_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
        game_ = std::make_unique<zv::Game>(*session_.engine, zv::Game_Paths{folder_, zv::find_shipped_data()});
        zv::add_game_screens(*game_);
        game_->rt().start();
    }
    ~Bench_Game() {
        game_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    zv::Game& game() { return *game_; }

  private:
    zv::Headless_Session session_;
    fs::path folder_;
    std::unique_ptr<zv::Game> game_;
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
