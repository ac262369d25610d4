// One save and one load of a game well under way: a full stash and 200 bank transactions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/backend/headless/headless_session.h"
#include "market/market_roll.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/save_load.h"

namespace {

namespace fs = std::filesystem;

class Game_Under_Way {
  public:
    Game_Under_Way() {
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("zv_bench_save_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
        game_ = std::make_unique<zv::Game>(*session_.engine, zv::Game_Paths{folder_, zv::find_shipped_data()});
        zv::add_game_screens(*game_);
        game_->rt().start();
        session_.harness->frames(3);
        game_->rt().goto_screen("rm_main_cities");
        session_.harness->frames(1);
        zv::Game& g = *game_;
        zv::Guarded_Ini_Open(g, zv::products_ini);
        for (int k = 0; k < 20; ++k) {
            const std::string key = std::to_string(k);
            g.ini.write_string(zv::stash_section, key, g.ini.read_string(zv::dopes_section, key, "Weed"));
            g.ini.write_number(zv::stash_pounds_section, key, 5 + k);
            g.ini.write_number(zv::stash_paids_section, key, 900 + 37 * k);
        }
        zv::Guarded_Ini_Close(g, zv::products_ini);
        std::string log = "0|0|\n";
        for (int i = 0; i < 200; ++i) log += std::to_string(100 + i * 13) + "|" + std::to_string(20000 + i * 7) + "|\n";
        g.store.write(zv::transactions_dat, log);
        g.state.trans_hash = zv::Digest_Of(g, zv::transactions_dat);
    }
    ~Game_Under_Way() {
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

void BM_Save_Game(benchmark::State& st) {
    Game_Under_Way w;
    for (auto _ : st) {
        bool ok = zv::Save_Game(w.game());
        benchmark::DoNotOptimize(ok);
        w.game().dialogs().clear_queue();
    }
}
BENCHMARK(BM_Save_Game)->Unit(benchmark::kMillisecond);

void BM_Load_Game(benchmark::State& st) {
    Game_Under_Way w;
    zv::Save_Game(w.game());
    for (auto _ : st) {
        bool ok = zv::Load_Game(w.game());
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_Load_Game)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
