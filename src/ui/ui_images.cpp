#include "ui/ui_images.h"

#include <cmath>
#include <numbers>

namespace zv {

namespace {

using namespace ui_palette;

// A plate lit from above: a dark rim, the body, and a soft highlight across its upper half.
void plate(Canvas& c, double x1, double y1, double x2, double y2, double r, Color body, Color rim) {
    c.round_rect(x1, y1, x2, y2, r, r, rim);
    c.round_rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, r - 1, r - 1, body);
    for (double part : {0.42, 0.3}) {
        c.set_alpha(0.07);
        c.round_rect(x1 + 3, y1 + 2, x2 - 3, y1 + (y2 - y1) * part, r - 2, r - 2, c_white);
    }
    c.set_alpha(1);
}

// A chevron of two thick strokes pointing right, centred on (cx, cy).
void chevron(Canvas& c, double cx, double cy, double size, double width, Color col) {
    c.line(cx - size / 2, cy - size, cx + size / 2, cy, col, width);
    c.line(cx + size / 2, cy, cx - size / 2, cy + size, col, width);
    c.circle(cx + size / 2, cy, width / 2, col, col);
}

void tick(Canvas& c, double x, double y, double s, double width, Color col) {
    c.line(x, y + s * 0.55, x + s * 0.38, y + s * 0.9, col, width);
    c.line(x + s * 0.38, y + s * 0.9, x + s, y + s * 0.1, col, width);
}

void cross(Canvas& c, double x1, double y1, double x2, double y2, double width, Color col) {
    c.line(x1, y1, x2, y2, col, width);
    c.line(x2, y1, x1, y2, col, width);
}

// Light arrows with a darker edge, so that a tint gives them its colour and they still read on any ground.
void arrow(Canvas& c, bool down) {
    double tip = down ? 26 : 6, base = down ? 8 : 24;
    c.triangle(4, base, 28, base, 16, tip, make_color(70, 70, 70));
    double s = down ? 1 : -1;
    c.triangle(7, base + s * 1, 25, base + s * 1, 16, tip - s * 2.5, c_white);
    c.set_alpha(0.5);
    c.triangle(10, base + s * 2, 22, base + s * 2, 16, tip - s * 7, make_color(210, 210, 210));
    c.set_alpha(1);
}

void paint_list(Canvas& c, int f) {
    switch (f) {
    case 0: plate(c, 1, 1, 31, 31, 6, navy, purple); break;
    case 1:
        c.circle(16, 16, 7, neon_yellow, make_color(200, 150, 20));
        break;
    case 2: tick(c, 6, 7, 20, 4, neon_green); break;
    case 3:
        chevron(c, 16, 16, 12, 6, ink);
        chevron(c, 15, 16, 11, 3.5, neon_yellow);
        break;
    case 4: arrow(c, true); break;
    default: arrow(c, false); break;
    }
}

void paint_checks(Canvas& c, int f) {
    if (f < 2) {
        plate(c, 3, 3, 29, 29, 5, navy, neon_yellow);
        if (f == 1) {
            tick(c, 8, 9, 17, 5, ink);
            tick(c, 8, 8, 17, 3.5, neon_green);
        }
        return;
    }
    c.circle(16, 16, 13, neon_yellow, neon_yellow);
    c.circle(16, 16, 11.5, navy, deep_purple);
    if (f == 3) c.circle(16, 16, 6.5, c_white, neon_green);
}

void paint_combo(Canvas& c, int f) {
    plate(c, 1, 1, 31, 31, 6, f == 1 ? make_color(0, 110, 40) : navy, purple);
    double d = f == 1 ? 1 : 0;
    c.triangle(8 + d, 12 + d, 24 + d, 12 + d, 16 + d, 22 + d, neon_yellow);
}

void paint_keys(Canvas& c, int f) {
    const Color col = c_white;
    switch (f) {
    case 0:  // backspace: an arrow-headed tag with a cross in it
        c.triangle(3, 16, 11, 7, 11, 25, col);
        c.rect(11, 7, 29, 25, col);
        cross(c, 15, 11, 24, 21, 2.5, ink);
        break;
    case 1:  // enter: a hooked arrow
        c.line(25, 6, 25, 19, col, 3);
        c.line(25, 19, 10, 19, col, 3);
        c.triangle(4, 19, 12, 12, 12, 26, col);
        break;
    case 2:
    case 3:  // shift, and caps lock with its bar
        c.triangle(16, 3, 3, 17, 29, 17, col);
        c.rect(10, 17, 22, 24, col);
        if (f == 3) c.rect(10, 26, 22, 29, neon_green);
        break;
    case 4:  // space: an open bracket lying down
        c.line(4, 16, 4, 24, col, 3);
        c.line(4, 24, 28, 24, col, 3);
        c.line(28, 24, 28, 16, col, 3);
        break;
    case 5:  // hide: a small keyboard over a down arrow
        c.round_rect(3, 4, 29, 18, 3, 3, col);
        for (int i = 0; i < 4; ++i) c.rect(6 + i * 6, 7, 9 + i * 6, 10, ink);
        c.rect(9, 13, 23, 15, ink);
        c.triangle(10, 21, 22, 21, 16, 29, col);
        break;
    case 6: c.triangle(6, 16, 24, 5, 24, 27, col); break;
    default: c.triangle(26, 16, 8, 5, 8, 27, col); break;
    }
}

void paint_icons(Canvas& c, int f) {
    const Color rims[] = {make_color(40, 120, 255), make_color(150, 60, 255), neon_yellow,
                          make_color(255, 50, 60), neon_green, make_color(150, 150, 170)};
    const Color rim = rims[f % 6];
    c.circle(24, 24, 22, rim, mix_color(rim, c_black, 0.45));
    c.circle(24, 24, 18, navy, deep_purple);
    Text_Style st;
    st.font = 30;
    st.bold = true;
    st.color = rim;
    st.halign = align_center;
    st.valign = valign_middle;
    switch (f) {
    case 0: c.text(24, 24, "i", st); break;
    case 1: c.text(24, 24, "?", st); break;
    case 2: c.text(24, 24, "!", st); break;
    case 3:
    case 5: cross(c, 15, 15, 33, 33, 5, rim); break;
    default: tick(c, 13, 14, 22, 5, rim); break;
    }
}

void paint_star(Canvas& c) {
    c.triangle(8, 0, 6, 8, 10, 8, c_white);
    c.triangle(8, 16, 6, 8, 10, 8, c_white);
    c.triangle(0, 8, 8, 6, 8, 10, c_white);
    c.triangle(16, 8, 8, 6, 8, 10, c_white);
    c.circle(8, 8, 3, c_white, c_white);
}

void paint_bar(Canvas& c, int f) {
    // Caps are the halves of a pill; the middle is its body. A light top edge reads as a rounded tube.
    const double left = f == 0 ? 0 : -12, right = left + 24;
    if (f == 1) {
        c.rect(0, 0, 12, 24, make_color(215, 215, 215));
        c.rect(0, 3, 12, 8, c_white);
        c.rect(0, 19, 12, 24, make_color(170, 170, 170));
        return;
    }
    c.round_rect(left, 0, right, 24, 11, 11, make_color(215, 215, 215));
    c.round_rect(left + 3, 3, right - 3, 8, 3, 3, c_white);
    c.set_alpha(0.6);
    c.round_rect(left + 2, 18, right - 2, 23, 4, 4, make_color(150, 150, 150));
    c.set_alpha(1);
}

void paint_bubble(Canvas& c) {
    // The tail first, so that the body covers where they meet.
    c.triangle(22, 104, 70, 104, 1, 139, neon_yellow);
    c.round_rect(10, 2, 238, 112, 24, 24, neon_yellow);
    c.round_rect(13, 5, 235, 109, 21, 21, navy);
    c.triangle(27, 106, 64, 106, 7, 133, navy);
    c.round_rect(18, 10, 230, 104, 17, 17, deep_purple);
    c.triangle(30, 102, 60, 102, 10, 128, deep_purple);
    // No highlight across the top: the bubble is drawn mirrored, and a light would then come from below.
}

}  // namespace

Ui_Images make_ui_images(Canvas& c) {
    Ui_Images im;
    im.list = c.make_image(32, 32, 6, paint_list);
    im.checks = c.make_image(32, 32, 4, paint_checks);
    im.combo = c.make_image(32, 32, 2, paint_combo);
    im.keys = c.make_image(32, 32, 8, paint_keys);
    im.icons = c.make_image(48, 48, 6, paint_icons);
    im.star = c.make_image(16, 16, 1, [](Canvas& cv, int) { paint_star(cv); });
    if (im.star.valid()) im.star.set_origin(8, 8);
    im.bar = c.make_image(12, 24, 3, paint_bar);
    im.bubble = c.make_image(240, 140, 1, [](Canvas& cv, int) { paint_bubble(cv); });
    im.bubble_text = {28, 16, 192, 82};
    im.button = c.make_image(128, 40, 1, [](Canvas& cv, int) { plate(cv, 0, 0, 128, 40, 14, navy, c_blue); });
    im.label = c.make_image(128, 32, 1, [](Canvas&, int) {});
    im.panel = c.make_image(128, 128, 1, [](Canvas& cv, int) { plate(cv, 0, 0, 128, 128, 15, navy, purple); });
    im.picture = c.make_image(64, 64, 1, [](Canvas& cv, int) {
        plate(cv, 0, 0, 64, 64, 10, deep_purple, purple);
        cv.triangle(10, 52, 28, 26, 44, 52, neon_green);
        cv.circle(46, 18, 7, neon_yellow, neon_yellow);
    });
    return im;
}

}  // namespace zv
