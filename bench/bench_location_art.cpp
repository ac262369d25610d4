// What the location screens' pictures cost to paint (each time a location screen is entered after another
// kind of screen): Los Angeles and the north coast at night with their panels, and a strip of button plates,
// beside a full-screen clear.
#include <benchmark/benchmark.h>

#include "assets/location_art.h"
#include "engine/backend/headless/headless_backend.h"

namespace zv {
namespace {

constexpr Panel panels[] = {
    {20, 20, 330, 200}, {350, 40, 940, 330}, {350, 350, 940, 560}, {20, 220, 330, 560}, {10, 578, 950, 634},
};

void BM_Clear_Full_Screen(benchmark::State& state) {
    Headless_Backend backend{nullptr};
    for (auto _ : state) {
        backend.canvas().clear(c_navy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Clear_Full_Screen)->Unit(benchmark::kMillisecond);

template <Image (*Paint)(Canvas&, const Panel*, int)>
void BM_Paint_Night(benchmark::State& state) {
    Headless_Backend backend{nullptr};
    for (auto _ : state) {
        Image img = Paint(backend.canvas(), panels, 5);
        benchmark::DoNotOptimize(img);
    }
}
BENCHMARK(BM_Paint_Night<make_la_night>)->Name("BM_Paint_LA_Night")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint_Night<make_north_coast_night>)->Name("BM_Paint_North_Coast_Night")->Unit(benchmark::kMillisecond);

void BM_Paint_Location_Button_Strip(benchmark::State& state) {
    Headless_Backend backend{nullptr};
    for (auto _ : state) {
        Image img = make_location_button_strip(backend.canvas());
        benchmark::DoNotOptimize(img);
    }
}
BENCHMARK(BM_Paint_Location_Button_Strip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
