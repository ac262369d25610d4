#include "frontend/help_buttons.h"

#include "endgame/end_screens.h"
#include "state/game.h"
#include "state/screen_names.h"

namespace zv {

void Open_Help(Game& g) {
    Game_State& s = g.state;
    const std::string& here = g.rt().screen();
    s.cur_room = here;
    if (here != rm_help) s.help_from = here;
    g.rt().goto_screen(rm_help);
}

But_How_To_Play::But_How_To_Play(Game& g, const Image& strip)
    : Screen_Button("But_How_To_Play", strip, "How to Play the Game"), g_(g) {
    caption_font = 12;
}

void But_How_To_Play::released() { Open_Help(g_); }

// It stands in a row with New Game and Try Again?, so it takes their plate and their lettering.
But_Hiscores::But_Hiscores(Game& g, const Image& strip) : Screen_Button("But_Hiscores", strip, "High Scores"), g_(g) {}

void But_Hiscores::released() {
    Stop_Fireworks_Sounds(g_);
    g_.rt().goto_screen(rm_login);
}

Image make_small_button_strip(Canvas& c) { return make_plate_strip(c, how_to_play_w, how_to_play_h, make_color(60, 26, 120)); }

Bar_Fuel::Bar_Fuel(const Image& strip) : Instance("Bar_Fuel") { sprite = strip; }

// The coordinates are fixed for a 22-pixel square, so changing fuel_pump_size alone would crop the
// drawing or leave a margin, not scale it.
Image make_fuel_pump(Canvas& c) {
    const int s = fuel_pump_size;
    return c.make_image(s, s, 1, [](Canvas& k, int) {
        const Color body = make_color(60, 200, 90), ink = make_color(10, 30, 16);
        // The pump, its window, the hose and the nozzle on its hook.
        k.round_rect(3, 3, 14, 21, 2, 2, body);
        k.rect(5, 5, 12, 10, ink);
        k.rect(2, 19, 15, 21, body);
        k.line(14, 7, 18, 9, body, 2);
        k.line(18, 9, 18, 17, body, 2);
        k.line(18, 17, 15, 18, body, 2);
    });
}

}  // namespace zv
