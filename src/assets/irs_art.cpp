/*
 * Paints the tax office as a single 960 x 640 image. The helpers each add one piece of the room,
 * and make_tax_office calls them from back to front: walls and light, window, cabinets, plaque and
 * clock, then the agent, and the desk last. Later pieces hide parts of earlier ones, so the order
 * matters. Positions are fixed pixels, and several pieces rely on each other's numbers, such as
 * the floor line at y 520 and the agent's centre at x 640.
 */
#include "assets/irs_art.h"

#include <cmath>
#include <random>

#include "assets/street_figures.h"

namespace zv {

namespace {

constexpr Color wall = make_color(46, 62, 66);
constexpr Color wall_low = make_color(28, 36, 48);
constexpr Color tube = make_color(220, 255, 230);
constexpr Color steel = make_color(96, 104, 112);
constexpr Color desk_wood = make_color(70, 48, 36);

// The tubes hang below the dark band of the ceiling, so the cash and stash labels up there read on dark.
void ceiling_lights(Canvas& k) {
    constexpr double band = 48, tube_top = 50, tube_bottom = 60;
    k.rect(0, 0, 960, band, make_color(30, 34, 40));
    for (double x : {140.0, 480.0, 820.0}) {
        k.line(x - 70, band, x - 70, tube_top, steel, 2);
        k.line(x + 70, band, x + 70, tube_top, steel, 2);
        k.rect(x - 90, tube_top, x + 90, tube_bottom, tube);
        k.set_alpha(0.08);
        // The two triangles share a diagonal and together form one cone, 180 wide at the tube and
        // 520 wide at the floor. They must not overlap, or the faint light would be laid on twice
        // there. Cones of neighbouring lamps do overlap: the first reaches x 400 and the second
        // begins at 220.
        k.triangle(x - 90, tube_bottom, x + 90, tube_bottom, x + 260, 520, tube);
        k.triangle(x - 90, tube_bottom, x + 260, 520, x - 260, 520, tube);
        k.set_alpha(1);
    }
}

void window_with_blinds(Canvas& k) {
    const double x1 = 40, y1 = 90, x2 = 330, y2 = 330;
    k.rect4(x1, y1, x2, y2, make_color(6, 6, 30), make_color(6, 6, 30), make_color(50, 20, 80), make_color(50, 20, 80));
    // The fixed seed gives the same lit windows each time the room is painted. Each window takes
    // one draw, so a change to the loops below shifts the pattern of all that follow.
    std::minstd_rand rnd(1040);
    std::uniform_int_distribution<int> lit(0, 4);
    for (double bx = x1; bx < x2; bx += 44) {
        // The remainder varies the roofs without a random draw, keeping them between y 150 and
        // 240: at bx 40, 148 mod 90 is 58, so the top is 208.
        const double top = y1 + 60 + std::fmod(bx * 3.7, 90);
        k.rect(bx, top, bx + 38, y2, make_color(20, 14, 44));
        for (double wy = top + 6; wy < y2 - 6; wy += 12)
            for (double wx = bx + 4; wx < bx + 34; wx += 9)
                if (lit(rnd) == 0) k.rect(wx, wy, wx + 4, wy + 6, make_color(230, 200, 100));
    }
    // The blinds, half drawn and a little crooked.
    for (double y = y1; y < y1 + 150; y += 10) k.rect(x1, y, x2, y + 6, make_color(190, 196, 180));
    k.line(x1 + 60, y1, x1 + 60, y1 + 160, make_color(150, 150, 140), 1);
    k.rect(x1 - 6, y1 - 6, x2 + 6, y2 + 6, steel, true);
    k.rect(x1 - 8, y2, x2 + 8, y2 + 10, steel);
}

void filing_cabinets(Canvas& k, double x, double count) {
    for (int i = 0; i < count; ++i) {
        const double cx = x + i * 92;
        k.rect(cx, 250, cx + 86, 520, steel);
        for (int d = 0; d < 4; ++d) {
            // Four drawers of 58 at a pitch of 66 end at y 514, inside the cabinet's 520; a fifth
            // would not fit.
            const double dy = 258 + d * 66;
            k.rect(cx + 6, dy, cx + 80, dy + 58, make_color(120, 128, 136));
            k.rect(cx + 30, dy + 8, cx + 56, dy + 18, make_color(230, 230, 220));
            k.rect(cx + 34, dy + 26, cx + 52, dy + 32, make_color(60, 60, 66));
        }
    }
    // A drawer left open, stuffed with folders.
    k.rect(x + 6, 324, x + 80, 346, make_color(140, 148, 156));
    for (int f = 0; f < 6; ++f) k.rect(x + 10 + f * 11, 312 - (f % 2) * 5, x + 19 + f * 11, 330, make_color(220, 196, 120));
}

void plaque(Canvas& k) {
    k.round_rect(400, 70, 780, 150, 10, 10, make_color(120, 96, 40));
    k.round_rect(408, 78, 772, 142, 8, 8, make_color(20, 40, 30));
    Text_Style st;
    st.font = 20;
    st.bold = true;
    st.halign = align_center;
    st.valign = valign_middle;
    st.color = make_color(230, 210, 130);
    k.text(590, 98, "FEDERAL TAX AUTHORITY", st);
    st.font = 15;
    st.bold = false;
    // The style is reused with only size and weight changed, so both lines share colour and
    // centring; 590 is the middle of the plaque.
    k.text(590, 124, "AUDIT DIVISION  -  NIGHT SHIFT", st);
}

void desk(Canvas& k) {
    k.rect(360, 470, 940, 640, desk_wood);
    k.rect(350, 456, 950, 476, make_color(100, 70, 52));
    for (double x = 380; x < 930; x += 140) k.rect(x, 500, x + 120, 560, make_color(60, 40, 30), true);
    // Stacks of returns, a rubber stamp and an adding machine with its tape spilling over the edge.
    for (int s = 0; s < 3; ++s) {
        const double sx = 372 + s * 64, h = 40 + s * 18;
        // Sheets are 4 high at a pitch of 5, which leaves a thin line between them. The remainder
        // by 7 staggers their left edges: in the first stack y 416 gives 3 and y 421 gives 1.
        for (double y = 456 - h; y < 456; y += 5) k.rect(sx + std::fmod(y, 7), y, sx + 60 + std::fmod(y, 5), y + 4, make_color(240, 236, 220));
    }
    k.rect(800, 420, 900, 458, make_color(60, 60, 66));
    // The keys fill two rows of four: b % 4 picks the column and b / 4 the row.
    for (int b = 0; b < 8; ++b) k.rect(808 + (b % 4) * 22, 426 + (b / 4) * 14, 824 + (b % 4) * 22, 436 + (b / 4) * 14, make_color(200, 200, 190));
    k.rect(830, 380, 870, 422, make_color(250, 250, 240));
    k.line(870, 458, 900, 620, make_color(250, 250, 240), 8);
    k.rect(740, 430, 760, 456, make_color(160, 30, 30));
    k.rect(734, 420, 766, 432, make_color(40, 30, 30));
    // His name plate.
    k.rect(560, 430, 720, 458, make_color(40, 30, 20));
    k.rect(564, 434, 716, 454, make_color(210, 180, 90));
    Text_Style st;
    st.font = 13;
    st.bold = true;
    st.halign = align_center;
    st.valign = valign_middle;
    st.color = make_color(30, 20, 10);
    k.text(640, 444, "D. PETTIBONE", st);
}

}  // namespace

Image make_tax_office(Canvas& c) {
    return c.make_image(960, 640, 1, [](Canvas& k, int) {
        k.rect4(0, 0, 960, 640, wall, wall, wall_low, wall_low);
        k.rect(0, 520, 960, 640, make_color(40, 40, 44));
        for (double x = 0; x < 960; x += 60) k.line(x, 520, x - 40, 640, make_color(30, 30, 34), 1);
        ceiling_lights(k);
        window_with_blinds(k);
        // The cabinets start at y 250 and cover the window's lower part, so they have to follow
        // it.
        filing_cabinets(k, 40, 3);
        plaque(k);
        // A wall clock that says it is far too late for this.
        k.circle(870, 110, 40, make_color(240, 240, 230), make_color(160, 160, 150));
        k.line(870, 110, 870, 82, make_color(20, 20, 20), 3);
        // The long hand points straight up and this shorter one about 121 degrees clockwise from
        // it, which reads as four o'clock.
        k.line(870, 110, 890, 122, make_color(20, 20, 20), 3);

        // The agent: shirt sleeves, a bow tie, an eyeshade and the whip he cracks for every audit.
        Figure f;
        // The feet lie 90 pixels below the image's bottom edge on purpose: the desk hides the
        // lower body, and the head's top comes out at 730 - 560 = 170, clear of the plaque above.
        f.x = 640; f.feet = 730; f.height = 560; f.bulk = 0.9;
        f.skin = make_color(236, 206, 180); f.shirt = make_color(236, 240, 236); f.trousers = make_color(60, 60, 70);
        f.shoes = make_color(20, 20, 20); f.rim = make_color(150, 255, 190);
        f.hat = Headwear::slick_hair; f.pose = Pose::whip; f.facing_left = false;
        paint_figure(k, f);
        // The head is taken as a circle of radius 0.068 of the height: here r is about 38 and its
        // centre about y 208. Eyeshade and glasses scale with r, but their x is the literal 640,
        // so moving f.x means changing those too.
        const double r = 0.068 * f.height, cy = f.feet - f.height + r;
        // The eyeshade, green and see-through.
        k.set_alpha(0.7);
        k.ellipse(640 - r * 1.5, cy - r * 0.75, 640 + r * 1.5, cy - r * 0.2, make_color(40, 200, 90), make_color(20, 120, 50));
        k.set_alpha(1);
        // Round glasses over the eyes.
        k.circle(640 - r * 0.35, cy - r * 0.05, r * 0.28, make_color(20, 20, 20), make_color(20, 20, 20), true);
        k.circle(640 + r * 0.35, cy - r * 0.05, r * 0.28, make_color(20, 20, 20), make_color(20, 20, 20), true);
        // Bow tie.
        const double ty = f.feet - f.height + 0.2 * f.height;
        k.triangle(640, ty, 618, ty - 10, 618, ty + 10, make_color(180, 20, 40));
        k.triangle(640, ty, 662, ty - 10, 662, ty + 10, make_color(180, 20, 40));
        k.circle(640, ty, 4, make_color(140, 10, 30), make_color(140, 10, 30));
        // Painted last so that its top, from y 456 down, covers the agent and he appears to stand
        // behind it.
        desk(k);
    });
}

}  // namespace zv
