// A frame of the winner's screen with its fireworks at their busiest, and a frame of a police stop showing a
// blow's red flash under the taser's sparks, each beside a full-screen clear in the same run.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "encounters/effects.h"
#include "encounters/encounter_sequence.h"
#include "engine/backend/headless/harness.h"
#include "state/game_files.h"

namespace zv {
namespace {

struct End_Game : bench::Bench_Game {
    End_Game() : Bench_Game("endgame", [](Game& g) { g.store.write(newgame_dat, "\n"); }) {
        harness().frames(6);
        game().state.msg_ok = 0;
    }
    void open(const char* screen, int frames) {
        game().rt().goto_screen(screen);
        harness().frames(frames);
    }
};

void BM_Frame_rm_winner_Fireworks(benchmark::State& state) {
    End_Game e;
    e.game().state.score = 123456;
    // Sparks live up to 55 frames: from then on as many are in the air as the show ever has.
    constexpr int warm = 60, show = 400;
    e.open("rm_winner", warm);
    int frames = warm;
    std::size_t most = 0;
    for (auto _ : state) {
        if (++frames >= show) {
            state.PauseTiming();
            e.open("rm_winner", warm);
            frames = warm;
            state.ResumeTiming();
        }
        e.game().engine.frame();
        most = std::max(most, e.game().rt().particles().count());
    }
    state.counters["most_particles"] = static_cast<double>(most);
}
BENCHMARK(BM_Frame_rm_winner_Fireworks)->Unit(benchmark::kMillisecond);

void BM_Frame_Encounter_Flash_And_Sparks(benchmark::State& state) {
    End_Game e;
    e.open("rm_cops", 2);
    Game& g = e.game();
    auto& owner = g.rt().create<Sequence_Owner>(0, 0, g, tl_Buzz());
    owner.seq.stop();
    Taser_Effect_Visual(g, owner);
    Turn_BG_Red(g);
    e.harness().frames(61);  // the stream at its full size: five a frame for sixty frames
    for (auto _ : state) {
        e.game().engine.frame();
        benchmark::DoNotOptimize(g.rt().frame_number());
    }
    state.counters["particles"] = static_cast<double>(g.rt().particles().count());
}
BENCHMARK(BM_Frame_Encounter_Flash_And_Sparks)->Unit(benchmark::kMillisecond);

BENCHMARK(bench::Full_Screen_Clear)->Name("BM_Full_Screen_Clear")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
