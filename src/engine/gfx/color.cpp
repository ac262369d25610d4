#include "engine/gfx/color.h"

#include <cmath>

namespace zv {

Color mix_color(Color a, Color b, double t) {
    // NaN counts as 0 so that a bad fade never produces garbage colours.
    if (!(t > 0)) return a;
    if (t >= 1) return b;
    // To the nearest, halves away from 0, as std::lround, without its call: particles mix colours by the
    // thousand every frame. Only below a half can v + 0.5 round up to a whole number it does not reach.
    auto channel = [t](int x, int y) {
        const double v = x + (y - x) * t;
        return v < 0.5 ? 0 : static_cast<int>(v + 0.5);
    };
    return make_color(channel(color_r(a), color_r(b)), channel(color_g(a), color_g(b)),
                      channel(color_b(a), color_b(b)));
}

}  // namespace zv
