/*
 * Paints two still pictures out of rectangles, lines, ellipses and text: the shop's interior and
 * the figure at its counter. Each maker hands a painter to `make_image`, and the small helpers
 * draw one prop apiece in the coordinates of that picture, y growing downward. Later shapes cover
 * earlier ones, so the order of calls is the order of depth, from the back wall to the things in
 * front. The canvas keeps its alpha between calls, so a passage that lowers it sets it back to 1
 * before the next solid shape.
 */
#include "assets/store_art.h"

#include <cmath>

namespace zv {

namespace {

constexpr Color wall_top = make_color(16, 14, 44);
constexpr Color wall_low = make_color(44, 20, 70);
constexpr Color olive = make_color(74, 84, 44);
constexpr Color olive_dark = make_color(46, 52, 28);
constexpr Color khaki = make_color(150, 132, 86);
constexpr Color wood = make_color(70, 44, 30);
constexpr Color neon_yellow = c_yellow;
constexpr Color neon_green = c_green;
constexpr Color cat_orange = make_color(236, 134, 40);

// A crate of olive planks with a stencilled number.
void crate(Canvas& k, double x, double y, double w, double h) {
    // The dark box goes down first and the olive one is inset by 2, which leaves a dark edge all
    // round.
    k.rect(x, y, x + w, y + h, olive_dark);
    k.rect(x + 2, y + 2, x + w - 2, y + h - 2, olive);
    // Seams fall at each third of the height. Stopping 2 short of the bottom keeps rounding from
    // adding one on the lower edge: with h = 80 they lie near 26.7 and 53.3, and 80 is out.
    for (double py = y + h / 3; py < y + h - 2; py += h / 3) k.line(x + 2, py, x + w - 2, py, olive_dark, 2);
    k.line(x + 2, y + 2, x + w - 2, y + h - 2, olive_dark, 2);
}

// A jacket hanging from the rail.
void jacket(Canvas& k, double cx, double top, Color cloth) {
    k.line(cx, top - 10, cx, top, make_color(140, 140, 150), 2);
    // The shoulders reach down to top + 10 while the body starts at top + 8, so no gap opens
    // between them.
    k.triangle(cx - 30, top + 10, cx + 30, top + 10, cx, top - 2, cloth);
    k.rect(cx - 26, top + 8, cx + 26, top + 80, cloth);
    k.rect(cx - 38, top + 12, cx - 26, top + 62, mix_color(cloth, c_black, 0.2));
    k.rect(cx + 26, top + 12, cx + 38, top + 62, mix_color(cloth, c_black, 0.2));
    k.line(cx, top + 10, cx, top + 80, mix_color(cloth, c_black, 0.4), 2);
    k.rect(cx - 20, top + 40, cx - 6, top + 52, mix_color(cloth, c_black, 0.3));
    k.rect(cx + 6, top + 40, cx + 20, top + 52, mix_color(cloth, c_black, 0.3));
}

// `x` and `y` are the top left of the bottom row, and `count` is its length. A higher row has one
// bag fewer and shifts by 23, half the pitch of 46, so it sits over the joints: a count of 4 gives
// 4 + 3 + 2 = 9 bags. Bags are 50 by 26 on steps of 46 and 22, so they overlap by 4 both ways.
void sandbags(Canvas& k, double x, double y, int count) {
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < count - row; ++i) {
            const double bx = x + i * 46 + row * 23, by = y - row * 22;
            k.ellipse(bx, by, bx + 50, by + 26, khaki, mix_color(khaki, c_black, 0.45));
        }
}

}  // namespace

// Grows a plate by 6 on each side, so a 100 x 40 rectangle gets one of 112 x 52. The fill is
// slightly transparent, the border over it solid. After at least one plate the alpha is 1,
// whatever it was before; an empty span leaves the canvas untouched.
void paint_counter_plates(Canvas& k, std::span<const Rect> plates, Color border) {
    for (const Rect& p : plates) {
        k.set_alpha(0.97);
        k.round_rect(p.x - 6, p.y - 6, p.x + p.w + 6, p.y + p.h + 6, 12, 12, make_color(6, 6, 22));
        k.set_alpha(1);
        k.round_rect(p.x - 6, p.y - 6, p.x + p.w + 6, p.y + p.h + 6, 12, 12, border, true);
    }
}

Image make_store_interior(Canvas& c, std::span<const Rect> plates) {
    // A span merely views the caller's memory. The painter captures this vector by value, so it
    // has its own list however long it is kept.
    std::vector<Rect> kept(plates.begin(), plates.end());
    return c.make_image(960, 640, 1, [kept](Canvas& k, int) {
        k.rect4(0, 0, 960, 640, wall_top, wall_top, wall_low, wall_low);
        // Corrugated wall of a quonset hut.
        k.set_alpha(0.25);
        for (double x = 0; x < 960; x += 24) k.line(x, 50, x, 520, make_color(80, 70, 130), 2);
        k.set_alpha(1);
        // Floor boards.
        k.rect4(0, 520, 960, 640, make_color(40, 26, 30), make_color(40, 26, 30), make_color(20, 12, 18),
                make_color(20, 12, 18));
        // The upper end keeps 0.4 of the lower end's distance from the middle, 480, so the boards
        // run together with depth: x = -200 gives a seam from (208, 520) to (-200, 640). Starting
        // outside the picture lets slanting seams enter at the sides.
        for (double x = -200; x < 1160; x += 70) k.line(480 + (x - 480) * 0.4, 520, x, 640, make_color(28, 18, 22), 2);
        // The window with the night street and the neon sign.
        k.rect(640, 60, 940, 210, make_color(8, 8, 26));
        // The remainders scatter the stars without a random source, so repainting gives the same
        // sky. For i = 5, 415 mod 280 = 135 and 185 mod 70 = 45, a star at (785, 115).
        for (int i = 0; i < 40; ++i) {
            const double sx = 650 + std::fmod(i * 83.0, 280), sy = 70 + std::fmod(i * 37.0, 70);
            k.rect(sx, sy, sx + 2, sy + 2, make_color(200, 200, 255));
        }
        // The houses come after the stars and hide those behind them. Their heights run from 40 to
        // just under 100: x = 650 gives 4745 mod 60 = 5, a height of 45 and a roof at y = 165.
        for (double x = 650; x < 930; x += 34) {
            const double h = 40 + std::fmod(x * 7.3, 60);
            k.rect(x, 210 - h, x + 28, 210, make_color(20, 14, 40));
            for (double wy = 214 - h; wy < 205; wy += 12) k.rect(x + 6, wy, x + 11, wy + 6, make_color(255, 210, 110));
        }
        k.rect(636, 56, 944, 214, make_color(90, 90, 110), true);
        k.line(790, 56, 790, 214, make_color(90, 90, 110), 3);
        // Centred both ways, so the text point (790, 137) must stay the middle of the glowing
        // plate, 680 to 900 by 112 to 162.
        Text_Style sign;
        sign.font = 30;
        sign.bold = true;
        sign.halign = align_center;
        sign.valign = valign_middle;
        sign.color = make_color(255, 60, 160);
        k.set_alpha(0.35);
        k.round_rect(680, 112, 900, 162, 12, 12, make_color(255, 60, 160));
        k.set_alpha(1);
        k.text(790, 137, "SURPLUS", sign);
        // Camouflage netting along the ceiling.
        for (int i = 0; i < 26; ++i) {
            // Patches 50 wide at a pitch of 38 overlap by 12 and run from -10 to 990, past both
            // edges. The remainders by 3 and 2 vary the heights in a pattern that repeats after
            // six.
            const double nx = i * 38.0;
            k.ellipse(nx - 10, 44 + (i % 3) * 6, nx + 40, 74 + (i % 2) * 8, i % 2 ? olive : olive_dark, olive_dark);
        }
        // Clothes rail over the left wall.
        k.line(20, 100, 600, 100, make_color(150, 150, 160), 3);
        // The loop below takes eight colours by index, so the list and its bound must change
        // together.
        const Color cloths[] = {olive, khaki, make_color(60, 70, 90), make_color(90, 60, 40), olive_dark,
                                make_color(70, 90, 60), khaki, make_color(60, 70, 90)};
        // A jacket is 76 wide with its sleeves and the pitch is 72, so the right neighbour
        // overlaps by 4. A top of 112 starts the hook at 102, just under the rail.
        for (int i = 0; i < 8; ++i) jacket(k, 56 + i * 72, 112, cloths[i]);
        // Crates, an ammunition box and sandbags along the floor line.
        crate(k, 20, 440, 110, 80);
        // Stands on the crate before it, since 380 + 60 = 440. The things on the ground end at
        // 520, where the floor begins: 440 + 80, 430 + 90, and the lowest sandbags at 494 + 26.
        crate(k, 40, 380, 80, 60);
        crate(k, 820, 430, 120, 90);
        sandbags(k, 600, 494, 4);
        // Flash bangs and smoke grenades on a shelf, the tea things beside them.
        k.rect(640, 250, 940, 258, wood);
        // Bodies end at 250, the top of the shelf. The seventh ends at x = 822, clear of the cup
        // at 850.
        for (int i = 0; i < 7; ++i) {
            const double gx = 650 + i * 26;
            k.rect(gx, 224, gx + 16, 250, i % 2 ? make_color(80, 90, 80) : make_color(120, 120, 60));
            k.rect(gx + 4, 218, gx + 12, 224, make_color(170, 170, 170));
        }
        k.ellipse(850, 226, 890, 250, make_color(230, 230, 240), make_color(160, 160, 190));
        k.rect(890, 232, 898, 242, make_color(230, 230, 240));
        for (int i = 0; i < 3; ++i) k.circle(910 + i * 10, 244, 5, make_color(200, 150, 80), make_color(140, 90, 40));
        // After the scenery, so that the plates cover it. The neon rule comes later still and
        // would cross a plate that reaches up to y = 88.
        paint_counter_plates(k, kept, make_color(120, 70, 170));
        // A thin neon rule under the title band.
        k.line(20, 88, 940, 88, neon_green, 1);
        k.set_alpha(0.3);
        k.line(20, 90, 940, 90, neon_yellow, 3);
        k.set_alpha(1);
    });
}

// She is placed around `cx`, half of `granny_w`, while the cat and the heights are fixed numbers.
// A new width would move her and stretch the counter but leave the cat where it is.
Image make_granny_figure(Canvas& c) {
    return c.make_image(granny_w, granny_h, 1, [](Canvas& k, int) {
        const double cx = granny_w / 2.0;
        // Cardigan and body.
        k.round_rect(cx - 54, 110, cx + 54, 210, 30, 30, make_color(150, 60, 90));
        k.round_rect(cx - 20, 112, cx + 20, 210, 10, 10, make_color(236, 226, 210));
        for (double by = 124; by < 204; by += 18) k.circle(cx + 26, by, 3, make_color(240, 220, 120), make_color(150, 120, 40));
        // Neck, head, hair bun and glasses.
        k.rect(cx - 10, 96, cx + 10, 114, make_color(232, 190, 160));
        k.circle(cx, 74, 32, make_color(240, 200, 170), make_color(214, 170, 140));
        k.circle(cx, 30, 18, make_color(225, 225, 235), make_color(170, 170, 185));
        // Covers the head down to y = 70, while the lenses start at 64, so the glasses have to
        // follow the hair.
        k.ellipse(cx - 36, 34, cx + 36, 70, make_color(225, 225, 235), make_color(170, 170, 185));
        k.circle(cx - 13, 74, 10, make_color(250, 250, 255), make_color(190, 190, 210));
        k.circle(cx + 13, 74, 10, make_color(250, 250, 255), make_color(190, 190, 210));
        // The trailing `true` draws an outline, the frame round the pale lens. The lenses end 3
        // from the middle, exactly where the bridge begins.
        k.circle(cx - 13, 74, 10, make_color(60, 40, 40), make_color(60, 40, 40), true);
        k.circle(cx + 13, 74, 10, make_color(60, 40, 40), make_color(60, 40, 40), true);
        k.line(cx - 3, 74, cx + 3, 74, make_color(60, 40, 40), 2);
        k.circle(cx - 13, 75, 3, make_color(40, 40, 60), make_color(40, 40, 60));
        k.circle(cx + 13, 75, 3, make_color(40, 40, 60), make_color(40, 40, 60));
        k.line(cx - 10, 92, cx, 96, make_color(170, 80, 80), 2);
        k.line(cx, 96, cx + 10, 92, make_color(170, 80, 80), 2);
        k.set_alpha(0.5);
        k.circle(cx - 22, 88, 6, make_color(250, 140, 140), make_color(240, 190, 170));
        k.circle(cx + 22, 88, 6, make_color(250, 140, 140), make_color(240, 190, 170));
        k.set_alpha(1);
        // The counter in front of her.
        k.rect(0, 196, granny_w, granny_h, wood);
        // The counter hides her body from 196 down, and this paler strip is its top edge. The
        // cat's body ends at 200, within the strip, so it seems to rest there.
        k.rect(0, 196, granny_w, 204, make_color(110, 74, 50));
        k.line(0, 222, granny_w, 222, make_color(50, 30, 20), 2);
        // The orange cat asleep on the counter, tail hanging over the edge.
        k.ellipse(90, 168, 160, 200, cat_orange, make_color(200, 100, 30));
        k.circle(98, 180, 15, cat_orange, make_color(200, 100, 30));
        k.triangle(86, 172, 92, 158, 98, 170, cat_orange);
        k.triangle(100, 168, 106, 156, 112, 170, cat_orange);
        for (double sx = 120; sx < 156; sx += 10) k.line(sx, 172, sx - 4, 196, make_color(190, 90, 20), 3);
        k.line(92, 182, 100, 182, make_color(90, 40, 10), 2);
        // Drawn after the counter, so the tail hangs in front of it.
        k.line(156, 196, 164, 232, cat_orange, 6);
    });
}

}  // namespace zv
