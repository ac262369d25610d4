// One frame of each page of the toolkit's gallery through the software renderer, beside one clear of the
// whole screen in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_game.h"
#include "engine/backend/headless/headless_session.h"
#include "gallery.h"
#include "ui/ui_keyboard.h"

namespace zv {
namespace {

void BM_Gallery_Frame(benchmark::State& state) {
    Headless_Session s;
    const int page = static_cast<int>(state.range(0));
    gallery::add_gallery_screen(*s.engine, page);
    s.engine->runtime.start();
    s.harness->frames(30);
    for (auto _ : state) {
        s.engine->frame();
        benchmark::DoNotOptimize(s.engine->runtime.frame_number());
    }
    state.SetLabel(gallery::gallery_pages()[static_cast<std::size_t>(page)]);
}
BENCHMARK(BM_Gallery_Frame)->DenseRange(0, static_cast<int>(gallery::gallery_pages().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// The keyboard page with the board up over its pushed-up field.
void BM_Gallery_Keyboard_Shown(benchmark::State& state) {
    Headless_Session s;
    const auto pages = gallery::gallery_pages();
    const int page = static_cast<int>(std::find(pages.begin(), pages.end(), "Keyboard") - pages.begin());
    gallery::add_gallery_screen(*s.engine, page);
    s.engine->runtime.start();
    s.harness->frames(2);
    Instance* field = s.engine->runtime.instances_of("ui_editbox").back();
    Rect r = field->bounds();
    s.harness->click_at(r.x + 10, r.y + r.h / 2);
    s.harness->frames(40);
    auto* board = static_cast<ui_keyboard*>(s.engine->runtime.first_of("ui_keyboard"));
    if (!board || !board->shown()) state.SkipWithError("the keyboard did not come up");
    for (auto _ : state) {
        s.engine->frame();
        benchmark::DoNotOptimize(s.engine->runtime.frame_number());
    }
}
BENCHMARK(BM_Gallery_Keyboard_Shown)->Unit(benchmark::kMillisecond);

BENCHMARK(bench::Full_Screen_Clear)->Name("BM_Full_Screen_Clear")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
