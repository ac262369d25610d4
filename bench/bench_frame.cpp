// One frame of 300 objects drawing text, shapes and images through the software renderer, beside one clear of
// the whole screen in the same run.
#include <benchmark/benchmark.h>

#include "bench_game.h"

namespace zv {
namespace {

// One moving object of the load. The step sets x and the draw uses it, so consecutive frames
// differ; n picks the row, the kind of drawing and its variant.
class Busy : public Instance {
  public:
    Busy(int n, const Image& img) : Instance("Busy"), n_(n), img_(img) {}
    void on_step() override { x = static_cast<double>((n_ * 37 + step_++) % 900); }
    void on_draw(Canvas& c) override {
        double yy = (n_ * 53) % 600;
        switch (n_ % 3) {
        case 0: {
            Text_Style st;
            st.font = 16 + n_ % 4 * 4;
            st.color = c_yellow;
            c.text(x, yy, "Humboldt Co. $" + std::to_string(n_ * 10), st);
            break;
        }
        case 1:
            // Two shapes for one object, so the 300 objects make 400 drawing calls a frame.
            c.round_rect(x, yy, x + 60, yy + 30, 10, 10, make_color(80, 40, 160));
            c.circle(x + 30, yy + 15, 12, c_white, c_navy);
            break;
        default:
            c.image(img_, n_ % img_.frames(), x, yy, 1, 1, n_ % 45, c_white, 0.8);
        }
    }

  private:
    int n_;
    int step_ = 0;
    Image img_;
};

void BM_Frame_300_Objects(benchmark::State& state) {
    Headless_Session s;
    Engine& e = *s.engine;
    Image img = e.canvas.make_image(48, 32, 4, [](Canvas& c, int f) {
        c.rect4(0, 0, 48, 32, make_color(255, 60 * f, 0), c_yellow, c_blue, c_green);
    });
    // The lambda holds img by reference and uses it when the screen opens, so img must still be
    // alive then; each Busy keeps an Image member of its own.
    e.runtime.add_screen("rm_bench", [&](Runtime& rt) {
        for (int i = 0; i < 300; ++i) rt.create<Busy>(0, 0, i, img);
    });
    e.runtime.start();
    // One frame ahead of the loop keeps the opening of the screen and the creation of its objects
    // out of the timing.
    e.frame();
    for (auto _ : state) {
        e.frame();
        benchmark::DoNotOptimize(e.runtime.frame_number());
    }
}
BENCHMARK(BM_Frame_300_Objects)->Unit(benchmark::kMillisecond);

BENCHMARK(bench::Full_Screen_Clear)->Name("BM_Full_Screen_Clear")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
