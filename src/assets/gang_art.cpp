/*
 * Paints a 960 by 640 alley scene from the back forward: sky, the lit street at the far end,
 * asphalt, walls, props and then five figures. The walls, the asphalt and the far street share the
 * constants for the far opening, so their edges meet; changing one constant moves them together.
 * The props stand at fixed pixel positions and do not follow. Helpers that lower the opacity put
 * it back to 1 before returning, since the next shape would otherwise come out faint.
 */
#include "assets/gang_art.h"

#include <cmath>
#include <random>

#include "assets/street_figures.h"

namespace zv {

namespace {

constexpr double vx = 480, vy = 190;  // where the alley's lines meet
// The opening at the alley's end is centred on vx: 370 and 590 lie 110 to either side of 480.
constexpr double far_l = 370, far_r = 590, far_top = 84, far_low = 290;

constexpr Color brick = make_color(74, 30, 44);
constexpr Color brick_dark = make_color(40, 16, 30);
constexpr Color mortar = make_color(24, 12, 26);
constexpr Color ground = make_color(20, 18, 30);
constexpr Color lamp = make_color(255, 200, 120);

// The point a fraction t of the way from (x, y) to the far end of the alley.
void toward(double x, double y, double t, double& ox, double& oy) {
    ox = x + (vx - x) * t;
    oy = y + (vy - y) * t;
}

// Two triangles make one wall, from a near edge at the side of the canvas to the opening's edge.
// The near edge runs from -40 to 700, past the top and bottom of the picture, so no gap shows in
// the corners.
void wall(Canvas& k, bool left) {
    const double near_x = left ? 0 : 960, far_x = left ? far_l : far_r;
    k.triangle(near_x, -40, far_x, far_top, near_x, 700, brick);
    k.triangle(far_x, far_top, far_x, far_low, near_x, 700, brick);
    // Courses of bricks running into the distance.
    for (double y = -40; y < 700; y += 22) {
        double fx, fy;
        // This fraction stops a course exactly at the opening: 370 / 480, about 0.77, on the left
        // and the same on the right. A course starting at y = 180 ends at about 187.7.
        const double t = (far_x - near_x) / (vx - near_x);
        toward(near_x, y, t, fx, fy);
        k.line(near_x, y, fx, fy, mortar, 2);
    }
    // Darker toward the far end, where the lamp does not reach.
    for (int i = 0; i < 6; ++i) {
        // Each of the six layers reaches 50 pixels further toward the viewer than the one before.
        // They overlap most beside the opening, so the shade deepens step by step with distance.
        const double a = left ? far_l - 50 * (i + 1) : far_r + 50 * (i + 1);
        k.set_alpha(0.12);
        k.triangle(a, 0, far_x, far_top, far_x, far_low, brick_dark);
        k.triangle(a, 640, far_x, far_low, a, 0, brick_dark);
    }
    k.set_alpha(1);
}

void far_street(Canvas& k) {
    // The lit street beyond the alley's mouth, with a liquor store's sign.
    k.rect4(far_l, far_top, far_r, far_low, make_color(30, 20, 70), make_color(30, 20, 70), make_color(90, 40, 110),
            make_color(90, 40, 110));
    k.rect(far_l + 20, far_top + 60, far_l + 120, far_low - 40, make_color(16, 10, 34));
    k.rect(far_r - 130, far_top + 30, far_r - 20, far_low - 40, make_color(22, 12, 40));
    // The limits keep the windows inside the left building: five columns from x = 398, the last
    // ending at 478, and six rows, the last ending at y = 242.
    for (double y = far_top + 70; y < far_low - 50; y += 16)
        for (double x = far_l + 28; x < far_l + 112; x += 18) k.rect(x, y, x + 8, y + 8, make_color(200, 170, 80));
    Text_Style sign;
    sign.font = 20;
    sign.bold = true;
    sign.halign = align_center;
    sign.valign = valign_middle;
    sign.color = make_color(255, 80, 120);
    // A faint panel behind the letters serves as the sign's glow. The text goes on at full
    // opacity, at the panel's centre.
    k.set_alpha(0.3);
    k.round_rect(far_l + 4, far_top + 14, far_l + 106, far_top + 44, 8, 8, make_color(255, 80, 120));
    k.set_alpha(1);
    k.text(far_l + 55, far_top + 29, "LIQUOR", sign);
    k.rect(far_l, far_low - 30, far_r, far_low, make_color(50, 40, 60));
}

// x and y give the body's top left corner, but the lid sticks out 6 pixels on each side and the
// bags reach x + 280 and y + 135, so leave room for them when moving it.
void dumpster(Canvas& k, double x, double y) {
    const Color green = make_color(30, 80, 60), dark = make_color(16, 44, 34);
    k.rect(x, y, x + 190, y + 110, green);
    k.rect(x - 6, y - 10, x + 196, y + 6, dark);
    k.rect(x + 10, y + 20, x + 180, y + 24, dark);
    k.rect(x + 10, y + 60, x + 180, y + 64, dark);
    k.rect(x + 12, y + 104, x + 30, y + 124, make_color(20, 20, 24));
    k.rect(x + 160, y + 104, x + 178, y + 124, make_color(20, 20, 24));
    // Bags that did not make it in.
    k.ellipse(x + 150, y + 70, x + 250, y + 130, make_color(24, 24, 30), make_color(50, 50, 60));
    k.ellipse(x + 200, y + 90, x + 280, y + 135, make_color(20, 20, 26), make_color(44, 44, 56));
}

void fire_escape(Canvas& k) {
    const Color iron = make_color(16, 12, 22);
    for (int level = 0; level < 3; ++level) {
        const double y = 90 + level * 110;
        k.line(700, y + 40, 940, y, iron, 5);
        k.line(700, y + 10, 940, y - 30, iron, 2);
        // The rails drop 40 pixels over 240, or 1 in 6, and the bars use the same slope to stay
        // between them. At x = 820 a bar runs from y + 20 up to y - 10.
        for (double x = 710; x < 940; x += 24) k.line(x, y + 40 - (x - 700) / 6, x, y + 10 - (x - 700) / 6, iron, 2);
        k.line(720, y + 36, 900, y + 110 - 20, iron, 3);
    }
}

void tag(Canvas& k) {
    // A neon-green tag sprayed over the left wall, and a dripping yellow crown beside it.
    Text_Style st;
    st.font = 46;
    st.bold = true;
    st.color = make_color(90, 255, 120);
    st.angle = -14;
    st.halign = align_center;
    st.valign = valign_middle;
    k.set_alpha(0.8);
    k.text(170, 200, "5TH ST", st);
    k.set_alpha(0.6);
    // The slope of 0.25 matches the 14 degree tilt of the letters. The remainder of x by 13 varies
    // the drips without random numbers: the one at 92 is 25 long, the one at 115 is 35.
    for (double x = 92; x < 230; x += 23) k.line(x, 208 + (x - 170) * 0.25, x, 232 + (x - 170) * 0.25 + std::fmod(x, 13), make_color(60, 200, 90), 2);
    k.set_alpha(0.85);
    const Color crown = c_yellow;
    const double cx = 110, cy = 110;
    const double pts[][2] = {{0, 36}, {12, 6}, {24, 28}, {38, 0}, {48, 28}, {62, 6}, {68, 40}};
    // Seven points give six strokes, hence the i + 1 bound; the line after the loop joins the
    // first and last points as the crown's base.
    for (int i = 0; i + 1 < 7; ++i) k.line(cx + pts[i][0], cy + pts[i][1], cx + pts[i + 1][0], cy + pts[i + 1][1], crown, 4);
    k.line(cx, cy + 36, cx + 68, cy + 40, crown, 4);
    k.set_alpha(1);
}

}  // namespace

Image make_gang_alley(Canvas& c) {
    return c.make_image(960, 640, 1, [](Canvas& k, int) {
        std::minstd_rand rnd(505);
        k.rect4(0, 0, 960, 640, make_color(6, 6, 28), make_color(6, 6, 28), make_color(40, 16, 70),
                make_color(40, 16, 70));
        // Stars are scattered wider than the opening; the far street and the walls, painted later,
        // cover those that fall behind them.
        std::uniform_real_distribution<double> sx(300, 660), sy(0, 160);
        for (int i = 0; i < 40; ++i) k.circle(sx(rnd), sy(rnd), 1, c_white, make_color(120, 120, 220));
        far_street(k);
        // The asphalt, wet, running into the distance.
        k.triangle(0, 640, far_l, far_low, far_r, far_low, ground);
        k.triangle(0, 640, far_r, far_low, 960, 640, ground);
        // The walls' lower edges come down to y = 700 at the sides while the asphalt's corners are
        // at 640, so painting the walls second lets them trim the asphalt's outer edges.
        wall(k, true);
        wall(k, false);
        fire_escape(k);
        tag(k);
        // The lamp over a back door, and its light on the ground.
        k.rect(250, 64, 300, 74, make_color(60, 60, 70));
        k.circle(275, 80, 10, make_color(255, 250, 220), lamp);
        paint_lamp_light(k, 275, 80, 610, 260, lamp);
        dumpster(k, 30, 470);
        // Puddles throw back the sign and the lamp.
        k.set_alpha(0.3);
        k.ellipse(420, 590, 640, 620, make_color(255, 120, 170), ground);
        k.ellipse(300, 520, 420, 540, make_color(255, 220, 150), ground);
        k.set_alpha(1);
        // Steam from a grate.
        for (int i = 0; i < 5; ++i) {
            k.set_alpha(0.06);
            // Each puff sits higher, wider and taller than the last: the first spans y 520 to 580,
            // the fifth 360 to 460.
            k.ellipse(600 - i * 10, 520 - i * 40, 700 + i * 12, 580 - i * 30, make_color(220, 220, 240), make_color(120, 120, 160));
        }
        k.set_alpha(1);
        k.rect(610, 572, 690, 580, make_color(40, 40, 50));

        // The gang, the one who wants five dollars in front with his hand out.
        const Color rim = make_color(200, 90, 255);
        const Color skin_a = make_color(150, 100, 70), skin_b = make_color(110, 72, 50), skin_c = make_color(200, 150, 110);
        // One Figure serves for the whole gang, so a field that is not set again keeps its value
        // from the previous man. Anything that must differ, such as jacket, facing_left or bulk,
        // has to be reset before the next paint_figure.
        Figure f;
        f.rim = rim;
        f.shoes = make_color(230, 230, 235);
        f.baggy = true;

        // The men are painted by the height of their feet, 560, 580, 610, 680, 730, so that nearer
        // ones overlap those behind.
        f.x = 400; f.feet = 560; f.height = 430; f.skin = skin_b; f.shirt = make_color(40, 40, 46);
        f.trousers = make_color(30, 30, 40); f.hat = Headwear::beanie; f.hat_color = make_color(20, 20, 24);
        f.pose = Pose::arms_folded;
        paint_figure(k, f);

        f.x = 720; f.feet = 580; f.height = 450; f.skin = skin_c; f.shirt = make_color(200, 200, 210);
        f.trousers = make_color(40, 50, 80); f.hat = Headwear::cap; f.hat_color = make_color(30, 40, 120);
        f.pose = Pose::bat; f.facing_left = true;
        paint_figure(k, f);

        f.x = 530; f.feet = 610; f.height = 490; f.skin = skin_a; f.shirt = make_color(30, 30, 40);
        f.trousers = make_color(90, 80, 60); f.hat = Headwear::bald; f.jacket = true;
        f.jacket_color = make_color(60, 20, 30); f.pose = Pose::hands_on_hips; f.facing_left = false;
        paint_figure(k, f);

        f.x = 830; f.feet = 680; f.height = 540; f.skin = skin_b; f.shirt = make_color(220, 220, 225);
        f.trousers = make_color(28, 28, 36); f.hat = Headwear::bandana; f.hat_color = make_color(40, 60, 200);
        // The jacket is switched off because the man before wore one. The bulk set here would
        // carry over too, which is why the last man sets his own.
        f.jacket = false; f.pose = Pose::arms_folded; f.facing_left = true; f.bulk = 1.2;
        paint_figure(k, f);

        // He comes last so that nobody covers his outstretched hand. His feet at 730 lie below the
        // 640 pixel canvas, which crops him at the legs and brings him close.
        f.x = 640; f.feet = 730; f.height = 620; f.skin = skin_c; f.shirt = make_color(40, 40, 50);
        f.trousers = make_color(60, 60, 80); f.hat = Headwear::bandana; f.hat_color = make_color(200, 30, 40);
        f.jacket = true; f.jacket_color = make_color(90, 110, 150); f.pose = Pose::hand_out; f.facing_left = true;
        f.bulk = 1.05; f.sunglasses = true;
        paint_figure(k, f);
    });
}

}  // namespace zv
