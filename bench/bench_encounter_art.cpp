// What the gang, the collectors, the audit and the tiger cost the first time they are met: painting each scene
// (once a run, when its screen first opens) beside a full-screen clear, and synthesizing their sounds (once a
// process, at start-up).
#include <benchmark/benchmark.h>

#include "assets/gang_art.h"
#include "assets/irs_art.h"
#include "assets/shark_art.h"
#include "assets/street_sounds.h"
#include "assets/tiger_art.h"
#include "assets/tiger_sounds.h"
#include "engine/backend/headless/headless_backend.h"

namespace zv {
namespace {

void BM_Clear_Full_Screen(benchmark::State& state) {
    Headless_Backend backend{nullptr};
    for (auto _ : state) {
        backend.canvas().clear(c_navy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Clear_Full_Screen);

template <Image (*Paint)(Canvas&)>
void BM_Paint_Scene(benchmark::State& state) {
    Headless_Backend backend{nullptr};
    for (auto _ : state) {
        Image img = Paint(backend.canvas());
        benchmark::DoNotOptimize(img);
    }
}
Image all_four_tigers(Canvas& c) {
    Image last;
    for (int i = 0; i < tiger_picture_count; ++i) last = make_tiger_picture(c, static_cast<Tiger_Picture>(i));
    return last;
}
BENCHMARK(BM_Paint_Scene<make_gang_alley>)->Name("BM_Paint_Gang_Alley")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint_Scene<make_shark_sidewalk>)->Name("BM_Paint_Shark_Sidewalk")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint_Scene<make_tax_office>)->Name("BM_Paint_Tax_Office")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint_Scene<all_four_tigers>)->Name("BM_Paint_Four_Tigers")->Unit(benchmark::kMillisecond);

void BM_Synthesize_Street_And_Tiger_Sounds(benchmark::State& state) {
    for (auto _ : state) {
        for (auto make : {make_three_shots, make_pistol_volley, make_siren_chirp, make_taser_buzz, make_whip_crack,
                          make_tiger_chuff, make_tiger_purr, make_tiger_attack}) {
            Sound_Buffer b = make();
            benchmark::DoNotOptimize(b);
        }
    }
}
BENCHMARK(BM_Synthesize_Street_And_Tiger_Sounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
