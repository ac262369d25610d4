// One frame of each location screen (update and draw through the software renderer) beside a full-screen
// clear in the same run, and one Buy from the release of the button to the reopened screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/backend/headless/harness.h"
#include "bench_game.h"
#include "market/market_roll.h"
#include "market/trade.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// A new game in Downtown LA on a temporary folder, with pockets and cash to trade.
struct Location_Game : bench::Bench_Game {
    Location_Game() : Bench_Game("location", [](Game& g) { g.store.write(newgame_dat, "\n"); }) {
        for (int i = 0; i < 6; ++i) harness().frames(1);
        game().state.msg_ok = 0;
        set_tally("POCKETS", 100000);
        set_tally("CASH", 1e9);
    }
    void set_tally(const char* key, double v) {
        Guarded_Ini_Open(game(), tally_ini);
        game().ini.write_number(tally_section, key, v);
        Guarded_Ini_Close(game(), tally_ini);
    }
    void open(const char* screen) {
        game().rt().goto_screen(screen);
        harness().frames(2);
    }
};

// `in_full`: every frame drawn as if it changed, as on a screen in motion.
void location_frame(benchmark::State& state, const char* screen, const char* place, bool in_full = false) {
    Location_Game l;
    l.game().state.msg_ok = 0;
    Guarded_Ini_Open(l.game(), tally_ini);
    l.game().ini.write_string(tally_section, "CUR_CTY", place);
    Guarded_Ini_Close(l.game(), tally_ini);
    l.open(screen);
    for (auto _ : state) {
        if (in_full) l.game().engine.recorder.invalidate();
        l.game().engine.frame();
        benchmark::DoNotOptimize(l.game().rt().frame_number());
    }
    state.SetLabel(std::to_string(l.game().engine.recorder.frames_in_part()) + " in part, " +
                   std::to_string(l.game().engine.recorder.surfaces_kept()) + " surfaces kept");
}

// A screen in motion: a stash of six strains whose selected row moves down one every frame, as when a
// player picks what to sell.
void BM_Frame_rm_main_cities_In_Motion(benchmark::State& state) {
    Location_Game l;
    l.game().state.msg_ok = 0;
    Guarded_Ini_Open(l.game(), products_ini);
    const char* strains[] = {"OG", "Jack Herrer", "Trainwreck", "Marine Layer", "Redwood Honey", "Trinity Thunder"};
    for (int k = 0; k < 6; ++k) {
        std::string key = std::to_string(k);
        l.game().ini.write_string(stash_section, key, strains[k]);
        l.game().ini.write_number(stash_pounds_section, key, 10 + k);
        l.game().ini.write_number(stash_paids_section, key, 1000 + 50 * k);
    }
    Guarded_Ini_Close(l.game(), products_ini);
    Guarded_Ini_Open(l.game(), tally_ini);
    l.game().ini.write_string(tally_section, "CUR_CTY", "Downtown LA");
    Guarded_Ini_Close(l.game(), tally_ini);
    l.open("rm_main_cities");
    ui_listbox_ext_Diner* stash = nullptr;
    for (Instance* i : l.game().rt().all_instances())
        if (auto* list = dynamic_cast<ui_listbox_ext_Diner*>(i); list && list->cell(0, 0) == "OG")
            stash = list;
    if (!stash) return state.SkipWithError("no stash list");
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % 6;
        stash->itemindex = row;
        l.game().engine.frame();
        benchmark::DoNotOptimize(l.game().rt().frame_number());
    }
    // A label, not a counter: the table reads this file's results as CSV, which wants the same counters in every row.
    state.SetLabel(std::to_string(l.game().engine.recorder.frames_in_part()) + " frames drawn in part");
}

void BM_Frame_rm_main_cities(benchmark::State& state) { location_frame(state, "rm_main_cities", "Downtown LA"); }

void BM_Frame_rm_main_counties(benchmark::State& state) { location_frame(state, "rm_main_counties", "Humboldt Co."); }
// Granny's clothing store with nothing touched, frame after frame, as a player reading its lists sees it.
void BM_Frame_rm_store_threads_At_Rest(benchmark::State& state) {
    location_frame(state, "rm_store_threads", "Downtown LA");
}
void BM_Frame_rm_main_cities_Drawn_In_Full(benchmark::State& state) {
    location_frame(state, "rm_main_cities", "Downtown LA", true);
}
BENCHMARK(BM_Frame_rm_main_cities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_rm_main_cities_Drawn_In_Full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_rm_main_cities_In_Motion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_rm_main_counties)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_rm_store_threads_At_Rest)->Unit(benchmark::kMillisecond);

BENCHMARK(bench::Full_Screen_Clear)->Name("BM_Full_Screen_Clear")->Unit(benchmark::kMillisecond);

// Release of But_Buy over the button, the box answered "1", through to the reopened screen's first frame.
void BM_Buy_To_Reopened_Screen(benchmark::State& state) {
    Location_Game l;
    Guarded_Ini_Open(l.game(), tally_ini);
    l.game().ini.write_string(tally_section, "CUR_CTY", "Humboldt Co.");
    Guarded_Ini_Close(l.game(), tally_ini);
    l.open("rm_main_counties");
    Harness& h = l.harness();
    for (auto _ : state) {
        state.PauseTiming();
        Guarded_Ini_Open(l.game(), products_ini);
        l.game().ini.write_number("DopesCurLocPounds", "0", 50);
        Guarded_Ini_Close(l.game(), products_ini);
        l.game().state.itemIndex = 0;
        h.answer("1");
        h.press("But_Buy");
        state.ResumeTiming();
        h.release("But_Buy");  // the release frame runs Buy and ends with the screen reopened
        h.frames(1);           // the reopened screen's first frame
    }
}
BENCHMARK(BM_Buy_To_Reopened_Screen)->Unit(benchmark::kMillisecond);

// Back from the store to Downtown LA: the city's first two frames, its pictures painted again if nothing kept them.
void BM_Store_Back_To_LA(benchmark::State& state) {
    Location_Game l;
    for (auto _ : state) {
        state.PauseTiming();
        l.open("rm_store_threads");
        state.ResumeTiming();
        l.open("rm_main_cities");
    }
}
BENCHMARK(BM_Store_Back_To_LA)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
