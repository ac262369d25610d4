/*
 * Paints the night street outside the diner as one 960 by 640 picture, from back to front:
 * skyline, diner, pavement, lamp, car, and then the three men. The helpers draw on the same canvas
 * and share the two ground heights, which hold the layers together. The random generator is used
 * by the skyline alone, from a fixed seed. The men are painted from one Figure that is changed
 * between calls, so fields that are not set again carry over to the next man.
 */
#include "assets/shark_art.h"

#include <cmath>
#include <random>

#include "assets/street_figures.h"

namespace zv {

namespace {

// Buildings stand on walk_top, and the sidewalk runs from there down to curb, with y growing
// downwards. Skyline, diner, pavement and lamp post take their heights from here, while the car
// has its own numbers and must be moved by hand.
constexpr double walk_top = 470, curb = 560;
constexpr Color neon_pink = make_color(255, 70, 150);
constexpr Color window_light = make_color(255, 210, 120);

// Stars and buildings draw from one generator in turn, so adding or removing a draw changes what
// comes after it. The sky fills the whole picture; the later layers cover its lower part.
void skyline(Canvas& k, std::minstd_rand& rnd) {
    k.rect4(0, 0, 960, 640, make_color(4, 6, 30), make_color(4, 6, 30), make_color(60, 20, 90), make_color(60, 20, 90));
    std::uniform_real_distribution<double> sx(0, 960), sy(0, 200);
    for (int i = 0; i < 60; ++i) k.circle(sx(rnd), sy(rnd), 1, c_white, make_color(110, 110, 220));
    std::uniform_int_distribution<int> wide(40, 90), tall(120, 300), lit(0, 6);
    double x = 0;
    // Each building is 40 to 90 wide with a gap of 8, and the last may run past the right edge.
    // Tops lie between y 170 and 350, since the height of 120 to 300 is taken from walk_top.
    while (x < 960) {
        const double w = wide(rnd), top = walk_top - tall(rnd);
        k.rect(x, top, x + w, walk_top, make_color(24, 14, 50));
        // Each window draws a number from 0 to 6 and is lit on 0, so about one in seven shows
        // light.
        for (double wy = top + 8; wy < walk_top - 10; wy += 14)
            for (double wx = x + 6; wx < x + w - 6; wx += 11)
                if (lit(rnd) == 0) k.rect(wx, wy, wx + 5, wy + 7, make_color(170, 150, 70));
        x += w + 8;
    }
}

void diner_front(Canvas& k) {
    const Color wall = make_color(90, 36, 40), trim = make_color(40, 20, 30);
    k.rect(0, 50, 470, walk_top, wall);
    for (double y = 56; y < walk_top; y += 16) k.line(0, y, 470, y, trim, 1);
    // The big window: the counter, stools and the warm light.
    k.rect(90, 140, 330, 300, window_light);
    k.rect4(90, 140, 330, 300, make_color(255, 230, 160), make_color(255, 230, 160), make_color(220, 150, 80),
            make_color(220, 150, 80));
    k.rect(90, 250, 330, 266, make_color(140, 60, 50));
    // Five stools, from x 110 to 310. With seats reaching 14 to each side, the last ends at 324,
    // inside the glass that stops at 330.
    for (double sx = 110; sx < 320; sx += 50) {
        k.rect(sx - 2, 270, sx + 2, 300, make_color(90, 60, 50));
        k.ellipse(sx - 14, 264, sx + 14, 274, make_color(200, 40, 50), make_color(140, 20, 30));
    }
    k.circle(150, 200, 14, make_color(120, 80, 60), make_color(90, 60, 40));  // the cook's head in the hatch
    // The frame and the bar at x 210 come after the room, so the counter and stools seem to be
    // behind them.
    k.rect(86, 136, 334, 304, make_color(200, 200, 210), true);
    k.line(210, 136, 210, 304, make_color(200, 200, 210), 3);
    // The door.
    k.rect(360, 160, 440, walk_top, make_color(50, 24, 30));
    k.rect(370, 172, 430, 260, make_color(240, 190, 110));
    k.circle(428, 300, 4, make_color(220, 200, 120), make_color(150, 130, 60));
    // The neon sign over it all, glowing.
    Text_Style st;
    st.font = 34;
    st.bold = true;
    st.halign = align_center;
    st.valign = valign_middle;
    st.color = neon_pink;
    k.set_alpha(0.25);
    // A faint fill gives the glow; the alpha then returns to 1 so that the outline and letters are
    // at full strength.
    k.round_rect(20, 62, 450, 122, 16, 16, neon_pink);
    k.set_alpha(1);
    k.round_rect(20, 62, 450, 122, 16, 16, neon_pink, true);
    k.text(235, 92, "HOLE IN THE WALL", st);
    st.font = 22;
    st.color = c_yellow;
    k.text(70, 150, "EAT", st);
    k.line(30, 150, 46, 150, c_yellow, 3);
    k.triangle(46, 144, 46, 156, 54, 150, c_yellow);
}

void sedan(Canvas& k) {
    const Color body = make_color(16, 16, 22), shine = make_color(70, 70, 100);
    // The body runs to x 1000, so the picture's right edge cuts off the tail of the car.
    k.round_rect(600, 430, 1000, 560, 30, 30, body);
    k.round_rect(680, 360, 960, 450, 40, 40, body);
    k.rect(700, 376, 800, 440, make_color(40, 40, 70));
    k.rect(812, 376, 930, 440, make_color(40, 40, 70));
    k.line(610, 470, 990, 470, shine, 2);
    k.circle(700, 560, 40, make_color(10, 10, 12), make_color(40, 40, 50));
    k.circle(700, 560, 16, make_color(150, 150, 160), make_color(80, 80, 90));
    k.circle(910, 560, 40, make_color(10, 10, 12), make_color(40, 40, 50));
    k.circle(910, 560, 16, make_color(150, 150, 160), make_color(80, 80, 90));
    // Headlights on, pointing down the street.
    k.ellipse(596, 470, 626, 492, make_color(255, 255, 230), make_color(255, 230, 160));
    k.set_alpha(0.12);
    // The beam starts at the headlight and is 120 high by x 300. The alpha must go back to 1 after
    // it, or the men would be painted almost transparent.
    k.triangle(600, 480, 300, 440, 300, 560, make_color(255, 250, 210));
    k.set_alpha(1);
}

}  // namespace

Image make_shark_sidewalk(Canvas& c) {
    return c.make_image(960, 640, 1, [](Canvas& k, int) {
        std::minstd_rand rnd(2215);
        skyline(k, rnd);
        diner_front(k);
        // Sidewalk, curb and street.
        k.rect4(0, walk_top, 960, curb, make_color(50, 44, 60), make_color(50, 44, 60), make_color(36, 32, 46),
                make_color(36, 32, 46));
        for (double x = -40; x < 960; x += 90) k.line(x, walk_top, x - 30, curb, make_color(30, 26, 40), 2);
        k.rect(0, curb, 960, curb + 8, make_color(90, 84, 96));
        k.rect(0, curb + 8, 960, 640, make_color(18, 16, 26));
        for (double x = 20; x < 960; x += 120) k.rect(x, 610, x + 60, 616, make_color(200, 180, 60));
        // A lamp post on the corner.
        k.rect(540, 110, 548, walk_top + 20, make_color(30, 30, 40));
        k.line(544, 112, 600, 100, make_color(30, 30, 40), 5);
        k.circle(604, 106, 10, make_color(255, 250, 220), window_light);
        paint_lamp_light(k, 604, 110, 540, 230, window_light);
        sedan(k);

        const Color rim = make_color(255, 120, 190);
        Figure f;
        f.rim = rim;
        f.shoes = make_color(14, 12, 12);
        // The jacket stays on for all three men. The sunglasses hold for the two collectors and
        // are switched off for the boss.
        f.jacket = true;
        f.sunglasses = true;

        // The collectors, in leather, either side of their boss.
        f.x = 300; f.feet = 640; f.height = 500; f.bulk = 1.45; f.skin = make_color(210, 160, 120);
        f.shirt = make_color(30, 30, 34); f.trousers = make_color(26, 26, 32); f.jacket_color = make_color(46, 30, 24);
        f.hat = Headwear::bald; f.pose = Pose::bat; f.facing_left = false;
        paint_figure(k, f);

        f.x = 740; f.feet = 650; f.height = 510; f.bulk = 1.5; f.skin = make_color(140, 96, 70);
        f.shirt = make_color(120, 20, 30); f.trousers = make_color(24, 24, 30); f.jacket_color = make_color(34, 28, 26);
        f.hat = Headwear::slick_hair; f.pose = Pose::arms_folded; f.facing_left = true;
        paint_figure(k, f);

        // The boss: pinstripes, a fedora, a cigar and all the patience in the world, almost.
        const double bx = 520, feet = 690, tall = 580;
        // The boss is painted last and so stands in front. His feet at 690 lie below the picture's
        // edge at 640, so he is cut off at the legs and looks nearest.
        f.x = bx; f.feet = feet; f.height = tall; f.bulk = 1.7; f.skin = make_color(226, 176, 140);
        f.shirt = make_color(230, 226, 210); f.trousers = make_color(40, 40, 60); f.jacket_color = make_color(48, 48, 72);
        f.hat = Headwear::fedora; f.hat_color = make_color(30, 30, 40); f.pose = Pose::hands_on_hips; f.facing_left = true;
        f.sunglasses = false; f.cigar = true;
        paint_figure(k, f);
        // Pinstripes down his jacket, either side of the shirt.
        const double top = feet - tall, half = 0.12 * tall * 1.7, shirt = 0.28 * half;
        k.set_alpha(0.35);
        // The numbers follow the boss's figure: top is 110, half is about 118 and shirt about 33.
        // Stripes start near x 410, step by 14 and skip those within about 36 of his middle, which
        // leaves six on the left and five on the right. The 1.7 in half repeats his bulk, so
        // change both together.
        for (double x = bx - half + 8; x <= bx + half - 8; x += 14)
            if (std::abs(x - bx) > shirt + 3) k.line(x, top + 0.2 * tall, x, top + 0.54 * tall, make_color(200, 200, 220), 1);
        k.set_alpha(1);
    });
}

}  // namespace zv
