/*
 * Builds a plate from nested rounded rectangles, the widest first, so each smaller band covers the
 * middle of the last and leaves a strip of rim colour showing. Both routines put the canvas
 * opacity back as they found it.
 */
#include "ui/ui_draw.h"

#include <algorithm>
#include <cmath>

namespace zv {

void shaded_round_rect(Canvas& c, double x1, double y1, double x2, double y2, double rx, double ry, Color centre,
                       Color edge, bool outline) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (outline) {
        c.round_rect(x1, y1, x2, y2, rx, ry, edge, true);
        return;
    }
    double half = std::min(x2 - x1, y2 - y1) / 2;
    // The negated test also returns when half is NaN, which `half <= 0` would let through.
    if (!(half > 0)) return;
    if (centre == edge) {
        c.round_rect(x1, y1, x2, y2, rx, ry, centre);
        return;
    }
    // Bands a pixel or two apart read as a smooth slope; eased so the rim stays narrow and bright.
    int bands = std::clamp(static_cast<int>(half), 1, 24);
    for (int i = 0; i < bands; ++i) {
        double inset = half * i / bands;
        double t = bands == 1 ? 1 : static_cast<double>(i) / (bands - 1);
        // With half = 10 there are ten bands; at i = 5, t rises from 0.56 to 0.80, already close
        // to the centre colour.
        t = 1 - (1 - t) * (1 - t);
        c.round_rect(x1 + inset, y1 + inset, x2 - inset, y2 - inset, std::max(0.0, rx - inset),
                     std::max(0.0, ry - inset), mix_color(edge, centre, t));
    }
    // The soft bevel: light catching the upper half.
    double was = c.alpha();
    double in = std::min(3.0, half / 4);
    // The three strips overlap, so the top gets all three layers of white and the lowest part one.
    for (double part : {0.5, 0.36, 0.22}) {
        c.set_alpha(was * 0.05);
        c.round_rect(x1 + in, y1 + in, x2 - in, y1 + (y2 - y1) * part, std::max(0.0, rx - in),
                     std::max(0.0, ry - in), c_white);
    }
    c.set_alpha(was);
}

void image_at_alpha(Canvas& c, const Image& img, int frame, double x, double y, double xscale, double yscale,
                    double angle, Color tint, double alpha) {
    double was = c.alpha();
    c.set_alpha(1);
    c.image(img, frame, x, y, xscale, yscale, angle, tint, std::clamp(alpha, 0.0, 1.0));
    c.set_alpha(was);
}

}  // namespace zv
