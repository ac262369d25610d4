/*
 * Paints two night backgrounds with their list panels already in the picture, and makes two strips
 * of button plates. Both backgrounds start from the same sky, lay scenery over it from far to near
 * and put the panels on last, so nothing in the scene covers them. Each has a fixed seed, and its
 * stars, buildings or ridges draw from one engine in turn.
 */
#include "assets/location_art.h"

#include <random>

#include "ui/screen_button.h"

namespace zv {

namespace {

const Color sky_top = make_color(4, 6, 30);
const Color sky_low = make_color(52, 18, 86);

void sky(Canvas& c, std::minstd_rand& rnd) {
    c.rect4(0, 0, screen_w, screen_h, sky_top, sky_top, sky_low, sky_low);
    std::uniform_real_distribution<double> across(0, screen_w), down(0, 380), size(0.5, 1.6);
    for (int i = 0; i < 140; ++i) c.circle(across(rnd), down(rnd), size(rnd), c_white, make_color(90, 100, 220));
}

// p must point to at least n panels; with n = 0 nothing is drawn. Each panel is a nearly solid
// fill and then an outline at full opacity, which also leaves the opacity at 1.
void panels(Canvas& c, const Panel* p, int n) {
    for (int i = 0; i < n; ++i) {
        // Dense enough that lit windows and stars behind a list never cut through its text.
        c.set_alpha(0.92);
        c.round_rect(p[i].x1, p[i].y1, p[i].x2, p[i].y2, 12, 12, make_color(10, 8, 36));
        c.set_alpha(1);
        c.round_rect(p[i].x1, p[i].y1, p[i].x2, p[i].y2, 12, 12, make_color(120, 70, 190), true);
    }
}

}  // namespace

Image make_la_night(Canvas& c, const Panel* p, int n) {
    // The lambda keeps the pointer and not the panels themselves, so the caller's array has to
    // exist whenever make_image runs it.
    return c.make_image(screen_w, screen_h, 1, [p, n](Canvas& k, int) {
        std::minstd_rand rnd(1984);
        sky(k, rnd);
        // A violet glow of the city over the horizon.
        k.ellipse(-200, 380, 1160, 760, make_color(150, 40, 150), sky_low);
        // The skyline, far row then near row, with lit windows.
        std::uniform_int_distribution<int> wide(30, 70), tall(80, 260), lit(0, 5);
        // The far row is lighter, gets 60 pixels of extra height and starts off screen at -20, so
        // its roofs show over the darker near row.
        for (int row = 0; row < 2; ++row) {
            const Color wall = row == 0 ? make_color(34, 20, 64) : make_color(16, 10, 36);
            double x = row == 0 ? -20 : 0;
            while (x < screen_w) {
                const double w = wide(rnd), h = tall(rnd) + (row == 0 ? 60 : 0);
                const double top = screen_h - 40 - h;
                k.rect(x, top, x + w, screen_h - 40, wall);
                // The limits leave a margin of wall around the windows. A window is lit on one
                // value in six, and each one takes a draw, lit or not.
                for (double wy = top + 8; wy < screen_h - 50; wy += 12)
                    for (double wx = x + 5; wx < x + w - 6; wx += 10)
                        if (lit(rnd) == 0) k.rect(wx, wy, wx + 4, wy + 6, row == 0 ? make_color(150, 130, 60) : c_yellow);
                x += w + (row == 0 ? 6 : 14);
            }
        }
        // Palms along the boulevard.
        for (double px = 40; px < screen_w; px += 150) {
            k.line(px, screen_h - 40, px + 8, screen_h - 150, make_color(10, 6, 20), 5);
            // The squared term makes the outer fronds droop: their tips are at screen_h - 128 for
            // f = 2 or -2, at screen_h - 137 for 1 or -1. The middle one ends at screen_h - 140,
            // over the trunk.
            for (int f = -2; f <= 2; ++f) k.line(px + 8, screen_h - 150, px + 8 + f * 18, screen_h - 140 + f * f * 3, make_color(10, 6, 20), 3);
        }
        k.rect(0, screen_h - 40, screen_w, screen_h, make_color(12, 8, 24));
        panels(k, p, n);
    });
}

Image make_north_coast_night(Canvas& c, const Panel* p, int n) {
    return c.make_image(screen_w, screen_h, 1, [p, n](Canvas& k, int) {
        std::minstd_rand rnd(1849);
        sky(k, rnd);
        // The moon rising over the ridges, in the open sky below the county's few service buttons.
        k.circle(866, 300, 40, make_color(255, 250, 220), make_color(200, 200, 170));
        k.circle(850, 288, 7, make_color(215, 210, 180), make_color(230, 225, 195));
        // Ridges, far to near.
        const Color ridge[3] = {make_color(40, 26, 80), make_color(24, 18, 56), make_color(10, 14, 34)};
        // Bases step down from 360 to 480, so each nearer ridge leaves the peaks of the one behind
        // it in view.
        for (int r = 0; r < 3; ++r) {
            const double base = 360 + r * 60;
            std::uniform_real_distribution<double> rise(20, 90);
            double x = -40, y = base;
            while (x < screen_w + 40) {
                const double nx = x + 80, ny = base - rise(rnd);
                // Each peak is a triangle 160 wide while x advances by 80, so neighbours overlap
                // by half and leave no gaps down to the bottom of the screen.
                k.triangle(x, screen_h, nx, ny, nx + 80, screen_h, ridge[r]);
                x = nx;
                y = ny;
            }
            (void)y;
        }
        // The ocean on the left; its glints would only show as stray lines through the panels over it.
        k.rect4(0, 520, 420, screen_h, make_color(10, 20, 60), make_color(20, 30, 80), make_color(8, 12, 40),
                make_color(6, 10, 30));
        // Redwoods.
        std::uniform_real_distribution<double> tree_h(70, 150);
        // Trees start just right of the ocean, which ends at x = 420. Each is 32 wide with 34
        // between centres, so they stand almost touching, on the ground strip painted next.
        for (double tx = 430; tx < screen_w; tx += 34) {
            const double h = tree_h(rnd);
            k.triangle(tx - 16, screen_h - 30, tx, screen_h - 30 - h, tx + 16, screen_h - 30, make_color(6, 22, 18));
        }
        k.rect(0, screen_h - 30, screen_w, screen_h, make_color(6, 10, 16));
        panels(k, p, n);
    });
}

Image make_location_button_strip(Canvas& c) {
    return make_plate_strip(c, location_button_w, location_button_h, make_color(30, 60, 170));
}

// Here the caller chooses the plate size, while the location strip takes its size from the shared
// button constants.
Image make_service_button_strip(Canvas& c, int w, int h) { return make_plate_strip(c, w, h, make_color(110, 40, 150)); }

}  // namespace zv
