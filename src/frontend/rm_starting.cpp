/*
 * Paints a still night picture once and lays the moving parts over it each frame. The constructor
 * rolls the stars and towers, on_create bakes them into one image through paint_sky, on_step
 * counts frames, and on_draw turns that count into the twinkle and the pulse.
 */
#include "frontend/rm_starting.h"

#include <cmath>
#include <vector>

#include "state/game.h"
#include "state/screen_names.h"

namespace zv {

namespace {

// Night sky, a skyline and the name of the game, with a pulse on the "starting" line.
class Starting_Screen : public Instance {
  public:
    explicit Starting_Screen(Game& g) : Instance("Starting_Screen") {
        Random& r = g.random();
        for (int i = 0; i < 90; ++i)
            stars_.push_back({static_cast<double>(r.whole(0, 959)), static_cast<double>(r.whole(0, 380)),
                              r.real(0.3, 1.0)});
        // Widths of 28 to 70 and gaps of 2 to 8 are laid until left passes 960, so the last tower
        // may run off the right edge.
        for (double left = 0; left < 960;) {
            double w = static_cast<double>(r.whole(28, 70));
            towers_.push_back({left, w, static_cast<double>(r.whole(60, 210))});
            left += w + static_cast<double>(r.whole(2, 8));
        }
    }
    void on_create() override {
        // Everything that does not move is painted once.
        sky_ = runtime().canvas().make_image(960, 640, 1, [this](Canvas& c, int) { paint_sky(c); });
    }
    void on_step() override { ++t_; }
    void on_draw(Canvas& c) override {
        c.image(sky_, 0, 0, 0);
        // Every sixth of the 90 stars, 15 in all, twinkles over its painted copy; s.x shifts the
        // sine so that they do not blink together.
        for (std::size_t i = 0; i < stars_.size(); i += 6) {
            const Star& s = stars_[i];
            c.set_alpha(0.5 + 0.5 * std::sin(t_ * 0.09 + s.x));
            c.rect(s.x - 1, s.y - 1, s.x + 2, s.y + 2, c_white);
        }
        Text_Style sub;
        sub.font = 28;
        sub.halign = align_center;
        sub.color = make_color(90, 255, 140);
        c.set_alpha(0.65 + 0.35 * std::sin(t_ * 0.12));
        c.text(480, 320, "The game is starting...", sub);
        c.set_alpha(1);
    }

  private:
    void paint_sky(Canvas& c) const {
        const Color top = make_color(8, 6, 30), bottom = make_color(58, 18, 84);
        c.rect4(0, 0, 960, 640, top, top, bottom, bottom);
        for (const Star& s : stars_) {
            c.set_alpha(s.glow);
            c.circle(s.x, s.y, 1.6, c_white, make_color(120, 120, 255));
        }
        c.set_alpha(1);
        c.ellipse(-200, 470, 1160, 760, make_color(255, 90, 160), bottom);
        for (const Tower& tw : towers_) {
            c.rect(tw.x, 640 - tw.h, tw.x + tw.w, 640, make_color(12, 8, 26));
            // The lit windows follow from position alone: a tower at x 0, 50 wide and 100 high,
            // has its top row at 550, where wx 6 gives 1692 (dark) and wx 30 gives 1860 (lit).
            for (double wy = 640 - tw.h + 10; wy < 630; wy += 16)
                for (double wx = tw.x + 6; wx < tw.x + tw.w - 8; wx += 12)
                    if (static_cast<int>(wx * 7 + wy * 3) % 5 == 0)
                        c.rect(wx, wy, wx + 5, wy + 7, make_color(255, 214, 110));
        }
        Text_Style title;
        title.font = 96;
        title.bold = true;
        title.halign = align_center;
        title.valign = valign_middle;
        title.color = make_color(255, 60, 200);
        // The pink copy goes first, 4 right and 4 down, so it shows as the yellow title's shadow.
        c.text(484, 234, "ZORVANE", title);
        title.color = c_yellow;
        c.text(480, 230, "ZORVANE", title);
    }

    struct Star {
        double x, y, glow;
    };
    struct Tower {
        double x, w, h;
    };
    std::vector<Star> stars_;
    std::vector<Tower> towers_;
    Image sky_;
    int t_ = 0;
};

}  // namespace

void add_starting_screen(Game& g) {
    g.rt().add_screen(rm_starting, [&g](Runtime& rt) { rt.create<Starting_Screen>(0, 0, g); });
}

}  // namespace zv
