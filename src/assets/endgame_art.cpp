/*
 * Paints three full-screen night pictures, each inside a lambda handed to make_image, which draws
 * on the Canvas it is given. Shapes go down from back to front, so a later shape covers an earlier
 * one and the order of the calls decides what is seen. Each picture seeds its own random engine
 * with a fixed number and draws stars, grit or windows from that one stream, so an added draw
 * shifts the random details that follow it. Opacity set with set_alpha stays in force until
 * changed, so each faint layer is followed by a return to 1.
 */
#include "assets/endgame_art.h"

#include <cmath>
#include <random>

#include "assets/location_art.h"
#include "ui/screen_button.h"

namespace zv {

namespace {

const Color night_top = make_color(4, 4, 24);
const Color night_low = make_color(46, 16, 78);
const Color ink = make_color(8, 6, 18);

// Centres of stars fall between the top of the screen and horizon, which the caller sets to suit
// the land it paints next. The engine comes in by reference, so the number of stars also decides
// which random values the caller gets afterwards.
void night_sky(Canvas& k, std::minstd_rand& rnd, double horizon, int stars) {
    k.rect4(0, 0, screen_w, screen_h, night_top, night_top, night_low, night_low);
    std::uniform_real_distribution<double> across(0, screen_w), down(0, horizon), size(0.5, 1.7);
    for (int i = 0; i < stars; ++i) k.circle(across(rnd), down(rnd), size(rnd), c_white, make_color(90, 100, 220));
}

// x is the left edge and base the ground line. The dark slab goes down first and the lighter face
// lies inside it, 2 pixels in at the left and top and 3 at the right, which leaves a shaded rim.
// Corner sizes follow w, so small and large stones keep the same arched shape.
void headstone(Canvas& k, double x, double base, double w, double h, Color stone) {
    const Color shade = mix_color(stone, c_black, 0.45);
    k.round_rect(x, base - h, x + w, base, w / 2, w / 2.2, shade);
    k.round_rect(x + 2, base - h + 2, x + w - 3, base, w / 2 - 2, w / 2.4, stone);
    // The plinth sticks out 3 pixels on both sides and reaches 2 below base, so the stone looks
    // set into the ground.
    k.rect(x - 3, base - 4, x + w + 3, base + 2, shade);
}

// The trunk bends: two segments, the upper one thinner, lead from (x, ground) to the crown 14
// pixels to the right and h above.
void palm(Canvas& k, double x, double ground, double h) {
    const double tx = x + 14, ty = ground - h;
    k.line(x, ground, x + 6, ground - h / 2, ink, 5);
    k.line(x + 6, ground - h / 2, tx, ty, ink, 4);
    // Fronds arch out and droop at their tips.
    for (int f = -3; f <= 3; ++f) {
        // The middle frond would run straight up from the crown and back down over the trunk, so
        // it is left out and three remain on each side.
        if (f == 0) continue;
        // With f = 3 the frond bends at (tx + 27, ty - 2) and ends at (tx + 51, ty + 19); with f =
        // 1 it bends at (tx + 9, ty - 6) and ends at (tx + 17, ty + 9). Outer fronds therefore
        // reach further and hang lower.
        const double mx = tx + f * 9, my = ty - 8 + std::abs(f) * 2;
        k.line(tx, ty, mx, my, ink, 3);
        k.line(mx, my, tx + f * 17, ty + 4 + std::abs(f) * 5, ink, 2);
    }
}

}  // namespace

Image make_graveyard_night(Canvas& c) {
    return c.make_image(screen_w, screen_h, 1, [](Canvas& k, int) {
        std::minstd_rand rnd(1313);
        // The limit of 330 is where the city's glow begins, so star centres stay above it and
        // above both hills.
        night_sky(k, rnd, 330, 150);
        // The moon, haloed.
        k.set_alpha(0.25);
        k.circle(760, 120, 90, make_color(160, 150, 230), night_top);
        k.set_alpha(1);
        k.circle(760, 120, 46, make_color(255, 250, 225), make_color(210, 205, 180));
        k.circle(744, 108, 8, make_color(220, 214, 186), make_color(232, 226, 198));
        k.circle(772, 134, 5, make_color(220, 214, 186), make_color(232, 226, 198));
        // The city's glow far below the hill.
        k.ellipse(-100, 330, 700, 470, make_color(120, 40, 120), night_low);
        // The hills painted next hide the glints that fall behind them. The far hill peaks at y =
        // 380 at x = 300, so glints lower than that vanish there, while near x = 0 its edge is
        // down at about 407 and they stay in view.
        std::uniform_real_distribution<double> glints(0, 600), rows(360, 392);
        for (int i = 0; i < 90; ++i) k.circle(glints(rnd), rows(rnd), 1, c_yellow, make_color(160, 120, 40));
        // Two hills, far and near.
        k.ellipse(-300, 380, 900, 780, make_color(22, 16, 48), make_color(22, 16, 48));
        // At x = 640 this hill's edge is near y = 358, so the tree, whose foot is at 400, looks
        // rooted in the slope.
        k.ellipse(300, 340, 1400, 820, make_color(16, 12, 38), make_color(16, 12, 38));
        // A bare tree on the ridge.
        k.line(640, 400, 660, 300, ink, 8);
        // Branches begin on the trunk's own line, which passes x = 656 at y = 320; move the trunk
        // and these points must move with it.
        k.line(656, 320, 700, 280, ink, 4);
        k.line(652, 336, 612, 296, ink, 4);
        k.line(690, 288, 716, 290, ink, 2);
        k.line(620, 302, 600, 284, ink, 2);
        // Rows of headstones, small and far to large and near.
        for (int row = 0; row < 3; ++row) {
            // Bases run 430, 480, 530, widths 22, 32, 42 and heights 32, 46, 60. The blend with
            // the night colour weakens from 0.55 to 0.25, so nearer stones stand out more.
            const double base = 430 + row * 50;
            const double w = 22 + row * 10, h = 32 + row * 14;
            const Color stone = mix_color(make_color(120, 118, 150), night_low, 0.55 - row * 0.15);
            for (double x = 30 + row * 40; x < screen_w - 40; x += 110 + row * 20) {
                // None peeks out from behind the fresh grave's stone.
                if (row > 0 && x + w > 400 && x < 560) continue;
                headstone(k, x, base, w, h, stone);
            }
        }
        // The fresh grave in front: turned earth, the stone, and flowers.
        k.ellipse(360, 586, 600, 626, make_color(48, 30, 28), make_color(30, 18, 16));
        headstone(k, 420, 590, 120, 150, make_color(170, 166, 190));
        k.text(480, 486, "R.I.P.", centred_caption(26, make_color(60, 54, 80)));
        k.rect(450, 512, 510, 514, make_color(90, 84, 110));
        const Color petals[] = {c_red, make_color(255, 120, 200), c_yellow};
        // Seven flowers take the three petal colours in turn, and each blossom sits on its leaning
        // stem's tip.
        for (int i = 0; i < 7; ++i) {
            const double fx = 400 + i * 26;
            k.line(fx, 600, fx + 3, 578, make_color(30, 90, 40), 2);
            k.circle(fx + 3, 576, 5, petals[i % 3], mix_color(petals[i % 3], c_black, 0.4));
        }
        // Mist along the ground.
        k.set_alpha(0.18);
        // Each bank of mist is 320 wide and they start 190 apart, so neighbours overlap by 130 and
        // look thicker there. It comes last to veil the grave and flowers too.
        for (int i = 0; i < 6; ++i) k.ellipse(-100 + i * 190, 560, 220 + i * 190, 640, c_white, night_low);
        k.set_alpha(1);
    });
}

Image make_chalk_outline_night(Canvas& c) {
    return c.make_image(screen_w, screen_h, 1, [](Canvas& k, int) {
        // Asphalt, lit from a street lamp at the upper right.
        k.rect4(0, 0, screen_w, screen_h, make_color(16, 14, 30), make_color(30, 26, 52), make_color(12, 10, 24),
                make_color(8, 8, 18));
        k.set_alpha(0.25);
        k.ellipse(520, 120, 1100, 560, make_color(200, 170, 90), make_color(30, 26, 52));
        k.set_alpha(1);
        std::minstd_rand rnd(911);
        std::uniform_real_distribution<double> across(0, screen_w), down(0, screen_h), grit(0.5, 1.5);
        for (int i = 0; i < 700; ++i) {
            const double g = grit(rnd);
            k.circle(across(rnd), down(rnd), g, make_color(40, 38, 60), make_color(24, 22, 40));
        }
        // A lane line running off under the body.
        for (double x = -40; x < screen_w; x += 140) k.rect(x, 560, x + 80, 570, make_color(150, 140, 60));
        // The chalk outline, sprawled.
        const Color chalk = make_color(235, 235, 245);
        // Two outlined circles one pixel apart in radius make a thicker chalk line.
        k.circle(480, 300, 34, chalk, chalk, true);
        k.circle(480, 300, 33, chalk, chalk, true);
        // The points go around the body in order, from the left of the neck to its right.
        // Inserting one out of order would make the outline cross itself.
        const double body[][2] = {{460, 332}, {430, 350}, {360, 330}, {345, 346}, {420, 380}, {430, 470},
                                  {380, 560}, {404, 570}, {470, 480}, {490, 480}, {560, 566}, {584, 552},
                                  {530, 470}, {536, 380}, {612, 330}, {600, 314}, {530, 346}, {500, 332}};
        constexpr int points = sizeof body / sizeof body[0];
        for (int i = 0; i < points; ++i) {
            // Wrapping the index closes the shape: after point 17 comes point 0, which draws the
            // short line under the head.
            const int j = (i + 1) % points;
            k.line(body[i][0], body[i][1], body[j][0], body[j][1], chalk, 3);
        }
        // Evidence markers.
        const double markers[][2] = {{300, 470}, {650, 420}, {700, 520}};
        for (int i = 0; i < 3; ++i) {
            const double mx = markers[i][0], my = markers[i][1];
            k.triangle(mx - 14, my + 12, mx + 14, my + 12, mx, my - 16, c_yellow);
            k.text(mx, my + 2, std::to_string(i + 1), centred_caption(12, c_black));
        }
        // A plate for the last words, the scene faint behind it.
        k.set_alpha(0.82);
        // The plate dims the outline down to y = 500, and the legs reach on below it to 570. The
        // border is drawn separately at full opacity so that it stays crisp.
        k.round_rect(100, 196, 860, 500, 16, 16, make_color(10, 8, 28));
        k.set_alpha(1);
        k.round_rect(100, 196, 860, 500, 16, 16, make_color(120, 70, 190), true);
        // Police tape across the top, twice, slanting.
        for (int band = 0; band < 2; ++band) {
            // The first band falls from 70 to 110 and the second climbs from 130 to 100, so they
            // cross toward the right, where the second lies on top.
            const double y0 = 70 + band * 60, drop = band == 0 ? 40 : -30;
            // Two triangles sharing a diagonal form one slanted strip 26 pixels high.
            k.triangle(0, y0, screen_w, y0 + drop, screen_w, y0 + drop + 26, c_yellow);
            k.triangle(0, y0, screen_w, y0 + drop + 26, 0, y0 + 26, c_yellow);
            for (double x = 30; x < screen_w; x += 230) {
                // Half the strip's height, 13, centres the words on the tape, and the last term
                // follows its slant.
                const double ty = y0 + 13 + drop * x / screen_w;
                k.text(x + 90, ty, "DO NOT CROSS", centred_caption(14, c_black));
            }
        }
    });
}

Image make_winner_skyline(Canvas& c) {
    return c.make_image(screen_w, screen_h, 1, [](Canvas& k, int) {
        std::minstd_rand rnd(2026);
        night_sky(k, rnd, 460, 90);
        k.ellipse(-200, 470, 1160, 820, make_color(150, 40, 150), night_low);
        // A window is lit when lit gives 0, one chance in five. Unlit windows use up a draw as
        // well, so changing the window spacing also changes the buildings after it.
        std::uniform_int_distribution<int> wide(30, 70), tall(40, 150), lit(0, 4);
        // The far row is lighter, 50 pixels taller and more tightly packed, so it shows above and
        // between the near buildings.
        for (int row = 0; row < 2; ++row) {
            const Color wall = row == 0 ? make_color(34, 20, 64) : make_color(14, 10, 32);
            double x = row == 0 ? -10 : 0;
            while (x < screen_w) {
                const double w = wide(rnd), h = tall(rnd) + (row == 0 ? 50 : 0);
                const double top = screen_h - 30 - h;
                k.rect(x, top, x + w, screen_h - 30, wall);
                for (double wy = top + 8; wy < screen_h - 40; wy += 12)
                    for (double wx = x + 5; wx < x + w - 6; wx += 10)
                        if (lit(rnd) == 0) k.rect(wx, wy, wx + 4, wy + 6, row == 0 ? make_color(150, 130, 60) : c_yellow);
                x += w + (row == 0 ? 6 : 14);
            }
        }
        // The palms stand on the top edge of the dark ground strip, which is painted after them
        // and covers the ends of their trunks.
        for (double px = 60; px < screen_w; px += 210) palm(k, px, screen_h - 30, 190);
        k.rect(0, screen_h - 30, screen_w, screen_h, make_color(10, 8, 22));
    });
}

}  // namespace zv
