/*
 * Paints the clinic's room, its nurse and its button, each by handing a painting function to
 * make_image with a size and a frame count. Shapes are laid from back to front, so the order of
 * the calls decides what covers what. One cross helper serves the wall sign, the nurse's cap and
 * the button at three sizes. Alpha set on the canvas holds for the shapes that follow, so
 * translucent pieces are followed by a reset to 1.
 */
#include "assets/clinic_art.h"

#include <cmath>
#include <vector>

#include "assets/service_art_parts.h"
#include "assets/store_art.h"
#include "ui/screen_button.h"

namespace zv {

namespace {

constexpr Color tile = make_color(20, 44, 62);
constexpr Color tile_line = make_color(12, 30, 44);
constexpr Color cross_red = make_color(230, 30, 50);

// Two bars of length s and thickness s / 3 cross at the centre, so s is the full span: 38 gives
// arms about 12.7 thick.
void red_cross(Canvas& k, double cx, double cy, double s) {
    k.rect(cx - s / 6, cy - s / 2, cx + s / 6, cy + s / 2, cross_red);
    k.rect(cx - s / 2, cy - s / 6, cx + s / 2, cy + s / 6, cross_red);
}

}  // namespace

Image make_clinic_interior(Canvas& c, std::span<const Rect> plates) {
    // A span only views the caller's rectangles; the lambda captures this copy by value and so
    // does not depend on how long they live.
    std::vector<Rect> kept(plates.begin(), plates.end());
    return c.make_image(960, 640, 1, [kept](Canvas& k, int) {
        // Tiled walls under a flickering strip light.
        k.rect4(0, 0, 960, 640, make_color(10, 20, 40), make_color(10, 20, 40), make_color(26, 20, 58),
                make_color(26, 20, 58));
        for (double y = 96; y < 560; y += 32) k.line(0, y, 960, y, tile_line, 2);
        for (double x = 0; x < 960; x += 32) k.line(x, 96, x, 560, tile_line, 2);
        k.set_alpha(0.5);
        // Laid at half strength over the finished grid, this mutes the lines and lets the wall's
        // gradient show through. Painted before them, it would leave the grid at full contrast.
        k.rect(0, 96, 960, 560, tile);
        k.set_alpha(1);
        k.set_alpha(0.18);
        k.ellipse(280, 60, 700, 200, make_color(200, 255, 240), make_color(10, 20, 40));
        k.set_alpha(1);
        // The heart monitor with its green trace, on a stand.
        k.round_rect(700, 180, 938, 276, 8, 8, make_color(60, 64, 80));
        k.rect(708, 188, 930, 268, make_color(4, 20, 12));
        double px = 712, py = 232;
        // Offsets from the baseline at y 232, not from the previous point; negative goes up. The
        // 31 steps of 7 pixels run from x 712 to 929, and the peaks reach y 192 and 266, just
        // inside the screen's 708-930 by 188-268. More samples or taller peaks would leave the
        // glass.
        const double trace[] = {0, 0, 0, -6, 10, -40, 34, -6, 0, 0, 0, 0, -4, 4, 0, 0, 0, 0, -6, 10, -40, 34, -6, 0,
                                0, 0, 0, -4, 4, 0, 0};
        for (double d : trace) {
            k.line(px, py, px + 7, 232 + d, make_color(70, 255, 128), 2);
            px += 7;
            py = 232 + d;
        }
        k.rect(812, 276, 818, 330, make_color(90, 94, 110));
        // The IV pole and its bag.
        const Rect& iv = clinic_iv_stand;
        // All of the stand is placed from the shared rectangle, so it moves with the space
        // reserved for it. The pole falls at 476 + 15 = 491; the bag is a fixed 24 wide, so a
        // rectangle narrower than that would no longer contain it.
        const double pole = iv.x + iv.w / 2;
        k.line(pole, iv.y + 2, pole, iv.y + iv.h, make_color(170, 176, 190), 3);
        k.line(iv.x + 1, iv.y + 2, iv.x + iv.w - 1, iv.y + 2, make_color(170, 176, 190), 3);
        k.round_rect(pole - 12, iv.y + 6, pole + 12, iv.y + 42, 6, 6, make_color(200, 230, 240));
        k.line(pole, iv.y + 42, pole, iv.y + 92, make_color(200, 230, 240), 1);
        // The glowing cross of the sign over the door.
        k.set_alpha(0.3);
        k.circle(906, 134, 30, cross_red, make_color(10, 20, 40));
        k.set_alpha(1);
        red_cross(k, 906, 134, 38);
        k.rect(0, 560, 960, 640, make_color(18, 24, 36));
        // The plates come after the scenery so that nothing painted here covers them.
        paint_counter_plates(k, kept, make_color(60, 180, 200));
        paint_title_rule(k);
    });
}

Image make_nurse_figure(Canvas& c) {
    return c.make_image(nurse_w, nurse_h, 1, [](Canvas& k, int) {
        const double cx = nurse_w / 2.0;
        // Scrubs, a stethoscope and a clipboard held to the chest.
        k.round_rect(cx - 56, 104, cx + 56, 226, 24, 24, make_color(70, 160, 170));
        k.triangle(cx - 16, 104, cx + 16, 104, cx, 132, make_color(50, 120, 130));
        k.line(cx - 22, 108, cx - 16, 160, make_color(40, 40, 50), 3);
        k.line(cx + 22, 108, cx + 16, 160, make_color(40, 40, 50), 3);
        k.circle(cx, 166, 6, make_color(180, 184, 200), make_color(110, 114, 130));
        k.rect(cx - 50, 150, cx - 14, 200, make_color(150, 110, 70));
        k.rect(cx - 46, 156, cx - 18, 196, c_white);
        for (double y = 164; y < 194; y += 6) k.line(cx - 42, y, cx - 22, y, make_color(120, 120, 140), 1);
        // Head, a cap with its cross, tired eyes under a no-nonsense fringe.
        k.rect(cx - 10, 88, cx + 10, 106, make_color(198, 140, 110));
        k.circle(cx, 64, 30, make_color(208, 150, 118), make_color(180, 120, 90));
        // The hair goes over the head and the cap over the hair; the fringe ends at y 62, just
        // above the brows at 64.
        k.ellipse(cx - 34, 30, cx + 34, 62, make_color(60, 34, 24), make_color(40, 20, 14));
        k.round_rect(cx - 26, 14, cx + 26, 38, 6, 6, c_white);
        red_cross(k, cx, 26, 14);
        k.line(cx - 19, 64, cx - 7, 66, make_color(40, 30, 30), 2);
        k.line(cx + 7, 66, cx + 19, 64, make_color(40, 30, 30), 2);
        k.circle(cx - 13, 69, 2.5, make_color(20, 20, 30), make_color(20, 20, 30));
        k.circle(cx + 13, 69, 2.5, make_color(20, 20, 30), make_color(20, 20, 30));
        k.line(cx - 8, 82, cx + 8, 82, make_color(140, 60, 60), 2);
        // A syringe in the other hand, ready.
        k.line(cx + 40, 140, cx + 70, 110, make_color(220, 230, 240), 6);
        k.line(cx + 70, 110, cx + 80, 100, make_color(200, 200, 210), 1);
        // The hand is painted after the syringe to cover the barrel's lower end, so it looks
        // gripped.
        k.circle(cx + 40, 142, 8, make_color(208, 150, 118), make_color(180, 120, 90));
    });
}

Image make_clinic_button_strip(Canvas& c, int w, int h) {
    const Image plate = make_plate_strip(c, w, h, make_color(110, 40, 150));
    // Frame f of the plate lies under frame f of the button, so both strips need the same three
    // frames. In frame 1 the cross and the word drop one pixel together.
    return c.make_image(w, h, 3, [plate, w, h](Canvas& k, int f) {
        k.image(plate, f, 0, 0);
        const double dip = f == 1 ? 1 : 0;
        k.circle(28, h / 2.0 + dip, 12, c_white, make_color(220, 220, 230));
        red_cross(k, 28, h / 2.0 + dip, 16);
        Text_Style st = centred_caption(16, c_white);
        // The word is centred 12 pixels right of the middle, to make room for the white disc at x
        // 16 to 40.
        k.text(w / 2.0 + 12, h / 2.0 + dip, "Clinic", st);
    });
}

}  // namespace zv
