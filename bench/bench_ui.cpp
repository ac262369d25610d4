// The toolkit's lists through the software renderer: one frame of an extended list drawn row by row by a
// line-draw routine (500 and 5,000 rows, at the top and scrolled to the end), one frame of a memo box of
// 5,000 words, the wrapping of those words, and an empty frame beside them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/backend/headless/headless_session.h"
#include "ui/ui.h"

namespace zv {
namespace {

void add_market_rows(Ui_Toolkit& tk) {
    tk.routines.add_ext_line_draw(
        "Bench_Rows", [](ui_listbox_ext_Diner& l, int i, double x, double y, double th, double w,
                         const std::string& item, int selected) -> double {
            if (i % 10 == 9) return 0;  // an empty row of the table
            Canvas& c = l.canvas();
            Text_Style st = l.row_style();
            if (selected) c.rect(x, y, x + w, y + th, c_navy);
            c.text(x + 10, y + 4, "Strain " + item, st);
            st.halign = align_right;
            c.text(x + w - 140, y + 4, std::to_string(i % 300) + " lbs", st);
            c.text(x + w - 10, y + 4, "$" + std::to_string(1000 + i % 977), st);
            c.line(x + 6, y + th, x + w - 6, y + th, ui_palette::purple);
            return i % 7 == 0 ? th + 12 : th;
        });
}

void start(Engine& e) {
    e.runtime.add_screen("rm_bench", [](Runtime&) {});
    e.runtime.start();
}

void BM_Empty_Frame(benchmark::State& state) {
    Headless_Session s;
    Engine& e = *s.engine;
    start(e);
    e.frame();
    for (auto _ : state) e.frame();
}
BENCHMARK(BM_Empty_Frame)->Unit(benchmark::kMillisecond);

// Args: rows, and 1 to be scrolled to the end (every row above then measured at opacity 0).
void BM_Extended_List_Frame(benchmark::State& state) {
    Headless_Session s;
    Engine& e = *s.engine;
    start(e);
    add_market_rows(*ui_toolkit(e));
    auto& l = e.runtime.create<ui_listbox_ext_Diner>(40, 60, e);
    l.set_size(600, 520);
    l.uiFont = 20;
    l.uiTextColor = ui_palette::neon_yellow;
    l.uiBackColor = ui_palette::navy;
    l.uiCustomDrawScript = "Bench_Rows";
    l.items.clear();
    for (int i = 0; i < state.range(0); ++i) l.items.push_back(std::to_string(i));
    l.itemindex = 3;
    e.frame();
    if (state.range(1) == 1) {
        l.set_scroll_offset(l.bottom_limit());
        e.frame();
    }
    for (auto _ : state) e.frame();
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Extended_List_Frame)
    ->Args({500, 0})
    ->Args({5000, 0})
    ->Args({500, 1})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond);

std::string five_thousand_words() {
    const char* words[] = {"The", "cruiser", "pulls", "over", "on", "Highway", "101,", "and", "Officer",
                           "Daly", "asks", "about", "the", "35", "lbs", "of", "Purple", "Haze.#"};
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        text += words[i % 18];
        text += ' ';
    }
    return text;
}

void BM_Memo_Box_Frame(benchmark::State& state) {
    Headless_Session s;
    Engine& e = *s.engine;
    start(e);
    auto& m = e.runtime.create<ui_listbox>(80, 80, e);
    m.set_size(520, 400);
    m.uiFont = 20;
    m.uiTextColor = c_white;
    m.uiBackColor = ui_palette::deep_purple;
    m.uiMemo = five_thousand_words();
    e.frame();
    m.set_scroll_offset(m.bottom_limit() / 2);
    for (auto _ : state) e.frame();
    state.counters["rows"] = static_cast<double>(m.items.size());
}
BENCHMARK(BM_Memo_Box_Frame)->Unit(benchmark::kMillisecond);

void BM_Memo_Wrap_5000_Words(benchmark::State& state) {
    Headless_Session s;
    std::string text = five_thousand_words();
    for (auto _ : state) benchmark::DoNotOptimize(wrap_memo(s.engine->canvas, text, 20, 520));
}
BENCHMARK(BM_Memo_Wrap_5000_Words)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
