// rm_init, rm_variables and rm_splash: working screens the player barely sees.
#include <random>

#include "state/boot.h"
#include "state/game.h"
#include "state/screen_names.h"

namespace zv {

Control_Splash::Control_Splash(Game& g) : Instance("Control_Splash"), g_(g) {
    // Its own fixed generator: the sky must not use up the game's draws.
    std::minstd_rand sky(20260);
    std::uniform_real_distribution<double> across(0, 960), down(0, 460), size(0.6, 1.8);
    for (int i = 0; i < 110; ++i) stars_.push_back({across(sky), down(sky), size(sky)});
}

void Control_Splash::on_create() {
    sky_ = g_.canvas().make_image(960, 640, 1, [this](Canvas& c, int) { paint_sky(c); });
    set_timer(0, splash_wiggle_frames);
    set_timer(1, g_.desktop ? splash_frames_desktop : splash_frames_phone);
}

void Control_Splash::on_timer(int n) {
    if (n == 0) {
        g_.state.wiggle = 1;
    } else if (n == 1) {
        // Still, so that the last picture before start-up is not shaken.
        g_.state.wiggle = 0;
        g_.rt().view_x = g_.rt().view_y = 0;
        g_.rt().goto_screen(rm_variables);
    }
}

void Control_Splash::on_step() {
    if (g_.state.wiggle == 0) return;
    Random& r = g_.random();
    g_.rt().view_x = static_cast<double>(r.whole(-splash_shake_x, splash_shake_x));
    const std::int64_t reach = r.whole(splash_shake_y_min, splash_shake_y_max);
    g_.rt().view_y = static_cast<double>(r.whole(-reach, reach));
}

void Control_Splash::paint_sky(Canvas& c) const {
    const Color top = make_color(6, 4, 28), bottom = make_color(54, 16, 82);
    c.rect4(0, 0, 960, 640, top, top, bottom, bottom);
    for (const Star& s : stars_) c.circle(s.x, s.y, s.r, c_white, make_color(110, 120, 255));
    c.ellipse(-240, 500, 1200, 800, make_color(120, 40, 130), bottom);
}

void Control_Splash::on_draw(Canvas& c) {
    c.image(sky_, 0, 0, 0);

    Text_Style label;
    label.font = 64;
    label.bold = true;
    label.halign = align_center;
    label.valign = valign_middle;
    label.color = c_green;
    const double cx = 480, cy = 320;
    // A soft glow: faint copies around the text, added to the sky.
    c.set_blend(Blend::add);
    c.set_alpha(0.12);
    constexpr double ring[][2] = {{-4, 0}, {4, 0}, {0, -4}, {0, 4}, {-3, -3}, {3, 3}, {-3, 3}, {3, -3}};
    for (const auto& d : ring) c.text(cx + d[0], cy + d[1], "Reticulating Kines", label);
    c.set_alpha(1);
    c.set_blend(Blend::normal);
    c.text(cx, cy, "Reticulating Kines", label);
}

void add_boot_screens(Game& g) {
    Runtime& rt = g.rt();
    rt.add_screen(rm_init, [&g](Runtime& r) {
        g.program_starting = true;
        g.state.player_name.clear();
        if (!r.first_of("Control", true)) r.create<Control>(0, 0, g);
        r.goto_screen(rm_variables);
    });
    rt.add_screen(rm_variables, [&g](Runtime&) { Start_Up_Pass(g); });
    rt.add_screen(rm_splash, [&g](Runtime& r) {
        // The edges the shake uncovers show the sky's own colour.
        r.back_color = make_color(24, 10, 52);
        r.create<Control_Splash>(0, 0, g);
    });
}

}  // namespace zv
