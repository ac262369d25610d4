/*
 * Paints the car lot's full-screen night background and the salesman's figure, each as a one-frame
 * image built by a painter lambda. The background goes from sky to hills, palms, asphalt, lamps,
 * pennants and sign, and each layer may cover the one before. The caller's plate rectangles are
 * painted over that scenery. Positions come from fixed formulas, with no random numbers, so the
 * picture is the same each time it is made.
 */
#include "assets/carlot_art.h"

#include <cmath>
#include <vector>

#include "assets/store_art.h"

namespace zv {

namespace {

constexpr Color sky_top = make_color(8, 8, 34);
constexpr Color sky_low = make_color(60, 22, 90);
constexpr Color asphalt = make_color(26, 24, 36);

// A string of pennants sagging between two poles.
void pennants(Canvas& k, double x1, double y1, double x2, double y2, double sag) {
    const Color colours[] = {make_color(255, 60, 80), c_yellow, make_color(60, 180, 255), c_green};
    // The poles must be given left to right. A span of 290 gives 13 pennants, the fraction being
    // dropped and the spacing stretched to about 22.3. A span under 22 gives none, and the
    // divisions by n are then never reached.
    const int n = static_cast<int>((x2 - x1) / 22);
    for (int i = 0; i < n; ++i) {
        const double t0 = static_cast<double>(i) / n, t1 = static_cast<double>(i + 1) / n;
        // The point at fraction t of the string. The term 4t(1 - t) is 0 at both poles and 1
        // halfway, so sag is the full drop in pixels: with sag 8 and poles at 94, the middle hangs
        // at 102.
        auto at = [&](double t, double& x, double& y) {
            x = x1 + (x2 - x1) * t;
            y = y1 + (y2 - y1) * t + sag * 4 * t * (1 - t);
        };
        double ax, ay, bx, by;
        at(t0, ax, ay);
        at(t1, bx, by);
        k.line(ax, ay, bx, by, make_color(180, 180, 190), 1);
        k.triangle(ax + 2, ay, bx - 2, by, (ax + bx) / 2, (ay + by) / 2 + 16, colours[i % 4]);
    }
}

}  // namespace

Image make_carlot_ground(Canvas& c, std::span<const Rect> plates) {
    // The painter keeps its own copy, since the span merely refers to the caller's rectangles.
    std::vector<Rect> kept(plates.begin(), plates.end());
    return c.make_image(960, 640, 1, [kept](Canvas& k, int) {
        k.rect4(0, 0, 960, 640, sky_top, sky_top, sky_low, sky_low);
        for (int i = 0; i < 70; ++i) {
            // Multiples wrapped by fmod scatter the stars without a random source. For i = 10, x
            // is 1370 - 960 = 410, y is 50 + 130 = 180 and alpha is 0.4 + 0.6 * 0.7 = 0.82.
            const double sx = std::fmod(i * 137.0, 960), sy = 50 + std::fmod(i * 53.0, 200);
            k.set_alpha(0.4 + 0.6 * std::fmod(i * 0.37, 1.0));
            k.rect(sx, sy, sx + 2, sy + 2, c_white);
        }
        k.set_alpha(1);
        // Palm silhouettes and the far hills.
        k.ellipse(-100, 250, 500, 420, make_color(22, 12, 40), make_color(22, 12, 40));
        // Both hills reach below 330, where the asphalt painted later cuts them off into a
        // horizon.
        k.ellipse(380, 270, 1100, 430, make_color(30, 14, 50), make_color(30, 14, 50));
        for (double px : {90.0, 880.0}) {
            k.line(px, 330, px + 12, 120, make_color(14, 8, 24), 8);
            for (int f = 0; f < 6; ++f) {
                // Six steps of 1.05 radians make almost a full turn. The frond tips lie on an
                // ellipse centred 10 below the crown, which makes the fronds droop.
                const double a = f * 1.05;
                k.line(px + 12, 120, px + 12 + 60 * std::cos(a), 130 + 34 * std::sin(a), make_color(14, 8, 24), 6);
            }
        }
        // The lot: asphalt with painted bays.
        k.rect4(0, 330, 960, 640, asphalt, asphalt, make_color(12, 10, 20), make_color(12, 10, 20));
        // Painted bays along the front of the lot, between the office and the panels.
        for (double x = 480; x < 960; x += 60) k.rect(x, 332, x + 3, 342, make_color(200, 200, 210));
        // Light poles with their pools of light.
        for (double lx : {480.0, 760.0}) {
            k.set_alpha(0.18);
            k.ellipse(lx - 140, 300, lx + 140, 380, make_color(255, 230, 150), asphalt);
            k.set_alpha(1);
            k.rect(lx - 2, 90, lx + 2, 340, make_color(70, 70, 80));
            k.rect(lx - 16, 86, lx + 16, 94, make_color(255, 240, 190));
        }
        // Both strings meet at the second lamp, x = 760, and hang from 94, the lower edge of the
        // lamp heads.
        pennants(k, 470, 94, 760, 94, 8);
        pennants(k, 760, 94, 960, 96, 6);
        // The sales office's neon sign.
        Text_Style sign;
        sign.font = 22;
        sign.bold = true;
        sign.halign = align_center;
        sign.valign = valign_middle;
        sign.color = c_yellow;
        k.set_alpha(0.3);
        k.round_rect(616, 258, 950, 300, 10, 10, make_color(60, 140, 255));
        k.set_alpha(1);
        k.round_rect(616, 258, 950, 300, 10, 10, make_color(60, 180, 255), true);
        // The text is centred on the sign's box: 783 is midway between 616 and 950, and 279
        // between 258 and 300.
        k.text(783, 279, "NEW DEAL * EZ CREDIT", sign);
        paint_counter_plates(k, kept, make_color(60, 140, 220));
        k.line(20, 88, 940, 88, c_green, 1);
    });
}

Image make_salesman_figure(Canvas& c) {
    return c.make_image(salesman_w, salesman_h, 1, [](Canvas& k, int) {
        const double cx = salesman_w / 2.0;
        const Color check_a = make_color(190, 120, 40), check_b = make_color(120, 70, 30);
        // Legs and shoes.
        k.rect(cx - 26, 160, cx - 4, 212, make_color(40, 40, 60));
        k.rect(cx + 4, 160, cx + 26, 212, make_color(40, 40, 60));
        k.ellipse(cx - 34, 206, cx - 2, 220, make_color(230, 230, 230), make_color(150, 150, 150));
        k.ellipse(cx + 2, 206, cx + 34, 220, make_color(230, 230, 230), make_color(150, 150, 150));
        // The checked jacket.
        k.round_rect(cx - 46, 76, cx + 46, 168, 18, 18, check_a);
        // A step of 12 in x or y changes the sum's twelfth by one, so painted and bare cells
        // alternate. With cx = 70, the first cell gives 106 / 12, cut to 8, and is painted; the
        // next gives 9 and is skipped.
        for (double y = 80; y < 166; y += 12)
            for (double x = cx - 44; x < cx + 44; x += 12)
                if (static_cast<int>((x + y) / 12) % 2 == 0) k.rect(x, y, x + 6, y + 6, check_b);
        // The shirt and tie follow the checks so that they hide the pattern at the chest.
        k.triangle(cx - 18, 76, cx + 18, 76, cx, 130, make_color(240, 240, 230));
        k.triangle(cx - 6, 82, cx + 6, 82, cx, 150, make_color(230, 40, 70));
        // One arm up in a wave, the other on the hip.
        k.line(cx + 40, 90, cx + 62, 40, check_a, 14);
        k.circle(cx + 63, 34, 9, make_color(240, 196, 160), make_color(210, 160, 120));
        k.line(cx - 40, 92, cx - 54, 140, check_a, 14);
        // Head, slick hair, moustache and a big grin.
        k.rect(cx - 8, 62, cx + 8, 80, make_color(232, 186, 150));
        k.circle(cx, 44, 26, make_color(240, 196, 160), make_color(210, 160, 120));
        k.ellipse(cx - 28, 14, cx + 28, 40, make_color(40, 26, 20), make_color(20, 12, 10));
        // The hair reaches down to 40 and the eyes start at 39, so the eyes must be painted after
        // it.
        k.circle(cx - 9, 42, 3, make_color(30, 30, 40), make_color(30, 30, 40));
        k.circle(cx + 9, 42, 3, make_color(30, 30, 40), make_color(30, 30, 40));
        k.ellipse(cx - 14, 50, cx + 14, 57, make_color(50, 30, 20), make_color(40, 24, 16));
        k.ellipse(cx - 12, 56, cx + 12, 66, c_white, make_color(230, 230, 230));
        k.line(cx - 12, 58, cx + 12, 58, make_color(160, 60, 60), 2);
        // A gold tooth catches the light.
        k.rect(cx + 2, 58, cx + 6, 63, make_color(255, 210, 60));
    });
}

}  // namespace zv
