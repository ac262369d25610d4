#include "assets/police_art.h"

#include <cmath>
#include <random>

namespace zv {

namespace {

constexpr int w = 960;
constexpr int h = 640;

constexpr Color sky_top = make_color(4, 6, 30);
constexpr Color sky_low = make_color(52, 18, 86);
constexpr Color asphalt = make_color(20, 20, 32);
constexpr Color steel = make_color(120, 126, 150);
constexpr Color steel_dark = make_color(54, 58, 78);
constexpr Color wood = make_color(78, 42, 34);
constexpr Color wood_dark = make_color(46, 24, 22);
constexpr Color wood_light = make_color(118, 70, 48);
constexpr Color gold = make_color(222, 180, 70);

void night_sky(Canvas& k, double bottom, unsigned seed) {
    std::minstd_rand rnd(seed);
    k.rect4(0, 0, w, bottom, sky_top, sky_top, sky_low, sky_low);
    std::uniform_real_distribution<double> across(0, w), down(0, bottom - 40), size(0.5, 1.5);
    for (int i = 0; i < 110; ++i) k.circle(across(rnd), down(rnd), size(rnd), c_white, make_color(90, 100, 220));
}

// A soft round glow, built up from faint discs so the edge fades out.
void glow(Canvas& k, double cx, double cy, double r, Color c, double strength) {
    // Many faint discs, so the steps between them do not show as rings.
    const double a = k.alpha();
    constexpr int steps = 24;
    for (int i = steps; i >= 1; --i) {
        k.set_alpha(a * strength * 0.06);
        k.circle(cx, cy, r * i / steps, c, c);
    }
    k.set_alpha(a);
}

void wheel(Canvas& k, double cx, double cy, double r) {
    k.circle(cx, cy, r, make_color(30, 30, 36), make_color(10, 10, 14));
    k.circle(cx, cy, r * 0.55, make_color(150, 150, 165), make_color(80, 80, 96));
    k.circle(cx, cy, r * 0.18, make_color(60, 60, 70), make_color(40, 40, 50));
}

// The patrol car, side on, facing left, behind the sedan; its light bar's lamps are the separate strip.
void patrol_car(Canvas& k, double x, double y) {
    const Color black = make_color(14, 14, 20), white = make_color(226, 228, 236);
    // A rim of the night's light, so the black body stands out from the dark behind it.
    k.round_rect(x - 2, y + 38, x + 322, y + 100, 18, 18, make_color(70, 70, 100));
    k.triangle(x + 62, y + 42, x + 103, y - 2, x + 103, y + 42, make_color(70, 70, 100));
    k.rect(x + 103, y - 2, x + 221, y + 42, make_color(70, 70, 100));
    k.triangle(x + 221, y - 2, x + 264, y + 42, x + 221, y + 42, make_color(70, 70, 100));
    k.round_rect(x, y + 40, x + 320, y + 98, 18, 18, black);
    k.triangle(x + 64, y + 42, x + 104, y, x + 104, y + 42, black);
    k.rect(x + 104, y, x + 220, y + 42, black);
    k.triangle(x + 220, y, x + 262, y + 42, x + 220, y + 42, black);
    k.rect(x + 90, y + 44, x + 250, y + 80, white);
    k.triangle(x + 78, y + 40, x + 106, y + 8, x + 106, y + 40, make_color(36, 40, 64));
    k.rect(x + 110, y + 8, x + 160, y + 40, make_color(36, 40, 64));
    k.rect(x + 166, y + 8, x + 216, y + 40, make_color(36, 40, 64));
    // The light bar's housing on the roof.
    k.round_rect(x + 118, y - 14, x + 206, y + 2, 5, 5, make_color(60, 60, 70));
    Text_Style door;
    door.font = 18;
    door.bold = true;
    door.color = black;
    door.halign = align_center;
    door.valign = valign_middle;
    k.text(x + 170, y + 62, "POLICE", door);
    k.circle(x + 118, y + 62, 11, gold, make_color(150, 110, 30));
    k.line(x + 160, y + 44, x + 160, y + 92, make_color(120, 120, 130), 2);
    // Headlights and the push bar at the front.
    k.rect(x + 4, y + 54, x + 16, y + 66, make_color(255, 250, 220));
    k.rect(x - 8, y + 60, x + 4, y + 92, make_color(40, 40, 48));
    wheel(k, x + 66, y + 98, 25);
    wheel(k, x + 254, y + 98, 25);
}

void officer(Canvas& k, double x, double feet) {
    const Color uniform = make_color(18, 22, 48);
    k.rect(x - 12, feet - 70, x - 2, feet, uniform);
    k.rect(x + 2, feet - 70, x + 12, feet, uniform);
    k.round_rect(x - 20, feet - 140, x + 20, feet - 64, 10, 10, uniform);
    k.circle(x, feet - 154, 14, make_color(34, 28, 30), make_color(20, 16, 20));
    k.rect(x - 18, feet - 170, x + 18, feet - 162, uniform);  // the cap's peak
    k.round_rect(x - 12, feet - 182, x + 12, feet - 164, 6, 6, uniform);
    k.circle(x + 8, feet - 124, 4, gold, gold);  // the badge
    // The arm raised with the flashlight toward the driver's window.
    k.line(x - 14, feet - 128, x - 44, feet - 118, uniform, 10);
    k.rect(x - 58, feet - 124, x - 42, feet - 114, make_color(70, 70, 80));
}

// A five-pointed star: a pentagon's middle and five points.
void star(Canvas& k, double cx, double cy, double r, Color c) {
    const double pi = 3.14159265358979;
    auto at = [&](double radius, int i, double& x, double& y) {
        const double a = -pi / 2 + i * pi / 5;
        x = cx + radius * std::cos(a);
        y = cy + radius * std::sin(a);
    };
    const double inner = r * 0.4;
    for (int i = 0; i < 10; i += 2) {
        double px, py, lx, ly, rx, ry;
        at(r, i, px, py);
        at(inner, i - 1, lx, ly);
        at(inner, i + 1, rx, ry);
        k.triangle(px, py, lx, ly, rx, ry, c);
        k.triangle(cx, cy, lx, ly, rx, ry, c);
    }
}

void cinder_wall(Canvas& k, double top, double bottom) {
    k.rect4(0, top, w, bottom, make_color(44, 40, 70), make_color(44, 40, 70), make_color(28, 24, 50),
            make_color(28, 24, 50));
    int row = 0;
    for (double y = top; y < bottom; y += 40, ++row) {
        k.line(0, y, w, y, make_color(20, 18, 36), 3);
        for (double x = (row % 2) * 60.0; x < w; x += 120) k.line(x, y, x, y + 40, make_color(20, 18, 36), 3);
    }
}

// The stop sits in the top of the picture, over the memo box of its screen; the road runs on below it.
constexpr double road_edge = 276;

void paint_roadside_stop(Canvas& k) {
    const double e = road_edge;
    night_sky(k, e - 76, 911);
    // Hills, and the glow of a town behind them.
    k.ellipse(420, e - 156, 960, e - 36, make_color(110, 40, 120), sky_low);
    std::minstd_rand rnd(77);
    std::uniform_real_distribution<double> rise(10, 60);
    for (double x = -40; x < w + 40; x += 90)
        k.triangle(x, e - 56, x + 90, e - 126 - rise(rnd), x + 180, e - 56, make_color(24, 16, 50));
    // Telephone poles and their wires along the road.
    for (double px = 60; px < w; px += 300) {
        k.line(px, e - 36, px, e - 226, make_color(14, 10, 24), 6);
        k.line(px - 24, e - 210, px + 24, e - 210, make_color(14, 10, 24), 4);
    }
    for (double px = 60; px < w; px += 300) {
        k.line(px - 20, e - 210, px + 280, e - 204, make_color(14, 10, 24), 1);
        k.line(px + 20, e - 210, px + 320, e - 204, make_color(14, 10, 24), 1);
    }
    // The shoulder, the road and its lines; the road runs out of the picture at the bottom.
    k.rect(0, e - 56, w, e - 4, make_color(30, 22, 34));
    for (int i = 0; i < 60; ++i) {
        const double gx = std::fmod(i * 61.0, w), gy = e - 52 + std::fmod(i * 7.0, 20);
        k.line(gx, gy + 10, gx + 4, gy, make_color(40, 50, 40), 2);
    }
    k.rect4(0, e - 4, w, h, asphalt, asphalt, make_color(10, 10, 18), make_color(10, 10, 18));
    k.line(0, e, w, e, make_color(200, 200, 200), 3);
    for (double x = 0; x < w; x += 110) k.rect(x, 548, x + 60, 556, make_color(230, 190, 40));
    // The stop: the player's vehicle pulls over in front (its screen draws it), the patrol car behind with its
    // headlights on it.
    patrol_car(k, 560, e - 100);
    k.set_alpha(0.07);
    k.triangle(556, e - 44, 360, e - 86, 360, e + 24, make_color(255, 240, 180));
    k.set_alpha(1);
    officer(k, 470, e);
    k.set_alpha(0.12);
    k.triangle(412, e - 120, 220, e - 90, 240, e - 36, make_color(255, 250, 220));
    k.set_alpha(1);
}

// The bar on the patrol car's roof with one side lit, and the colour it throws about.
void paint_patrol_lights(Canvas& k, bool red_side) {
    const double bar_y = road_edge - 107;
    const double red_x = 698, blue_x = 746;
    const Color red = make_color(255, 40, 50), blue = make_color(50, 90, 255);
    const double lit_x = red_side ? red_x - 8 : blue_x + 8;
    const Color lit = red_side ? red : blue;
    glow(k, lit_x, bar_y, 130, lit, 0.9);
    glow(k, lit_x, bar_y, 36, mix_color(lit, c_white, 0.5), 0.6);
    k.round_rect(red_x - 20, bar_y - 6, red_x + 4, bar_y + 6, 4, 4, red_side ? red : make_color(90, 20, 30));
    k.round_rect(blue_x - 4, bar_y - 6, blue_x + 20, bar_y + 6, 4, 4, red_side ? make_color(20, 30, 90) : blue);
    // The colour thrown on the cars and the road, strongest by the patrol car.
    for (int i = 0; i < 6; ++i) {
        k.set_alpha(0.03);
        k.ellipse(lit_x - 560 + i * 50, road_edge - 130 + i * 8, lit_x + 460 - i * 50, road_edge + 60 - i * 8, lit, lit);
    }
    k.set_alpha(1);
}

}  // namespace

Image make_roadside_stop(Canvas& c, bool red_side) {
    return c.make_image(w, h, 1, [red_side](Canvas& k, int) {
        paint_roadside_stop(k);
        paint_patrol_lights(k, red_side);
    });
}

Image make_police_dog_scene(Canvas& c) {
    return c.make_image(w, h, 1, [](Canvas& k, int) {
        night_sky(k, 420, 4242);
        // A chain-link fence along a vacant lot, a street lamp's cone, tall weeds.
        k.rect(0, 420, w, h, make_color(22, 18, 30));
        k.set_alpha(0.5);
        for (double x = -300; x < w; x += 26) {
            k.line(x, 200, x + 220, 420, make_color(110, 110, 140), 1);
            k.line(x + 220, 200, x, 420, make_color(110, 110, 140), 1);
        }
        k.set_alpha(1);
        for (double x = 0; x < w; x += 160) k.line(x, 190, x, 420, make_color(90, 90, 110), 5);
        k.line(0, 196, w, 196, make_color(90, 90, 110), 4);
        k.line(840, 60, 840, 420, make_color(30, 30, 40), 8);
        k.line(840, 62, 790, 70, make_color(30, 30, 40), 6);
        k.circle(790, 76, 10, make_color(255, 240, 190), make_color(255, 200, 100));
        k.set_alpha(0.08);
        k.triangle(790, 76, 560, 640, 1000, 640, make_color(255, 230, 160));
        k.set_alpha(1);
        for (int i = 0; i < 90; ++i) {
            const double gx = std::fmod(i * 37.0, w), gy = 430 + std::fmod(i * 29.0, 200);
            k.line(gx, gy, gx + 6 - std::fmod(i, 12.0), gy - 18, make_color(30, 44, 34), 2);
        }

        // The dog, lunging left at the viewer: tan with a black saddle, ears up, jaws open.
        const Color tan = make_color(170, 116, 58), tan_dark = make_color(110, 70, 34), saddle = make_color(24, 18, 16);
        // The tail, up in the chase: a curve that thins to its tip.
        k.line(700, 380, 760, 350, saddle, 26);
        k.line(756, 352, 806, 300, saddle, 20);
        k.line(804, 302, 826, 250, saddle, 14);
        k.circle(826, 250, 7, saddle, saddle);
        k.line(700, 460, 780, 560, tan_dark, 26);  // hind legs
        k.line(650, 460, 700, 570, tan, 26);
        k.ellipse(690, 550, 740, 580, tan_dark, tan_dark);
        k.ellipse(760, 545, 810, 575, tan_dark, tan_dark);
        k.ellipse(420, 330, 740, 480, tan, tan_dark);
        k.ellipse(470, 320, 720, 410, saddle, make_color(40, 30, 24));
        k.line(470, 450, 360, 560, tan, 26);  // front legs reaching out
        k.line(520, 460, 450, 580, tan_dark, 24);
        k.ellipse(330, 548, 380, 576, tan, tan_dark);
        k.ellipse(420, 566, 470, 594, tan_dark, tan_dark);
        // Neck, head, ears.
        k.ellipse(360, 280, 520, 420, tan, tan_dark);
        k.ellipse(300, 230, 450, 340, tan, tan_dark);
        k.triangle(380, 250, 400, 160, 430, 250, saddle);
        k.triangle(330, 250, 338, 170, 372, 246, saddle);
        k.triangle(388, 240, 402, 184, 418, 240, make_color(120, 60, 60));
        // The muzzle with the jaws open: upper jaw, red mouth, lower jaw, teeth.
        k.round_rect(190, 262, 330, 300, 16, 16, tan);
        k.triangle(200, 300, 320, 300, 320, 340, make_color(150, 30, 40));
        k.triangle(206, 318, 320, 318, 320, 344, tan_dark);
        k.round_rect(206, 318, 320, 338, 8, 8, tan_dark);
        for (double tx = 206; tx < 300; tx += 16) {
            k.triangle(tx, 299, tx + 8, 299, tx + 4, 312, c_white);
            k.triangle(tx + 6, 320, tx + 14, 320, tx + 10, 308, c_white);
        }
        k.circle(194, 276, 12, make_color(20, 16, 16), make_color(5, 5, 5));
        k.circle(190, 272, 3, make_color(140, 140, 150), make_color(140, 140, 150));
        k.line(240, 262, 300, 250, tan_dark, 3);  // the snarl's wrinkle
        k.circle(336, 258, 10, make_color(250, 210, 60), make_color(160, 110, 20));
        k.circle(332, 258, 4, make_color(10, 10, 10), make_color(10, 10, 10));
        k.line(318, 244, 352, 250, saddle, 4);  // the brow, down
        // The collar and its badge.
        k.line(420, 300, 400, 410, make_color(200, 30, 40), 12);
        k.circle(402, 396, 12, gold, make_color(150, 110, 30));
        Text_Style k9;
        k9.font = 10;
        k9.bold = true;
        k9.color = make_color(60, 40, 10);
        k9.halign = align_center;
        k9.valign = valign_middle;
        k.text(402, 396, "K-9", k9);
        // Slobber in the air.
        k.set_alpha(0.7);
        k.circle(170, 330, 4, c_white, make_color(200, 200, 230));
        k.circle(150, 316, 3, c_white, make_color(200, 200, 230));
        k.circle(160, 350, 2, c_white, make_color(200, 200, 230));
        k.set_alpha(1);
    });
}

Image make_jail_cell(Canvas& c) {
    return c.make_image(w, h, 1, [](Canvas& k, int) {
        cinder_wall(k, 0, 500);
        k.rect4(0, 500, w, h, make_color(40, 36, 52), make_color(40, 36, 52), make_color(18, 16, 26),
                make_color(18, 16, 26));
        k.line(0, 500, w, 500, make_color(16, 14, 28), 4);
        // A barred slit of a window with the night and the moon.
        k.rect4(400, 50, 560, 140, sky_top, sky_top, sky_low, sky_low);
        k.circle(520, 86, 16, make_color(255, 250, 220), make_color(200, 200, 170));
        k.rect(396, 46, 564, 144, steel_dark, true);
        for (double x = 420; x < 560; x += 28) k.line(x, 50, x, 140, steel_dark, 5);
        // The bulb in its cage and the light it gives.
        k.line(250, 0, 250, 60, make_color(20, 20, 20), 2);
        glow(k, 250, 74, 200, make_color(255, 220, 150), 0.25);
        k.circle(250, 74, 12, make_color(255, 250, 220), make_color(240, 200, 110));
        // Days counted on the wall, and a prisoner's calendar of them.
        for (int group = 0; group < 3; ++group) {
            const double gx = 640 + group * 56;
            for (int i = 0; i < 4; ++i) k.line(gx + i * 9, 60, gx + i * 9 + 2, 100, make_color(200, 190, 120), 2);
            k.line(gx - 4, 92, gx + 34, 66, make_color(200, 190, 120), 2);
        }
        // The cot with its thin mattress and a folded blanket.
        k.rect(60, 250, 360, 262, steel);
        k.line(70, 262, 70, 500, steel_dark, 6);
        k.line(350, 262, 350, 500, steel_dark, 6);
        k.round_rect(60, 230, 360, 252, 8, 8, make_color(150, 150, 140));
        k.round_rect(260, 216, 350, 234, 6, 6, make_color(90, 60, 110));
        // The steel sink and the toilet below it.
        k.round_rect(800, 190, 890, 230, 8, 8, steel);
        k.line(845, 190, 845, 174, steel_dark, 4);
        k.ellipse(700, 254, 808, 282, make_color(170, 176, 196), steel_dark);
        k.round_rect(712, 270, 796, 360, 10, 10, steel);
        // The bars in front of it all, with cross bars and the door's lock.
        for (double x = 24; x < w; x += 64) {
            k.rect(x, 0, x + 12, h, make_color(70, 74, 96));
            k.line(x + 3, 0, x + 3, h, make_color(170, 176, 200), 2);
        }
        k.rect(0, 150, w, 164, make_color(70, 74, 96));
        k.line(0, 152, w, 152, make_color(170, 176, 200), 2);
        k.rect(0, 600, w, 614, make_color(70, 74, 96));
        k.round_rect(596, 530, 644, 574, 6, 6, make_color(60, 62, 80));
        k.circle(620, 548, 7, make_color(20, 20, 28), make_color(10, 10, 16));
    });
}

Image make_courtroom(Canvas& c) {
    return c.make_image(w, h, 1, [](Canvas& k, int) {
        // Purple-panelled walls, tall windows on the night, the floor.
        k.rect4(0, 0, w, 520, make_color(40, 20, 60), make_color(40, 20, 60), make_color(24, 12, 40),
                make_color(24, 12, 40));
        for (double x = 0; x < w; x += 120) {
            k.rect(x + 10, 210, x + 110, 500, make_color(50, 26, 70));
            k.rect(x + 10, 210, x + 110, 500, make_color(30, 14, 44), true);
        }
        for (double x : {40.0, 800.0}) {
            k.rect4(x, 30, x + 120, 180, sky_top, sky_top, sky_low, sky_low);
            k.line(x + 60, 30, x + 60, 180, wood_dark, 4);
            k.line(x, 105, x + 120, 105, wood_dark, 4);
            k.rect(x - 4, 26, x + 124, 184, wood_dark, true);
        }
        k.rect4(0, 500, w, h, make_color(54, 30, 30), make_color(54, 30, 30), make_color(24, 14, 16),
                make_color(24, 14, 16));
        // The seal of the state behind the bench.
        k.circle(480, 70, 52, gold, make_color(150, 110, 30));
        k.circle(480, 70, 42, make_color(30, 40, 90), make_color(20, 26, 60));
        star(k, 480, 72, 28, gold);
        // Flags on their poles either side.
        for (double x : {230.0, 700.0}) {
            k.line(x, 30, x, 250, gold, 4);
            k.circle(x, 28, 6, gold, gold);
        }
        for (int i = 0; i < 7; ++i)
            k.rect(234, 40 + i * 12, 314, 52 + i * 12, i % 2 ? c_white : make_color(180, 30, 40));
        k.rect(234, 40, 266, 88, make_color(30, 40, 110));
        k.rect(620, 40, 696, 124, make_color(240, 236, 226));
        k.rect(620, 112, 696, 124, make_color(180, 30, 40));
        k.circle(636, 54, 5, make_color(180, 30, 40), make_color(180, 30, 40));
        k.ellipse(644, 74, 684, 100, make_color(110, 70, 40), make_color(80, 50, 30));
        // The judge's high chair and bench, the gavel on its block.
        k.round_rect(420, 124, 540, 250, 20, 20, make_color(30, 14, 16));
        k.rect(300, 214, 660, 470, wood);
        k.rect(290, 202, 670, 220, wood_light);
        for (double x = 320; x < 650; x += 84) k.rect(x, 232, x + 64, 450, wood_dark, true);
        k.rect(540, 186, 580, 202, wood_dark);
        k.line(536, 178, 580, 164, wood_light, 8);
        k.round_rect(530, 170, 552, 186, 4, 4, wood_light);
        // The jury box on the right with its twelve heads, and the table for the defence.
        for (int i = 0; i < 12; ++i) {
            const bool back = i < 6;
            const double jx = 726 + (i % 6) * 40 + (back ? 20 : 0), jy = back ? 200 : 232;
            const Color shade = back ? make_color(36, 26, 48) : make_color(18, 12, 24);
            k.round_rect(jx - 16, jy + 8, jx + 16, jy + 40, 8, 8, shade);
            k.circle(jx, jy, 12, shade, mix_color(shade, c_black, 0.4));
        }
        k.rect(700, 262, 960, 500, wood);
        k.rect(696, 254, 960, 266, wood_light);
        k.rect(40, 530, 380, 548, wood_light);
        k.rect(60, 548, 76, 620, wood_dark);
        k.rect(344, 548, 360, 620, wood_dark);
        k.rect(120, 518, 180, 530, make_color(220, 220, 210));  // the papers of the case
        // Lamps on the bench.
        for (double x : {330.0, 630.0}) {
            k.line(x, 202, x, 174, gold, 3);
            k.ellipse(x - 18, 160, x + 18, 176, make_color(40, 120, 70), make_color(20, 70, 40));
            glow(k, x, 180, 70, make_color(255, 230, 160), 0.3);
        }
    });
}

}  // namespace zv
