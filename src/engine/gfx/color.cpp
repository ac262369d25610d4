#include "engine/gfx/color.h"

#include <cmath>

namespace zv {

Color mix_color(Color a, Color b, double t) {
    // NaN counts as 0 so that a bad fade never produces garbage colours.
    if (!(t > 0)) return a;
    if (t >= 1) return b;
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return make_color(channel(color_r(a), color_r(b)), channel(color_g(a), color_g(b)),
                      channel(color_b(a), color_b(b)));
}

}  // namespace zv
