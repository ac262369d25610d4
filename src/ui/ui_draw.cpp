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
    if (!(half > 0)) return;
    if (centre == edge) {
        c.round_rect(x1, y1, x2, y2, rx, ry, centre);
        return;
    }
    int bands = std::clamp(static_cast<int>(half / 1.5), 1, 12);
    for (int i = 0; i < bands; ++i) {
        double inset = half * i / bands;
        double t = bands == 1 ? 1 : static_cast<double>(i) / (bands - 1);
        c.round_rect(x1 + inset, y1 + inset, x2 - inset, y2 - inset, std::max(0.0, rx - inset),
                     std::max(0.0, ry - inset), mix_color(edge, centre, t));
    }
}

void image_at_alpha(Canvas& c, const Image& img, int frame, double x, double y, double xscale, double yscale,
                    double angle, Color tint, double alpha) {
    double was = c.alpha();
    c.set_alpha(1);
    c.image(img, frame, x, y, xscale, yscale, angle, tint, std::clamp(alpha, 0.0, 1.0));
    c.set_alpha(was);
}

}  // namespace zv
