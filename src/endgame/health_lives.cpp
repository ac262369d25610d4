/*
 * Keeps the score and decides, frame by frame, when a life or the game ends, and draws the health
 * bar and skulls that show it. The parts talk through Game_State alone: a tap on the bar lowers
 * health, the check object's next step sees it, takes the life and asks for a screen, and the
 * skulls pick their frames from the same lives and health. The score is worked out first in each
 * step, because the ending of the same step depends on it.
 */
#include "endgame/health_lives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "endgame/score.h"
#include "engine/runtime/number_text.h"
#include "ui/screen_button.h"
#include "market/money.h"
#include "market/trade.h"
#include "state/cents.h"
#include "state/game.h"
#include "ui/ui_label.h"
#include "state/screen_names.h"

namespace zv {

// With 500 in cash, 1000 banked, 2000 of trans_value, 300 on the odometer and a debt of 400 this
// gives 500 + 1000 + 1000 - 300 - 800 = 1400. It goes below zero when the debt outweighs the rest.
double running_score(const Game_State& s) {
    return s.cash + s.banked + s.real_value + 0.5 * s.trans_value - s.odometer - 2 * s.debt;
}

std::string opening_thought(double debt) {
    return "Weed prices in LA are outrageous. Up north they sell it by the pound for next to nothing, so drive "
           "up there, buy cheap, and bring it back down here to sell.#And remember: the nice rich man at the "
           "diner lent you " +
           Money(debt) + ". He will want it back.";
}

std::string_view picking_line(int tap) {
    static constexpr std::array<std::string_view, 10> lines{
        "Stop picking at that. It will get infected.",
        "Seriously, leave it alone. It is starting to look angry.",
        "Keep that up and I am telling Mom.",
        "That's it, I'm calling Mom. She'll be so disappointed.",
        "Now it's bleeding. Happy?",
        "There is blood on your shirt now. Stop it.",
        "It is turning green. That cannot be good.",
        "You are making a scene. People are staring at the oozing.",
        "Doctor! Is there a doctor here? This fool keeps picking at a wound right in front of you!",
        "Don't drift meekly down that dark road, friend; curse the night and cling to every light.",
    };
    // Both clamps keep the index within 0 to 9: a tap of 0 gives the first line, a tap of 25 the
    // last.
    if (tap < 1) tap = 1;
    return lines[static_cast<std::size_t>(std::min(tap, 10) - 1)];
}

Chk_Health_Lives::Chk_Health_Lives(Game& g) : Instance("Chk_Health_Lives"), g_(g) {
    // lowest() is the most negative double; min() would be a tiny positive number and would not
    // put this object at the extreme.
    set_depth(std::numeric_limits<double>::lowest());
}

void Chk_Health_Lives::on_draw_end(Canvas&) {
    // A screen on its way out (a death, the end of the game) leaves the thought for the next one.
    if (g_.state.msg_ok == 0 || !runtime().requested_screen().empty()) return;
    g_.dialogs().message(opening_thought(g_.state.debt));
    g_.state.msg_ok = 0;
}

void Chk_Health_Lives::on_step() {
    Game_State& s = g_.state;
    set_money(s.score, running_score(s));
    if (s.health < 1) {
        Ledger_Encounter_Ends(g_);
        s.lives -= 1;
        Ledger_Note(g_, Ledger_Kind::death, "died");
        // On the last day no death screen is asked for even with lives left; control goes on to
        // the checks below, so that the ending can take its place.
        if (s.lives > 0 && s.day < s.length) g_.rt().goto_screen(rm_death);
    }
    if (s.lives < 1) {
        // A game lost is over: it is not scored as won if the same frame also ends the time.
        Ledger_Note_Day(g_, Load_Cost(g_));
        Game_Over(g_);
        return;
    }
    if (time_is_up(s)) {
        Ledger_Note_Day(g_, Load_Cost(g_));
        // The last day is in the ledger and the score saved before a closing screen is asked for,
        // since that screen shows both the ledger and whether the score made the list. A score of
        // exactly 0 counts as game over.
        Save_Hiscore(g_);
        s.game_ended = 1;
        if (s.score > 0)
            g_.rt().goto_screen(rm_winner);
        else
            Game_Over(g_);
    }
}

Image make_health_bar(Canvas& c, int h) {
    return c.make_image(health_bar_w, health_bar_h, 1, [f = std::clamp(h, 0, 100)](Canvas& k, int) {
        const double r = health_bar_h / 2.0;
        k.round_rect(0, 0, health_bar_w, health_bar_h, r, r, make_color(30, 10, 30));
        // The fill runs from 3 to 237, leaving a rim of 3 at both ends: a health of 50 ends at
        // 120. The tone at 50 is pure yellow, at 75 halfway to green, at 25 halfway to red.
        const double fill = 3 + (health_bar_w - 6) * f / 100.0;
        // Green when well, through yellow, to red near death.
        const Color tone = f > 50 ? mix_color(c_yellow, c_green, (f - 50) / 50.0)
                                  : mix_color(c_red, c_yellow, f / 50.0);
        if (f > 0) {
            k.round_rect(3, 3, fill, health_bar_h - 3, r - 3, r - 3, mix_color(tone, c_black, 0.35));
            k.round_rect(3, 3, fill, health_bar_h / 2.0, r - 3, r - 3, tone);
        }
        k.round_rect(0, 0, health_bar_w, health_bar_h, r, r, make_color(160, 90, 200), true);
    });
}

// Painted at once: the bar is clicked by its size before it is first drawn.
Bar_Health::Bar_Health(Game& g) : Instance("Bar_Health"), g_(g) { show(g.canvas()); }

void Bar_Health::show(Canvas& c) {
    const double h = g_.state.health;
    const int was = shown_;
    // A health that is fractional or out of range keeps the last picture: after 40, a value of
    // 40.5 still shows 40. The validity test below makes the very first call paint, although
    // shown_ is then unchanged at 0.
    if (h >= 0 && h <= 100 && h == std::floor(h)) shown_ = static_cast<int>(h);
    if (sprite.valid() && shown_ == was) return;
    sprite = make_health_bar(c, shown_);
    frame = 0;
}

std::string Bar_Health::caption() const { return "Health - " + num_text(g_.state.health) + "%"; }

void Bar_Health::on_draw(Canvas& c) {
    show(c);
    draw_self(c);
    const Rect b = bounds();
    c.text(b.x + b.w / 2, b.y + b.h / 2, caption(), centred_caption(14, c_white));
}

void Bar_Health::on_release() {
    if (runtime().screen() == rm_clinic) return;
    // Health may reach 0 or less here; the death itself is left to Chk_Health_Lives::on_step. The
    // count of taps is capped at 10 before the cast, so it fits an int however large it grows.
    g_.state.health -= 10;
    g_.state.picked += 1;
    g_.dialogs().message(std::string(picking_line(static_cast<int>(std::min(g_.state.picked, 10.0)))));
}

Image make_skull_strip(Canvas& c) {
    return c.make_image(skull_size, skull_size, skull_frames, [](Canvas& k, int f) {
        const double s = skull_size;
        const Color bone = f == 2 ? make_color(70, 60, 80) : f == 3 ? make_color(255, 230, 120) : make_color(235, 230, 215);
        const Color eye = f == 1 || f == 3 ? c_red : make_color(20, 10, 30);
        if (f == 1 || f == 3) k.circle(s / 2, s / 2, s / 2, mix_color(c_red, c_black, 0.5), make_color(0, 0, 0));
        k.ellipse(4, 2, s - 4, s - 8, bone, mix_color(bone, c_black, 0.25));
        k.round_rect(9, s - 12, s - 9, s - 3, 3, 3, bone);
        k.circle(s / 2 - 5, s / 2 - 3, 3.5, eye, eye);
        k.circle(s / 2 + 5, s / 2 - 3, 3.5, eye, eye);
        k.triangle(s / 2 - 2, s / 2 + 4, s / 2 + 2, s / 2 + 4, s / 2, s / 2 + 1, make_color(20, 10, 30));
        for (int i = 0; i < 3; ++i) k.line(12 + i * 3, s - 9, 12 + i * 3, s - 4, make_color(20, 10, 30));
        if (f == 2) k.line(8, 6, s / 2, s / 2, make_color(20, 10, 30), 2);
    });
}

// With 2 lives, skull 3 is lost, skull 1 is still to come and skull 2 is in play. The one in play
// feeds back the frame it showed: at a health of 15 it runs 1, 2, 3, 1, at 5 it flips between 1
// and 2, from 21 to below 31 it holds 1, and from 31 up it keeps its frame.
int skull_frame(int number, double lives, double health, int shown, int frames) {
    if (lives < number) return 2;
    if (lives > number) return 0;
    if (health <= 0) return 0;
    if (health < 11) return shown == 1 ? 2 : 1;
    if (health < 21) return shown + 1 >= frames ? 1 : shown + 1;
    if (health < 31) return 1;
    return shown;
}

Skull::Skull(Game& g, const Image& strip, int number, Instance_Ref label)
    : Instance("Skull"), g_(g), number_(number), label_(label) {
    sprite = strip;
}

std::string_view Skull::name_of(int number) {
    return number == 3 ? "Speak No Evil" : number == 2 ? "Hear No Evil" : "See No Evil";
}

void Skull::on_step() {
    frame = skull_frame(number_, g_.state.lives, g_.state.health, frame, sprite.valid() ? sprite.frames() : skull_frames);
}

void Skull::say(std::string_view text) {
    // The label is looked up anew each time; if it is gone or of another type, the cast gives null
    // and nothing is written.
    if (auto* l = dynamic_cast<ui_label*>(label_.get(runtime()))) l->uiTextValue = std::string(text);
}

void Skull::on_enter() { say(name_of(number_)); }
void Skull::on_leave() { say(""); }

}  // namespace zv
