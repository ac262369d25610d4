/*
 * Paints the title screen's backdrop as one 960 by 640 picture, back to front: sky and stars,
 * hills, towers and palms, then the title bar and the caller's panels, so that a later layer
 * covers what lies under it. The random parts come from local generators with fixed seeds, which
 * makes the order of draws inside the loops part of the picture. Helpers that change alpha or
 * blend mode put them back, since the next layer uses the same canvas. The button plates are
 * separate small pictures.
 */
#include "assets/title_art.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "ui/screen_button.h"

namespace zv {

namespace {

constexpr int art_w = 960, art_h = 640;

void paint_sky(Canvas& k) {
    const Color top = make_color(8, 6, 30), mid = make_color(40, 14, 72), low = make_color(110, 34, 110);
    k.rect4(0, 0, art_w, 360, top, top, mid, mid);
    k.rect4(0, 360, art_w, 520, mid, mid, low, low);
    k.rect4(0, 520, art_w, art_h, low, low, make_color(20, 8, 40), make_color(20, 8, 40));
    // Its own fixed generator: the picture is the same at every start and takes none of the game's draws.
    std::minstd_rand sky(6101);
    std::uniform_real_distribution<double> across(0, art_w), down(0, 420), size(0.5, 1.6);
    const Title_Panel& q = title_quote_band;
    for (int i = 0; i < 140; ++i) {
        // The draws run in the order size, x, y, and swapping them would move the stars. The band
        // test allows 2 pixels around the disc: with radius 1, a star at y 42 reaches 45 and
        // clears the band's top at 46, while one at y 44 reaches 47 and is skipped.
        const double r = size(sky), x = across(sky), y = down(sky);
        // Every draw is taken, so the stars elsewhere stay where they always were.
        if (x + r + 2 >= q.x1 && x - r - 2 <= q.x2 && y + r + 2 >= q.y1 && y - r - 2 <= q.y2) continue;
        k.circle(x, y, r, c_white, make_color(120, 110, 255));
    }
    // A low moon behind the haze.
    k.set_alpha(0.25);
    k.circle(800, 150, 70, make_color(255, 220, 250), make_color(90, 30, 120));
    k.set_alpha(1);
    k.circle(800, 150, 34, make_color(255, 250, 230), make_color(230, 200, 240));
}

void paint_hills(Canvas& k) {
    // The hills, one dark ridge of overlapping ellipses, and the sign-less slope under them.
    const Color ridge = make_color(26, 10, 48);
    // Ellipses 320 wide stand 170 apart, so neighbours overlap by 150; their tops cycle through
    // 430, 404 and 378.
    for (int i = 0; i < 7; ++i) {
        const double cx = i * 170.0 - 40;
        k.ellipse(cx - 160, 430 - (i % 3) * 26, cx + 160, 640, ridge, ridge);
    }
}

void paint_skyline(Canvas& k) {
    std::minstd_rand town(3301);
    std::uniform_int_distribution<int> wide(26, 70), tall(40, 190), lit(0, 5);
    const Color tower = make_color(12, 8, 30);
    const Color windows[] = {make_color(255, 236, 64), make_color(70, 255, 128), make_color(255, 140, 220)};
    double xx = -10;
    while (xx < art_w) {
        const double w = wide(town), h = tall(town);
        const double top = 560 - h;
        k.rect(xx, top, xx + w, art_h, tower);
        // Each window takes one draw, and a lit one (one in six) a second for its colour, so a
        // change to the spacing here alters the later towers too.
        for (double wy = top + 8; wy < 600; wy += 12)
            for (double wx = xx + 5; wx + 4 < xx + w - 3; wx += 9)
                if (lit(town) == 0) k.rect(wx, wy, wx + 4, wy + 5, windows[lit(town) % 3]);
        xx += w + 2;
    }
    // The glow of the streets under the towers.
    k.set_blend(Blend::add);
    // Under additive blending black adds nothing, so the glow fades out towards the bottom edge.
    k.set_alpha(0.35);
    k.rect4(0, 560, art_w, art_h, make_color(90, 20, 90), make_color(20, 30, 110), make_color(0, 0, 0),
            make_color(0, 0, 0));
    k.set_alpha(1);
    k.set_blend(Blend::normal);
    // Palms along the boulevard.
    for (double px : {70.0, 300.0, 620.0, 890.0}) {
        k.line(px, 640, px + 6, 520, make_color(8, 4, 18), 4);
        for (int leaf = 0; leaf < 7; ++leaf) {
            // The angles run from 0 to about pi: the outermost tips hang 8 below the crown, the
            // middle one stands 6 above it.
            const double a = (leaf / 6.0) * 3.14159;
            k.line(px + 6, 520, px + 6 + std::cos(a) * 34, 520 - std::sin(a) * 14 + 8, make_color(8, 4, 18), 3);
        }
    }
}

void paint_panel(Canvas& k, const Title_Panel& p) {
    k.set_alpha(0.78);
    k.round_rect(p.x1, p.y1, p.x2, p.y2, 16, 16, make_color(10, 12, 40));
    k.set_alpha(1);
    k.round_rect(p.x1, p.y1, p.x2, p.y2, 16, 16, make_color(150, 70, 220), true);
    k.round_rect(p.x1 + 2, p.y1 + 2, p.x2 - 2, p.y2 - 2, 14, 14, make_color(60, 30, 110), true);
}

}  // namespace

// The painter captures the pointer, not the panels, so the array must stay alive until the painter
// has run.
Image make_title_art(Canvas& c, const Title_Panel* panels, int panel_count) {
    return c.make_image(art_w, art_h, 1, [panels, panel_count](Canvas& k, int) {
        paint_sky(k);
        paint_hills(k);
        paint_skyline(k);
        // The bar the title runs along.
        k.rect4(0, 0, art_w, 40, make_color(30, 8, 60), make_color(30, 8, 60), make_color(10, 4, 30),
                make_color(10, 4, 30));
        k.line(0, 40, art_w, 40, make_color(255, 70, 170), 2);
        for (int i = 0; i < panel_count; ++i) paint_panel(k, panels[i]);
    });
}

Image make_title_button_strip(Canvas& c, int w, int h) { return make_plate_strip(c, w, h, make_color(120, 40, 170)); }

Image make_disabled_plate(Canvas& c, int w, int h) {
    return c.make_image(w, h, 1, [w, h](Canvas& k, int) {
        // The corner radius is capped at half the height: a plate 16 high gets 8, and its inset
        // face 5.
        const double r = std::min(12.0, h / 2.0);
        k.round_rect(0, 0, w, h, r, r, make_color(40, 40, 52));
        k.round_rect(3, 3, w - 3, h - 3, r - 3, r - 3, make_color(96, 96, 110));
    });
}

}  // namespace zv
