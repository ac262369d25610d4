#include "assets/diner_art.h"

#include <cmath>
#include <vector>

#include "assets/service_art_parts.h"
#include "assets/store_art.h"

namespace zv {

namespace {

constexpr Color chrome = make_color(190, 196, 214);
constexpr Color vinyl = make_color(170, 24, 44);
constexpr Color vinyl_dark = make_color(100, 12, 28);

}  // namespace

Image make_diner_interior(Canvas& c, std::span<const Rect> plates) {
    std::vector<Rect> kept(plates.begin(), plates.end());
    return c.make_image(960, 640, 1, [kept](Canvas& k, int) {
        // Teal walls gone navy in the night, a chrome band, the street through the long window.
        k.rect4(0, 0, 960, 640, make_color(10, 24, 44), make_color(10, 24, 44), make_color(30, 20, 60),
                make_color(30, 20, 60));
        paint_night_window(k, 480, 100, 950, 230, 30);
        for (double x = 480; x <= 950; x += 94) k.line(x, 100, x, 230, chrome, 3);
        k.rect(480, 100, 950, 230, chrome, true);
        k.rect(476, 232, 960, 240, chrome);
        // The counter and its row of stools under the window.
        k.rect(0, 318, 960, 336, make_color(200, 60, 80));
        k.rect(0, 336, 960, 346, chrome);
        // The pie case on the counter.
        k.set_alpha(0.35);
        k.ellipse(850, 262, 930, 318, make_color(200, 230, 255), make_color(120, 140, 170));
        k.set_alpha(1);
        k.triangle(866, 312, 914, 312, 900, 294, make_color(230, 170, 90));
        k.rect(866, 312, 914, 316, make_color(180, 110, 50));
        // Coffee pot on its warmer.
        k.rect(800, 300, 834, 318, make_color(30, 30, 30));
        k.ellipse(802, 276, 832, 306, make_color(120, 60, 30), make_color(60, 30, 10));
        paint_neon_sign(k, 870, 166, 120, 48, "EAT", 30, make_color(255, 60, 120));
        // Checkered floor.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 32; ++col) {
                const Color tile = (row + col) % 2 ? make_color(70, 70, 96) : make_color(20, 20, 32);
                k.rect(col * 30, 540 + row * 26, col * 30 + 30, 566 + row * 26, tile);
            }
        k.set_alpha(0.6);
        k.rect(0, 540, 960, 640, make_color(10, 10, 30));
        k.set_alpha(0.85);
        k.rect(0, 596, 960, 640, make_color(8, 8, 24));
        k.set_alpha(1);
        paint_counter_plates(k, kept, make_color(200, 60, 90));
        paint_title_rule(k);
    });
}

Image make_butcher_figure(Canvas& c) {
    return c.make_image(butcher_w, butcher_h, 1, [](Canvas& k, int) {
        const double cx = butcher_w / 2.0;
        // The booth's tall back, in buttoned red vinyl.
        k.round_rect(10, 10, butcher_w - 10, 200, 26, 26, vinyl);
        for (double y = 34; y < 190; y += 30)
            for (double x = 34; x < butcher_w - 20; x += 36) k.circle(x, y, 3, vinyl_dark, vinyl_dark);
        k.round_rect(10, 10, butcher_w - 10, 200, 26, 26, vinyl_dark, true);
        // A big man in a white apron over a striped shirt: the shark used to be a butcher.
        k.round_rect(cx - 76, 96, cx + 76, 200, 34, 34, make_color(70, 60, 110));
        for (double x = cx - 70; x < cx + 72; x += 12) k.line(x, 104, x, 196, make_color(100, 90, 150), 3);
        k.round_rect(cx - 44, 112, cx + 44, 200, 14, 14, make_color(236, 232, 226));
        k.set_alpha(0.7);
        k.circle(cx - 16, 150, 6, make_color(170, 30, 40), make_color(236, 232, 226));
        k.circle(cx + 20, 174, 4, make_color(170, 30, 40), make_color(236, 232, 226));
        k.set_alpha(1);
        // Thick neck, heavy jaw, a flat cap, a scowl and a cigar.
        k.rect(cx - 22, 80, cx + 22, 104, make_color(214, 164, 130));
        k.ellipse(cx - 40, 26, cx + 40, 100, make_color(224, 176, 140), make_color(190, 140, 110));
        k.ellipse(cx - 44, 16, cx + 44, 44, make_color(60, 56, 70), make_color(40, 36, 50));
        k.rect(cx - 44, 34, cx + 52, 42, make_color(50, 46, 60));
        k.line(cx - 22, 52, cx - 6, 58, make_color(40, 30, 30), 4);
        k.line(cx + 6, 58, cx + 22, 52, make_color(40, 30, 30), 4);
        k.circle(cx - 13, 62, 3, make_color(20, 20, 30), make_color(20, 20, 30));
        k.circle(cx + 13, 62, 3, make_color(20, 20, 30), make_color(20, 20, 30));
        k.ellipse(cx - 8, 66, cx + 8, 78, make_color(200, 140, 110), make_color(180, 120, 90));
        k.line(cx - 14, 86, cx + 12, 84, make_color(110, 50, 50), 3);
        k.line(cx + 10, 84, cx + 46, 80, make_color(120, 80, 40), 6);
        k.circle(cx + 48, 80, 3, make_color(255, 120, 40), make_color(255, 60, 20));
        k.set_alpha(0.4);
        for (int i = 0; i < 4; ++i) k.circle(cx + 54 + i * 6, 70 - i * 12, 5 + i * 2, make_color(200, 200, 220), make_color(120, 120, 150));
        k.set_alpha(1);
        // The table: chrome edge, a cup of coffee, the pie he will cut you a slice of.
        k.rect(0, 196, butcher_w, butcher_h, make_color(220, 210, 190));
        k.rect(0, 196, butcher_w, 202, chrome);
        k.ellipse(30, 200, 100, 222, c_white, make_color(200, 200, 210));
        k.triangle(44, 212, 88, 212, 74, 200, make_color(230, 170, 90));
        k.rect(180, 198, 204, 220, make_color(240, 240, 240));
        k.rect(184, 200, 200, 206, make_color(80, 40, 20));
    });
}

}  // namespace zv
