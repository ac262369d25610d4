/*
 * Paints the tiger's four pictures, 960 by 640, chosen by a switch in `make_tiger_picture`. Three
 * of them start with the same back room in a different light and put the tiger in front; the
 * fourth fills the picture with his open mouth. `head` and `eyes` take a centre and a size, so one
 * face serves both the lying and the leaping tiger. Shapes cover what was painted before them, so
 * the order within and between the helpers matters. The helpers expect an alpha of 1 and leave it
 * at 1.
 */
#include "assets/tiger_art.h"

#include <cmath>
#include <numbers>

namespace zv {

namespace {

constexpr Color fur = make_color(236, 128, 34);
constexpr Color fur_deep = make_color(190, 86, 20);
constexpr Color stripe = make_color(30, 16, 12);
constexpr Color cream = make_color(250, 240, 224);
constexpr Color gum = make_color(120, 20, 30);
constexpr Color throat = make_color(50, 6, 12);
constexpr Color tooth = make_color(250, 248, 236);

// A thick curve through three points, drawn as short straight pieces.
void curve(Canvas& k, double x1, double y1, double x2, double y2, double x3, double y3, Color c, double w) {
    // A quadratic Bezier curve: it starts at the first point and ends at the third, and the second
    // just pulls it sideways. With (0, 0), (10, 20) and (20, 0) the middle lies at (10, 10), so a
    // bend shows half the offset given.
    double px = x1, py = y1;
    for (int i = 1; i <= 16; ++i) {
        // Sixteenths are exact in binary, so the last step has t = 1 and u = 0 and ends on the
        // third point itself.
        const double t = i / 16.0, u = 1 - t;
        const double nx = u * u * x1 + 2 * u * t * x2 + t * t * x3, ny = u * u * y1 + 2 * u * t * y2 + t * t * y3;
        k.line(px, py, nx, ny, c, w);
        px = nx;
        py = ny;
    }
}

// `light` colours the bulb's edge and the cone below it; the walls, racks and crates keep their
// own colours.
void back_room(Canvas& k, Color light) {
    k.rect4(0, 0, 960, 640, make_color(20, 16, 40), make_color(20, 16, 40), make_color(44, 24, 60), make_color(44, 24, 60));
    // Concrete floor.
    k.rect4(0, 430, 960, 640, make_color(46, 42, 54), make_color(46, 42, 54), make_color(24, 22, 30), make_color(24, 22, 30));
    // Gun racks along the back wall, each rifle a dark silhouette on the pegboard.
    k.rect(60, 90, 900, 330, make_color(52, 40, 34));
    // Holes every 14 in both directions, 17 rows of 59, so about a thousand small rectangles for
    // one picture.
    for (double y = 100; y < 326; y += 14)
        for (double x = 70; x < 896; x += 14) k.rect(x, y, x + 2, y + 2, make_color(34, 26, 22));
    for (int i = 0; i < 9; ++i) {
        // Nine rifles at a pitch of 90 start at 110; the last one's stock ends at x = 854, inside
        // the board's edge at 900.
        const double x = 110 + i * 90;
        k.line(x, 110, x + 14, 310, make_color(18, 18, 22), 8);
        k.rect(x + 8, 270, x + 24, 316, make_color(70, 44, 28));
        k.line(x - 2, 106, x + 2, 130, make_color(18, 18, 22), 4);
    }
    // The same style serves the bowl further down, which changes just the font and colour; bold
    // and centring carry over. The text points must therefore be the centres of the sign, (480,
    // 60), and of the bowl, (820, 580).
    Text_Style st;
    st.font = 22;
    st.bold = true;
    st.halign = align_center;
    st.valign = valign_middle;
    st.color = make_color(255, 220, 60);
    k.rect(330, 40, 630, 80, make_color(20, 20, 24));
    k.rect(330, 40, 630, 80, make_color(255, 220, 60), true);
    k.text(480, 60, "STAFF & KITTY ONLY", st);
    // Crates either side, and a food bowl with the name on it.
    for (double x : {20.0, 820.0}) {
        // The crates end at 470, below the floor's upper edge at 430, so they stand on the floor
        // and not against the wall.
        k.rect(x, 360, x + 130, 470, make_color(70, 80, 44));
        k.line(x, 360, x + 130, 470, make_color(44, 52, 28), 3);
        k.rect(x, 360, x + 130, 470, make_color(44, 52, 28), true);
    }
    k.ellipse(760, 560, 880, 600, make_color(160, 30, 40), make_color(100, 16, 24));
    st.font = 11;
    st.color = cream;
    k.text(820, 580, "THORNBUCKLE", st);
    // The one bare bulb and its light.
    k.line(480, 0, 480, 100, make_color(20, 20, 20), 2);
    k.circle(480, 110, 12, make_color(255, 250, 220), light);
    k.set_alpha(0.1);
    // Painted after the room so that it tints wall and floor. The callers add the tiger
    // afterwards, so the cone doesn't tint him.
    k.triangle(480, 110, 120, 640, 840, 640, light);
    k.set_alpha(1);
}

// `s` is the same half width that `head` uses. `angry` matters just for open eyes; closed ones
// become two lids.
void eyes(Canvas& k, double cx, double cy, double s, bool open, bool angry) {
    for (int side : {-1, 1}) {
        const double ex = cx + side * 0.38 * s, ey = cy - 0.18 * s;
        if (open) {
            k.ellipse(ex - 0.2 * s, ey - 0.11 * s, ex + 0.2 * s, ey + 0.11 * s, make_color(230, 240, 80),
                      make_color(150, 170, 30));
            // The pupil is about a third as wide as it is high, a slit down nearly the whole eye.
            k.ellipse(ex - 0.035 * s, ey - 0.1 * s, ex + 0.035 * s, ey + 0.1 * s, c_black, c_black);
            if (angry) k.line(ex - side * 0.26 * s, ey - 0.26 * s, ex + side * 0.2 * s, ey - 0.1 * s, stripe, 0.08 * s);
        } else {
            // The lid's middle point is 0.09 lower than its ends, so the drawn curve sags by half
            // of that.
            curve(k, ex - 0.2 * s, ey, ex, ey + 0.09 * s, ex + 0.2 * s, ey, stripe, 0.05 * s);
        }
    }
}

// A tiger's face, the head `s` from the middle to each side.
void head(Canvas& k, double cx, double cy, double s, bool eyes_open, bool roaring) {
    // The ears come first, so that the head covers their lower parts. The ruffs reach 1.25 `s` to
    // each side, beyond the head itself: with s = 95 the face takes up about 238 across.
    for (int side : {-1, 1}) {
        k.circle(cx + side * 0.72 * s, cy - 0.78 * s, 0.3 * s, fur_deep, stripe);
        k.circle(cx + side * 0.72 * s, cy - 0.76 * s, 0.16 * s, cream, make_color(240, 190, 180));
    }
    // Ruffs, the head, and the white of the muzzle and brows.
    k.ellipse(cx - 1.25 * s, cy - 0.2 * s, cx + 1.25 * s, cy + 0.95 * s, cream, make_color(220, 200, 180));
    k.ellipse(cx - s, cy - 0.95 * s, cx + s, cy + 0.8 * s, fur, fur_deep);
    for (int side : {-1, 1}) {
        k.ellipse(cx + side * 0.62 * s - 0.22 * s, cy - 0.5 * s, cx + side * 0.62 * s + 0.22 * s, cy - 0.32 * s, cream, cream);
        // Cheek stripes, three a side.
        for (int i = 0; i < 3; ++i) {
            // The stripes run inward from 1.12 to 0.68 of `s`, crossing from the ruff onto the
            // head, so they must follow both.
            const double y = cy + (0.0 + 0.18 * i) * s;
            curve(k, cx + side * 1.12 * s, y, cx + side * 0.9 * s, y - 0.05 * s, cx + side * 0.68 * s, y + 0.08 * s, stripe,
                  0.07 * s);
        }
    }
    // Forehead: the stripes that make the name.
    for (int i = 0; i < 3; ++i) {
        // Three chevrons with their peaks in the middle. Their half widths grow from 0.12 to 0.28
        // of `s` going down, as the forehead broadens.
        const double y = cy - 0.85 * s + i * 0.14 * s, w = 0.12 + 0.08 * i;
        k.line(cx - w * s, y + 0.08 * s, cx, y, stripe, 0.06 * s);
        k.line(cx, y, cx + w * s, y + 0.08 * s, stripe, 0.06 * s);
    }
    // The muzzle reaches down to 0.95 when roaring, so that the open mouth, which ends at 0.88,
    // still has a cream rim below it.
    k.ellipse(cx - 0.5 * s, cy + 0.02 * s, cx + 0.5 * s, cy + (roaring ? 0.95 : 0.62) * s, cream, make_color(230, 215, 200));
    eyes(k, cx, cy, s, eyes_open, roaring);
    if (roaring) {
        // The mouth wide open: gums, fangs and the dark behind them.
        k.ellipse(cx - 0.36 * s, cy + 0.3 * s, cx + 0.36 * s, cy + 0.88 * s, gum, throat);
        k.ellipse(cx - 0.2 * s, cy + 0.55 * s, cx + 0.2 * s, cy + 0.82 * s, make_color(200, 70, 90), gum);
        for (int side : {-1, 1}) {
            // Upper fangs end at 0.56 and lower ones at 0.7, both 0.2 from the middle, so the tips
            // face each other: at s = 150 they are 21 apart.
            k.triangle(cx + side * 0.26 * s, cy + 0.32 * s, cx + side * 0.16 * s, cy + 0.34 * s, cx + side * 0.2 * s,
                       cy + 0.56 * s, tooth);
            k.triangle(cx + side * 0.24 * s, cy + 0.86 * s, cx + side * 0.14 * s, cy + 0.85 * s, cx + side * 0.2 * s,
                       cy + 0.7 * s, tooth);
        }
    } else {
        k.line(cx, cy + 0.28 * s, cx, cy + 0.4 * s, stripe, 0.03 * s);
        curve(k, cx - 0.2 * s, cy + 0.4 * s, cx - 0.1 * s, cy + 0.5 * s, cx, cy + 0.4 * s, stripe, 0.03 * s);
        curve(k, cx, cy + 0.4 * s, cx + 0.1 * s, cy + 0.5 * s, cx + 0.2 * s, cy + 0.4 * s, stripe, 0.03 * s);
    }
    // Painted for both mouths. The tip at 0.28 meets the line of the closed mouth and sits just
    // above the open one, which begins at 0.3.
    k.triangle(cx - 0.14 * s, cy + 0.12 * s, cx + 0.14 * s, cy + 0.12 * s, cx, cy + 0.28 * s, make_color(200, 110, 110));
    // Whiskers.
    for (int side : {-1, 1})
        for (int i = 0; i < 3; ++i)
            k.line(cx + side * 0.3 * s, cy + 0.34 * s + i * 0.05 * s, cx + side * 1.2 * s, cy + 0.2 * s + i * 0.12 * s,
                   make_color(250, 250, 250), 1.5);
}

// Lying like a sphinx, facing the door.
void lying_tiger(Canvas& k, bool eyes_open) {
    const double cx = 480, cy = 380, s = 95;
    // The body behind the head and the tail curled round it.
    k.ellipse(240, 380, 780, 560, fur, fur_deep);
    for (int i = 0; i < 7; ++i) {
        const double x = 300 + i * 70;
        curve(k, x, 390, x + 18, 450, x - 6, 520, stripe, 12);
    }
    // The tail is two curves of equal width that share the point (860, 420). Move that point in
    // both calls, or the dark tip comes loose.
    curve(k, 760, 500, 900, 520, 860, 420, fur_deep, 22);
    curve(k, 860, 420, 840, 380, 880, 360, stripe, 22);
    // Front paws stretched out before him.
    for (double px : {380.0, 560.0}) {
        k.ellipse(px - 60, 520, px + 60, 590, fur, fur_deep);
        for (int t = 0; t < 3; ++t) k.line(px + 30 + t * 8, 560, px + 38 + t * 8, 586, stripe, 2);
        k.ellipse(px - 40, 566, px + 40, 596, cream, make_color(220, 200, 180));
    }
    // Last, so that the chin lies over the striped body. The mouth is shut in both lying pictures;
    // `eyes_open` is what tells them apart.
    head(k, cx, cy, s, eyes_open, false);
}

void sushi_tray(Canvas& k) {
    // The take-away box, licked clean but for one roll, and the chopsticks.
    k.rect(400, 590, 560, 628, make_color(20, 20, 24));
    k.rect(404, 594, 556, 624, make_color(180, 30, 40));
    // Three discs round one centre, the middle of the box, painted from the largest to the
    // smallest so that each leaves a ring of the one before.
    k.circle(480, 609, 13, make_color(20, 40, 20), make_color(10, 24, 10));
    k.circle(480, 609, 8, make_color(250, 250, 245), make_color(240, 240, 235));
    k.circle(480, 609, 4, make_color(255, 120, 90), make_color(240, 90, 70));
    k.line(570, 600, 660, 630, make_color(220, 190, 130), 4);
    k.line(572, 592, 664, 618, make_color(220, 190, 130), 4);
}

void purr_marks(Canvas& k) {
    Text_Style st;
    st.font = 30;
    st.bold = true;
    st.color = make_color(255, 140, 200);
    st.halign = align_center;
    st.valign = valign_middle;
    st.angle = 12;
    k.text(650, 250, "purrr", st);
    // The second word reuses the style, smaller and tilted the other way.
    st.font = 22;
    st.angle = -8;
    k.text(300, 270, "prrr", st);
    // Centre and size of three hearts, made of two discs and a triangle. For r = 12 at (700, 190)
    // the discs span 686.8 to 713.2, the triangle's top edge is almost as wide, and the point is
    // at y = 204.4.
    for (auto [x, y, r] : {std::array<double, 3>{700, 190, 12}, {270, 210, 9}, {740, 300, 7}}) {
        k.circle(x - r * 0.5, y, r * 0.6, make_color(255, 100, 170), make_color(230, 60, 140));
        k.circle(x + r * 0.5, y, r * 0.6, make_color(255, 100, 170), make_color(230, 60, 140));
        k.triangle(x - r * 1.08, y + r * 0.15, x + r * 1.08, y + r * 0.15, x, y + r * 1.2, make_color(240, 80, 160));
    }
}

void leaping(Canvas& k) {
    // He comes off the floor at you: body rising behind, forepaws out with every claw showing.
    k.ellipse(300, 300, 760, 520, fur, fur_deep);
    for (int i = 0; i < 6; ++i) curve(k, 330 + i * 70, 320, 350 + i * 70, 400, 330 + i * 70, 500, stripe, 14);
    curve(k, 740, 460, 900, 560, 940, 420, fur_deep, 24);
    for (int side : {-1, 1}) {
        // The paws sit at x = 210 and 750, with thick strokes for the legs running back to the
        // body. The head comes after them and covers what it overlaps.
        const double px = 480 + side * 270, py = 330;
        k.line(480 + side * 120, 420, px, py + 20, fur, 70);
        k.circle(px, py, 58, fur, fur_deep);
        k.circle(px, py + 10, 36, cream, make_color(220, 200, 180));
        for (int c = -2; c <= 2; ++c) {
            // Five claws fan out in steps of 26 degrees around -90, which is straight up because y
            // grows downward. Their bases lie 50 from the paw's centre, inside its radius of 58,
            // so they seem to grow out of the fur; the middle tip is 80 away and shows 22.
            const double a = (-90 + c * 26) * std::numbers::pi / 180, bx = px + 50 * std::cos(a), by = py + 50 * std::sin(a);
            k.triangle(bx - 7, by, bx + 7, by, bx + 20 * std::cos(a), by + 30 * std::sin(a), tooth);
        }
    }
    head(k, 480, 300, 150, true, true);
}

void jaws(Canvas& k) {
    // Close enough to count the teeth.
    k.rect(0, 0, 960, 640, fur);
    // The stripes start 10 outside the upper and lower edges, so the picture cuts them off and the
    // fur seems to go on.
    for (int i = 0; i < 10; ++i) {
        curve(k, i * 110 - 20, -10, i * 110 + 30, 60, i * 110 - 10, 120, stripe, 26);
        curve(k, i * 110 + 10, 650, i * 110 + 60, 580, i * 110 + 20, 520, stripe, 26);
    }
    // Lips, gums, throat and tongue are laid one inside the other from the outside in. The lips
    // run from -40 to 1000, so the mouth is wider than the picture.
    k.ellipse(-40, 60, 1000, 600, cream, make_color(220, 200, 180));
    k.ellipse(20, 100, 940, 570, gum, throat);
    k.ellipse(180, 170, 780, 520, throat, c_black);
    k.ellipse(300, 380, 660, 560, make_color(200, 70, 90), gum);
    // Upper teeth hang from the top of the mouth, lower ones rise from the bottom; the fangs are the big ones.
    for (int i = 0; i < 12; ++i) {
        const double x = 90 + i * 66;
        const bool fang = i == 1 || i == 10;
        const double len = fang ? 200 : 60;
        k.triangle(x - 24, 120 + std::abs(i - 5.5) * 6, x + 24, 120 + std::abs(i - 5.5) * 6, x, 120 + len, tooth);
        // The fangs, 1 and 10, end at 320 above and 390 below, which leaves 70 between the tips.
        const double low = fang ? 170 : 54;
        k.triangle(x - 22, 560 - std::abs(i - 5.5) * 6, x + 22, 560 - std::abs(i - 5.5) * 6, x + 6, 560 - low, tooth);
    }
    k.set_alpha(0.5);
    // Half transparent strands over teeth and throat; the remainders stagger their ends so that
    // they don't form a row.
    for (int i = 0; i < 8; ++i) k.line(200 + i * 80, 200 + (i % 3) * 30, 204 + i * 80, 300 + (i % 2) * 40, make_color(230, 230, 255), 3);
    k.set_alpha(1);
}

}  // namespace

// `which` is captured by value, so the painter doesn't depend on this call's argument. The switch
// has no default: a new picture needs its own case, or nothing is painted.
Image make_tiger_picture(Canvas& c, Tiger_Picture which) {
    return c.make_image(960, 640, 1, [which](Canvas& k, int) {
        switch (which) {
        case Tiger_Picture::waiting:
            back_room(k, make_color(255, 230, 160));
            lying_tiger(k, true);
            break;
        case Tiger_Picture::purring:
            back_room(k, make_color(255, 200, 220));
            lying_tiger(k, false);
            // After the tiger, because the box begins at y = 590 and a forepaw reaches down to
            // 596.
            sushi_tray(k);
            purr_marks(k);
            break;
        case Tiger_Picture::leaping:
            back_room(k, make_color(255, 90, 70));
            // The red wash lies between room and tiger, so it darkens the room but not him. The
            // alpha has to be back at 1 before `leaping`, which sets none of its own.
            k.set_alpha(0.35);
            k.rect(0, 0, 960, 640, make_color(160, 0, 20));
            k.set_alpha(1);
            leaping(k);
            break;
        case Tiger_Picture::jaws:
            // Needs no back room, as it starts by filling the whole picture with fur.
            jaws(k);
            break;
        }
    });
}

}  // namespace zv
