/*
 * Paints pieces for scenes onto a canvas that the caller is already drawing on. Each function
 * leaves the alpha at 1, so a caller using another alpha must set it again.
 */
#include "assets/service_art_parts.h"

#include <cmath>

namespace zv {

void paint_night_window(Canvas& k, double x1, double y1, double x2, double y2, int stars) {
    k.rect4(x1, y1, x2, y2, make_color(6, 6, 24), make_color(6, 6, 24), make_color(40, 16, 70),
            make_color(40, 16, 70));
    const double w = x2 - x1, h = y2 - y1;
    for (int i = 0; i < stars; ++i) {
        // The remainders keep each star of 2 by 2 inside the window's width and start it in the
        // upper 60 percent. The width must be more than 4.
        const double sx = x1 + std::fmod(i * 97.0 + 13, w - 4), sy = y1 + std::fmod(i * 41.0 + 7, h * 0.6);
        k.set_alpha(0.35 + 0.65 * std::fmod(i * 0.61, 1.0));
        k.rect(sx, sy, sx + 2, sy + 2, make_color(220, 220, 255));
    }
    k.set_alpha(1);
}

void paint_neon_sign(Canvas& k, double cx, double cy, double w, double h, const char* word, int font, Color glow) {
    Text_Style st;
    st.font = font;
    st.bold = true;
    st.halign = align_center;
    st.valign = valign_middle;
    st.color = mix_color(glow, c_white, 0.35);
    k.round_rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 10, 10, make_color(10, 6, 24));
    k.set_alpha(0.3);
    // The halo reaches 6 beyond the plate and goes on before the outline and word, which then stay
    // at full strength.
    k.round_rect(cx - w / 2 - 6, cy - h / 2 - 6, cx + w / 2 + 6, cy + h / 2 + 6, 14, 14, glow);
    k.set_alpha(1);
    k.round_rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 10, 10, glow, true);
    k.text(cx, cy, word, st);
}

void paint_title_rule(Canvas& k) {
    k.line(20, 88, 940, 88, c_green, 1);
    k.set_alpha(0.3);
    k.line(20, 90, 940, 90, c_yellow, 3);
    k.set_alpha(1);
}

}  // namespace zv
