/*
 * Counts a star's life down step by step and derives its size and opacity from the share of life
 * left.
 */
#include "ui/ui_particle.h"

#include <algorithm>

#include "ui/ui_toolkit.h"

namespace zv {

ui_particle::ui_particle(Engine& engine, int size, Color color) : Instance("ui_particle"), color_(color) {
    size = std::clamp(size, 0, 2);
    scale_ = 0.5 + 0.5 * size;
    // Lives of 14, 20 or 26 steps; the total stays as the divisor for fading.
    total_ = life = 14 + 6 * size;
    spin_ = static_cast<double>(engine.random.whole(-8, 8));
    star_ = ui_toolkit(engine)->images.star;
}

void ui_particle::on_step() {
    y -= 0.6;
    angle += spin_;
    if (--life <= 0) destroy();
}

void ui_particle::on_draw(Canvas& c) {
    double t = static_cast<double>(life) / total_;
    double s = scale_ * (0.6 + 0.4 * t);
    // Opaque until a third of the life has passed; at half it is 0.75.
    double a = std::clamp(t * 1.5, 0.0, 1.0);
    if (star_.valid()) {
        c.set_blend(Blend::add);
        // Centred on the particle's point whatever its turn.
        c.image(star_, 0, x, y, s, s, angle, color_, a);
        c.set_blend(Blend::normal);
    } else {
        c.circle(x, y, 4 * s, color_, color_);
    }
}

}  // namespace zv
