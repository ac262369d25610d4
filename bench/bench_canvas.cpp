// The canvas alone on the headless software target: one frame of 300 items (texts, shapes, images)
// against one clear of the whole screen, the floor of any frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_canvas.h"

namespace zv {
namespace {

// Backend, pictures and labels for the drawing benchmarks, built before their timed loops. backend
// has to stay the first member: its canvas paints the images in the constructor, and members are
// destroyed in reverse order, so the images go before the canvas that made them.
struct Scene {
    Headless_Backend backend{nullptr};
    Image button;
    Image sprite;
    std::vector<std::string> labels;

    Scene() {
        Canvas& c = backend.canvas();
        button = c.make_image(180, 48, 3, [](Canvas& p, int f) {
            p.round_rect(0, 0, 180, 48, 12, 12, make_color(20, 10, 40));
            p.round_rect(2, 2, 178, 46, 10, 10, f == 1 ? make_color(120, 40, 160) : make_color(90, 30, 130));
        });
        sprite = c.make_image(32, 32, 4, [](Canvas& p, int f) {
            p.circle(16, 16, 14, c_white, make_color(60 * f, 200, 255 - 60 * f));
        });
        sprite.set_origin(16, 16);
        // One label for each text in draw_items(): i / 3 runs from 0 to 99 there, so a shorter
        // list would be read past its end.
        for (int i = 0; i < 100; ++i) labels.push_back("Humboldt Co. $" + std::to_string(1000 + i * 37));
    }
};

void draw_items(Canvas& c, const Scene& s, int frame) {
    c.rect4(0, 0, 960, 640, c_navy, make_color(60, 0, 90), make_color(40, 0, 70), make_color(10, 0, 40));
    Text_Style st;
    st.color = c_yellow;
    for (int i = 0; i < 300; ++i) {
        // Each frame moves an item one pixel right and wraps it at 900: item 30 is at x = 1110 %
        // 900 = 210 in frame 0 and at 211 in frame 1, with y fixed at 390.
        double x = (i * 37 + frame) % 900, y = (i * 53) % 600;
        switch (i % 3) {
            case 0:
                st.font = 16 + i % 4 * 4;
                c.text(x, y, s.labels[static_cast<std::size_t>(i / 3)], st);
                break;
            case 1:
                if (i % 2)
                    c.round_rect(x, y, x + 60, y + 30, 10, 10, make_color(80, 40, 160));
                else
                    c.circle(x + 20, y + 20, 18, c_white, c_navy);
                break;
            default:
                if (i % 5 == 0)
                    c.image(s.button, i % 3, x, y);
                else
                    c.image(s.sprite, i % 4, x, y, 1, 1, 0, c_white, 0.8);
        }
    }
}

void BM_Canvas_Frame_300_Items(benchmark::State& state) {
    Scene s;
    Canvas& c = s.backend.canvas();
    int frame = 0;
    draw_items(c, s, frame);  // the text lines are rasterized once, as in a running game
    for (auto _ : state) {
        draw_items(c, s, ++frame);
        // The clear benchmark reads the screen back too, so that cost is in both figures.
        benchmark::DoNotOptimize(c.read_screen().front());
    }
}
BENCHMARK(BM_Canvas_Frame_300_Items)->Unit(benchmark::kMillisecond);

void BM_Canvas_Clear(benchmark::State& state) {
    Scene s;
    Canvas& c = s.backend.canvas();
    for (auto _ : state) {
        c.clear(c_navy);
        benchmark::DoNotOptimize(c.read_screen().front());
    }
}
BENCHMARK(BM_Canvas_Clear)->Unit(benchmark::kMillisecond);

// Two thousand small added sparks in one batch, the load of the winner's fireworks, blended by each of the
// ways this processor has (the argument: narrowest first).
void BM_Canvas_Sparks_Batch(benchmark::State& state) {
    const auto& ways = blend_ways();
    // The registration asks for positions 0 to 2 on any processor, so this check has to come
    // before the list is indexed.
    if (static_cast<std::size_t>(state.range(0)) >= ways.size()) {
        state.SkipWithError("this processor lacks that way");
        return;
    }
    Scene s;
    auto& c = dynamic_cast<Sdl_Canvas&>(s.backend.canvas());
    c.sprite_blend_way = ways[static_cast<std::size_t>(state.range(0))];
    std::vector<Sprite> batch;
    for (int k = 0; k < 2000; ++k) {
        // Sizes run from 0.3 to 0.48, so the 32-pixel sprite is at most about 15 pixels wide, and
        // positions of 40 to 919 by 40 to 599 keep each spark whole on the 960 by 640 screen.
        const double size = 0.3 + 0.2 * ((k * 7) % 10) / 10.0;
        batch.push_back(Sprite{k % 4, 40.0 + (k * 97) % 880, 40.0 + (k * 61) % 560, size, size, 0,
                               make_color(255, 120 + k % 120, 40 + k % 200), 0.3 + 0.7 * ((k * 13) % 10) / 10.0});
    }
    for (auto _ : state) {
        // The pass before left the canvas adding, so normal is set again ahead of the clear.
        c.set_blend(Blend::normal);
        c.clear(c_navy);
        c.set_blend(Blend::add);
        c.sprites(s.sprite, batch);
        benchmark::DoNotOptimize(c.width());
    }
    c.set_blend(Blend::normal);
    state.SetLabel(std::to_string(static_cast<int>(c.sprite_blend_way)));
}
BENCHMARK(BM_Canvas_Sparks_Batch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_Headless_Backend_Create(benchmark::State& state) {
    for (auto _ : state) {
        // b is destroyed at the end of each pass, so the figure covers teardown as well as
        // creation.
        Headless_Backend b(nullptr);
        benchmark::DoNotOptimize(&b);
    }
}
BENCHMARK(BM_Headless_Backend_Create)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
