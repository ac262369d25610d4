// One save and one load of a game well under way: a full stash and 200 bank transactions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench_game.h"
#include "market/market_roll.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/save_load.h"

namespace {

namespace fs = std::filesystem;

// A game on rm_main_cities with a full stash and 200 transactions.
struct Game_Under_Way : zv::bench::Bench_Game {
    // Runs once per benchmark function call, ahead of the timed loop, so none of this setup is in
    // the figures.
    Game_Under_Way() : Bench_Game("save") {
        harness().frames(3);
        game().rt().goto_screen("rm_main_cities");
        harness().frames(1);
        zv::Game& g = game();
        // The stash writes have to fall between this open and the close below, which puts the
        // changed file on disk.
        zv::Guarded_Ini_Open(g, zv::products_ini);
        for (int k = 0; k < 20; ++k) {
            const std::string key = std::to_string(k);
            // Each row takes its name from the same key of the dopes section, or "Weed" where
            // there is none; pounds run from 5 to 24 and paids from 900 to 1603.
            g.ini.write_string(zv::stash_section, key, g.ini.read_string(zv::dopes_section, key, "Weed"));
            g.ini.write_number(zv::stash_pounds_section, key, 5 + k);
            g.ini.write_number(zv::stash_paids_section, key, 900 + 37 * k);
        }
        zv::Guarded_Ini_Close(g, zv::products_ini);
        std::string log = "0|0|\n";
        for (int i = 0; i < 200; ++i) log += std::to_string(100 + i * 13) + "|" + std::to_string(20000 + i * 7) + "|\n";
        g.store.write(zv::transactions_dat, log);
        // Taken after the write, so the state holds the digest of this log and not of the one it
        // replaced.
        g.state.trans_hash = zv::Digest_Of(g, zv::transactions_dat);
    }
};

void BM_Save_Game(benchmark::State& st) {
    Game_Under_Way w;
    for (auto _ : st) {
        bool ok = zv::Save_Game(w.game());
        benchmark::DoNotOptimize(ok);
        // Keeps dialogs from piling up from one save to the next; the clearing is timed with the
        // save.
        w.game().dialogs().clear_queue();
    }
}
BENCHMARK(BM_Save_Game)->Unit(benchmark::kMillisecond);

void BM_Load_Game(benchmark::State& st) {
    Game_Under_Way w;
    // Gives the loop a save to read; every pass loads this same one.
    zv::Save_Game(w.game());
    for (auto _ : st) {
        bool ok = zv::Load_Game(w.game());
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_Load_Game)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
