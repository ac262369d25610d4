/*
 * Paints the realty office as a full-screen scene and the realtor as a smaller separate image.
 * Each function hands make_image a painter that draws from back to front, so a later shape hides
 * what lies under it and the order of the calls is part of the picture. The office takes its
 * counter plates from the caller and borrows the night window and title rule from the shared
 * service pieces.
 */
#include "assets/realty_art.h"

#include <cmath>
#include <vector>

#include "assets/service_art_parts.h"
#include "assets/store_art.h"

namespace zv {

namespace {

// A listing card: a little house or a shop front with its price tag.
void listing(Canvas& k, double x, double y, bool shop, Color roof) {
    // The card is 76 by 64 with x and y at its top left corner. The pin reaches 6 above y, so
    // leave that much room over a card.
    k.rect(x, y, x + 76, y + 64, make_color(236, 230, 214));
    k.rect(x + 4, y + 4, x + 72, y + 44, make_color(30, 30, 70));
    if (shop) {
        k.rect(x + 12, y + 18, x + 64, y + 44, make_color(180, 170, 150));
        k.rect(x + 10, y + 14, x + 66, y + 20, roof);
        k.rect(x + 18, y + 26, x + 34, y + 44, make_color(255, 220, 120));
        k.rect(x + 42, y + 26, x + 58, y + 36, make_color(255, 220, 120));
    } else {
        k.triangle(x + 10, y + 26, x + 66, y + 26, x + 38, y + 8, roof);
        k.rect(x + 16, y + 26, x + 60, y + 44, make_color(200, 190, 160));
        k.rect(x + 34, y + 32, x + 42, y + 44, make_color(90, 50, 30));
        k.rect(x + 20, y + 30, x + 28, y + 37, make_color(255, 220, 120));
        k.rect(x + 48, y + 30, x + 56, y + 37, make_color(255, 220, 120));
    }
    k.rect(x + 8, y + 48, x + 68, y + 58, make_color(40, 140, 60));
    k.circle(x + 38, y - 2, 4, make_color(230, 40, 60), make_color(140, 20, 30));
}

}  // namespace

Image make_realty_office(Canvas& c, std::span<const Rect> plates) {
    // A span does not own its plates. The painter captures this copy by value, so it does not
    // depend on how long the caller's array lives.
    std::vector<Rect> kept(plates.begin(), plates.end());
    return c.make_image(960, 640, 1, [kept](Canvas& k, int) {
        // Wood panelling in deep purple, a cork board of listings, a window on the hills.
        k.rect4(0, 0, 960, 640, make_color(30, 14, 44), make_color(30, 14, 44), make_color(54, 24, 70),
                make_color(54, 24, 70));
        for (double x = 0; x < 960; x += 48) k.line(x, 96, x, 560, make_color(22, 10, 34), 2);
        paint_night_window(k, 760, 104, 940, 250, 24);
        // The hills with their lit houses.
        k.ellipse(720, 200, 980, 320, make_color(20, 14, 40), make_color(20, 14, 40));
        for (int i = 0; i < 14; ++i) {
            // The remainders scatter the houses the same way on each painting and keep them on the
            // glass: x stays from 772 to below 932 and y from 214 to below 244. House 4, for
            // example, lands at 772 + 52 = 824 and 214 + 8 = 222.
            const double hx = 772 + std::fmod(i * 53.0, 160), hy = 214 + std::fmod(i * 17.0, 30);
            k.rect(hx, hy, hx + 4, hy + 4, make_color(255, 210, 110));
        }
        // The hills' ellipse starts at x 720, left of the window, so this strip of wall colour
        // covers the spill. The frame comes afterwards and stays whole.
        k.rect(720, 200, 760, 250, make_color(30, 14, 44));
        k.rect(760, 104, 940, 250, make_color(120, 90, 60), true);
        k.line(850, 104, 850, 250, make_color(120, 90, 60), 3);
        // Listings pinned up under the window.
        listing(k, 766, 266, false, make_color(200, 60, 60));
        // The cards are 90 apart, which leaves a gap of 14 between them and ends the second at x
        // 932, inside the picture.
        listing(k, 856, 266, true, make_color(60, 120, 200));
        // The SOLD sign on its stake, left of the desk.
        k.rect(511, 200, 517, 320, make_color(110, 80, 50));
        k.rect(482, 176, 546, 210, make_color(230, 40, 50));
        Text_Style st;
        st.font = 16;
        st.bold = true;
        st.halign = align_center;
        st.valign = valign_middle;
        st.color = c_white;
        // The text is centred on 514, 193, the middle of the red board and of its stake; move the
        // three together.
        k.text(514, 193, "SOLD", st);
        k.rect(0, 560, 960, 640, make_color(24, 12, 30));
        paint_counter_plates(k, kept, make_color(200, 120, 60));
        paint_title_rule(k);
    });
}

Image make_realtor_figure(Canvas& c) {
    return c.make_image(realtor_w, realtor_h, 1, [](Canvas& k, int) {
        // The figure is laid out around this middle line, 85 for a width of 170. The widest offset
        // is the cookie plate's 76, which ends at 161, so a narrower image would cut it.
        const double cx = realtor_w / 2.0;
        const Color blazer = make_color(220, 50, 90);
        // Big, sprayed, unmoving hair behind the head.
        k.ellipse(cx - 52, 8, cx + 52, 104, make_color(250, 210, 90), make_color(200, 150, 40));
        // Blazer with shoulder pads, a pearl necklace.
        k.round_rect(cx - 66, 104, cx + 66, 206, 20, 20, blazer);
        k.triangle(cx - 20, 104, cx + 20, 104, cx, 150, make_color(250, 246, 240));
        // The pearls hang in a shallow V: the outer ones sit at y 112 and the middle one, where i
        // is 3, at 118.
        for (int i = 0; i < 7; ++i)
            k.circle(cx - 15 + i * 5, 112 + std::abs(3 - i) * -2 + 6, 2.5, c_white, make_color(200, 200, 210));
        k.rect(cx - 10, 88, cx + 10, 106, make_color(240, 196, 164));
        k.circle(cx, 62, 30, make_color(246, 204, 172), make_color(220, 170, 140));
        // A wide, sales-grade smile and blue eye shadow.
        k.ellipse(cx - 19, 50, cx - 7, 60, make_color(110, 150, 255), make_color(246, 204, 172));
        k.ellipse(cx + 7, 50, cx + 19, 60, make_color(110, 150, 255), make_color(246, 204, 172));
        k.circle(cx - 13, 56, 3, make_color(30, 30, 40), make_color(30, 30, 40));
        k.circle(cx + 13, 56, 3, make_color(30, 30, 40), make_color(30, 30, 40));
        k.ellipse(cx - 16, 70, cx + 16, 82, make_color(220, 30, 70), make_color(180, 20, 50));
        k.rect(cx - 12, 72, cx + 12, 76, c_white);
        // Her desk, with the plate of cookies the customers keep eating.
        k.rect(0, 196, realtor_w, realtor_h, make_color(90, 60, 40));
        k.rect(0, 196, realtor_w, 204, make_color(130, 90, 60));
        k.ellipse(cx + 10, 178, cx + 76, 198, make_color(240, 240, 250), make_color(190, 190, 210));
        for (int i = 0; i < 3; ++i) {
            // Cookies of radius 8 set 16 apart just touch.
            k.circle(cx + 26 + i * 16, 184, 8, make_color(200, 150, 80), make_color(150, 100, 50));
            k.circle(cx + 24 + i * 16, 182, 1.5, make_color(60, 30, 10), make_color(60, 30, 10));
        }
    });
}

}  // namespace zv
