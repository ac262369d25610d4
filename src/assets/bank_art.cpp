/*
 * Paints two full 960 x 640 night scenes and one smaller figure, each a one-frame image that the
 * canvas makes from a painter lambda. Each painter works from back to front, so the order of the
 * calls decides what stays visible. Glows and reflections lower the canvas's alpha for a few calls
 * and then set it back to 1, because the setting carries over to whatever is painted next. The
 * lobby also takes rectangles from its caller and passes them to the shared plate painter once its
 * scenery is done.
 */
#include "assets/bank_art.h"

#include <cmath>
#include <vector>

#include "assets/service_art_parts.h"
#include "assets/store_art.h"

namespace zv {

namespace {

constexpr Color marble = make_color(52, 40, 92);
constexpr Color marble_dark = make_color(26, 20, 56);
constexpr Color brass = make_color(214, 170, 70);
constexpr Color brass_dark = make_color(120, 90, 30);

// The flutes start at x + 8 and step by 9 while below x + 40, which gives four: x + 8, 17, 26 and
// 35. They stop 14 short of each end because the capital and the base are 14 high. Those two stick
// out 8 on each side, so a column takes 60 pixels of width, not 44.
void column(Canvas& k, double x, double top, double bottom) {
    k.rect4(x, top, x + 44, bottom, marble, mix_color(marble, c_white, 0.2), marble_dark, marble);
    for (double fx = x + 8; fx < x + 40; fx += 9) k.line(fx, top + 14, fx, bottom - 14, marble_dark, 2);
    k.rect(x - 8, top, x + 52, top + 14, mix_color(marble, c_white, 0.25));
    k.rect(x - 8, bottom - 14, x + 52, bottom, mix_color(marble, c_white, 0.15));
}

// The round vault door, ajar enough to show it is full.
void vault(Canvas& k, double cx, double cy, double r) {
    k.circle(cx, cy, r + 10, make_color(70, 70, 90), make_color(30, 30, 44));
    k.circle(cx, cy, r, make_color(150, 150, 170), make_color(80, 80, 100));
    k.circle(cx, cy, r * 0.72, make_color(120, 120, 140), make_color(90, 90, 110), true);
    for (int i = 0; i < 12; ++i) {
        const double a = i * 3.14159265 / 6;
        // Twelve bolts, 30 degrees apart, sit at 0.86 r, midway between the inner ring at 0.72 r
        // and the rim. For r = 74 that is about 64 from the centre, between 53 and 74. Their
        // radius stays 5 whatever r is, so below about r = 36 they would overlap the ring.
        k.circle(cx + std::cos(a) * r * 0.86, cy + std::sin(a) * r * 0.86, 5, make_color(210, 210, 220),
                 make_color(110, 110, 130));
    }
    // The wheel.
    k.circle(cx, cy, 16, brass, brass_dark);
    for (int i = 0; i < 3; ++i) {
        const double a = i * 3.14159265 / 3 + 0.3;
        k.line(cx - std::cos(a) * r * 0.5, cy - std::sin(a) * r * 0.5, cx + std::cos(a) * r * 0.5,
               cy + std::sin(a) * r * 0.5, brass, 6);
    }
}

}  // namespace

Image make_bank_lobby(Canvas& c, std::span<const Rect> plates) {
    // A span does not own its rectangles, so the painter captures a copy and does not depend on
    // the caller's array.
    std::vector<Rect> kept(plates.begin(), plates.end());
    return c.make_image(960, 640, 1, [kept](Canvas& k, int) {
        k.rect4(0, 0, 960, 640, make_color(14, 12, 40), make_color(14, 12, 40), make_color(40, 22, 76),
                make_color(40, 22, 76));
        // Tall windows onto the night, between the columns.
        for (double wx : {40.0, 300.0, 560.0}) {
            paint_night_window(k, wx, 110, wx + 180, 330, 18);
            k.rect(wx, 110, wx + 180, 330, make_color(90, 80, 130), true);
            k.line(wx + 90, 110, wx + 90, 330, make_color(90, 80, 130), 3);
        }
        // The columns must follow the windows: the first shaft covers x 2 to 46 and hides the left
        // edge of the window that starts at 40. The others stand in the gaps, such as 242 to 286
        // between windows ending at 220 and starting at 300.
        for (double cx : {0.0, 240.0, 500.0, 760.0}) column(k, cx + 2, 96, 520);
        // The vault behind the teller line.
        vault(k, 860, 220, 74);
        // Marble floor in checks.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 24; ++col) {
                // 24 tiles of 40 fill the width of 960, and 5 rows of 24 fill the height from 520,
                // where the columns end, to 640.
                const Color tile = (row + col) % 2 ? make_color(36, 28, 70) : make_color(22, 18, 48);
                k.rect(col * 40, 520 + row * 24, col * 40 + 40, 544 + row * 24, tile);
            }
        // The brass rail of the teller counter.
        k.rect(0, 330, 960, 340, brass_dark);
        k.rect(0, 328, 960, 332, brass);
        // A chandelier's glow at the top.
        k.set_alpha(0.15);
        k.ellipse(330, 40, 630, 140, make_color(255, 220, 140), make_color(40, 22, 76));
        k.set_alpha(1);
        // Alpha must be back at 1 by now, or the plates would come out as faint as the glow.
        paint_counter_plates(k, kept, brass_dark);
        paint_title_rule(k);
    });
}

Image make_banker_figure(Canvas& c) {
    return c.make_image(banker_w, banker_h, 1, [](Canvas& k, int) {
        const double cx = banker_w / 2.0;
        const Color suit = make_color(34, 34, 52), stripe = make_color(90, 90, 120);
        // Pinstriped suit with a red tie and a pocket square.
        k.round_rect(cx - 62, 100, cx + 62, 210, 28, 28, suit);
        // The stripes end at 206, inside the suit and below the desk top at 196, so the desk
        // painted later hides their ends. The shirt and tie come next and cover the stripes at the
        // chest.
        for (double x = cx - 56; x < cx + 58; x += 10) k.line(x, 108, x, 206, stripe, 1);
        k.triangle(cx - 24, 100, cx + 24, 100, cx, 160, make_color(245, 245, 240));
        k.triangle(cx - 7, 104, cx + 7, 104, cx, 168, make_color(190, 20, 40));
        k.triangle(cx + 28, 120, cx + 46, 120, cx + 37, 132, make_color(250, 250, 250));
        // Bald head, grey fringe, half-moon spectacles, a smirk.
        k.rect(cx - 12, 84, cx + 12, 104, make_color(236, 190, 160));
        k.circle(cx, 58, 34, make_color(244, 200, 170), make_color(212, 164, 134));
        k.ellipse(cx - 38, 50, cx - 22, 76, make_color(200, 200, 210), make_color(150, 150, 160));
        k.ellipse(cx + 22, 50, cx + 38, 76, make_color(200, 200, 210), make_color(150, 150, 160));
        k.set_alpha(0.5);
        k.ellipse(cx - 16, 30, cx + 4, 42, c_white, make_color(244, 200, 170));
        k.set_alpha(1);
        k.rect(cx - 22, 62, cx - 4, 70, make_color(40, 40, 60), true);
        k.rect(cx + 4, 62, cx + 22, 70, make_color(40, 40, 60), true);
        k.line(cx - 4, 64, cx + 4, 64, make_color(40, 40, 60), 2);
        // The pupils reach down to 61 and the frames start at 62, so he looks over his spectacles.
        k.circle(cx - 13, 58, 3, make_color(30, 30, 40), make_color(30, 30, 40));
        k.circle(cx + 13, 58, 3, make_color(30, 30, 40), make_color(30, 30, 40));
        k.line(cx - 10, 80, cx + 12, 76, make_color(150, 70, 70), 2);
        // The desk, its nameplate and a fat fountain pen.
        k.rect(0, 196, banker_w, banker_h, make_color(74, 40, 28));
        k.rect(0, 196, banker_w, 204, make_color(120, 76, 50));
        k.rect(cx - 50, 176, cx + 50, 196, brass);
        Text_Style st;
        st.font = 11;
        st.bold = true;
        st.halign = align_center;
        st.valign = valign_middle;
        st.color = make_color(50, 30, 10);
        k.text(cx, 186, "MANAGER", st);
        k.line(cx + 56, 194, cx + 80, 180, c_black, 4);
    });
}

Image make_atm_wall(Canvas& c) {
    return c.make_image(960, 640, 1, [](Canvas& k, int) {
        // The brick wall starts at 90 and covers the rest of this, so just the top 90 pixels of
        // the night view remain.
        paint_night_window(k, 0, 0, 960, 300, 80);
        // Brick wall.
        k.rect(0, 90, 960, 640, make_color(70, 30, 44));
        for (int row = 0; row * 22 < 550; ++row) {
            const double y = 90 + row * 22;
            k.line(0, y, 960, y, make_color(40, 16, 28), 2);
            // Odd rows shift their joints by 30, half a brick: row 0 has them at 0, 60, 120 and
            // row 1 at 30, 90, 150.
            for (double x = (row % 2) * 30; x < 960; x += 60) k.line(x, y, x, y + 22, make_color(40, 16, 28), 2);
        }
        // The street light's pool.
        k.set_alpha(0.22);
        // Both pools use the wall's own colour as their second colour, so they blend into the
        // brick. The signs and the machine come later and are not tinted.
        k.ellipse(60, 160, 340, 620, make_color(255, 220, 150), make_color(70, 30, 44));
        k.ellipse(640, 160, 920, 620, make_color(120, 200, 255), make_color(70, 30, 44));
        k.set_alpha(1);
        paint_neon_sign(k, 800, 160, 170, 64, "ATM", 40, make_color(60, 200, 255));
        paint_neon_sign(k, 160, 170, 210, 50, "OPEN 24 HRS", 20, make_color(255, 60, 160));
        // The machine: a steel box with a glowing display, a card slot, a keypad and the cash slot.
        k.round_rect(316, 118, 644, 576, 18, 18, make_color(120, 124, 140));
        k.round_rect(326, 128, 634, 566, 14, 14, make_color(76, 80, 98));
        k.round_rect(344, 160, 616, 308, 8, 8, make_color(10, 30, 24));
        k.set_alpha(0.25);
        k.round_rect(340, 156, 620, 312, 10, 10, make_color(70, 255, 128), true);
        k.set_alpha(1);
        k.rect(352, 168, 608, 300, make_color(8, 40, 30));
        // Faint scan lines every 4 pixels, from 170 to 298, stay inside the panel that ends at
        // 300.
        for (double y = 170; y < 300; y += 4) {
            k.set_alpha(0.12);
            k.line(352, y, 608, y, make_color(70, 255, 128), 1);
        }
        k.set_alpha(1);
        // Card slot with its green light.
        k.rect(372, 330, 588, 344, make_color(20, 20, 28));
        k.circle(600, 337, 5, c_green, make_color(20, 120, 40));
        // The cash slot.
        k.rect(380, 488, 580, 508, make_color(16, 16, 22));
        k.rect(384, 494, 576, 500, make_color(60, 60, 70));
        // Small keys beside the two big ones.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 2; ++col) {
                // The keys stand in columns at 340 and 584, leaving 374 to 584 free between them.
                // The last row ends at 470, above the cash slot at 488.
                const double x = col ? 584 : 340, y = 380 + row * 24;
                k.round_rect(x, y, x + 34, y + 18, 4, 4, make_color(150, 154, 170));
            }
        Text_Style st;
        st.font = 14;
        st.bold = true;
        st.halign = align_center;
        st.valign = valign_middle;
        st.color = make_color(200, 204, 220);
        k.text(480, 540, "FIRST NATIONAL CASH & CARRY", st);
        // Sidewalk.
        k.rect(0, 590, 960, 640, make_color(30, 28, 40));
        k.line(0, 590, 960, 590, make_color(90, 90, 110), 2);
    });
}

}  // namespace zv
