/*
 * Registers an opener for each of the three closing screens, which the runtime runs when that
 * screen is entered. An opener lays its backdrop, clears the game's own objects away and then
 * creates its labels, plates or buttons, in that order. Pictures and the button strip live in one
 * hidden instance that outlasts the screens. The death screen leaves by a sequence that ends in
 * Reset_After_Death; the other two leave by the row of buttons, where New Game and Try Again?
 * silence the fireworks before a new game starts.
 */
#include "endgame/end_screens.h"

#include "assets/endgame_art.h"
#include "encounters/encounter_sequence.h"
#include "endgame/ledger_view.h"
#include "endgame/score.h"
#include "engine/runtime/number_text.h"
#include "frontend/help_buttons.h"
#include "market/market_roll.h"
#include "market/money.h"
#include "market/travel.h"
#include "state/boot.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "ui/picture_slot.h"
#include "ui/ui_label.h"
#include "state/screen_names.h"

namespace zv {

namespace {

constexpr int button_w = 200, button_h = 44;
constexpr double buttons_y = 572;

// By the draw of 1 to 5: blue, red, purple, white, magenta.
const std::array<Color, 6> burst_colors = {c_white, c_blue, c_red, make_color(128, 0, 128), c_white, make_color(255, 0, 255)};

// Pictures kept across screens in a hidden persistent object.
class End_Art : public Instance {
  public:
    // Persistent, so that a change of screen does not destroy it. The slots are handed a canvas
    // and a painter, while the button strip is painted here at once.
    explicit End_Art(Canvas& c) : Instance("End_Art") {
        persistent = true;
        visible = false;
        graveyard = {c, make_graveyard_night};
        chalk = {c, make_chalk_outline_night};
        skyline = {c, make_winner_skyline};
        button = make_plate_strip(c, button_w, button_h, make_color(96, 40, 150));
    }
    void on_draw(Canvas&) override {}
    Picture_Slot graveyard, chalk, skyline;  // painted for the screen showing it, kept while shown
    Image button;
};

End_Art& art(Game& g) {
    if (auto* a = dynamic_cast<End_Art*>(g.rt().first_of("End_Art", true))) return *a;
    auto& a = g.rt().create<End_Art>(0, 0, g.canvas());
    a.set_active(false);
    return a;
}

void lay_picture(Game& g, const Image& picture) {
    Background_Layer back;
    back.image = picture;
    g.rt().backgrounds().assign(1, back);
}

// The look the closing texts share: no box behind, a shadow, no focus. The reference is returned
// so that a caller can change one setting, as open_death does for the name on the stone.
ui_label& label(Game& g, const Rect& r, std::string text, int font, Color color) {
    auto& l = g.rt().create<ui_label>(r.x, r.y, g.engine);
    l.set_size(r.w, r.h);
    l.uiTextValue = std::move(text);
    l.uiFont = font;
    l.uiTextColor = color;
    l.uiAlign = 1;
    l.uiDrawBackColor = 0;
    l.uiDrawShadows = 1;
    l.uiBackColor2 = c_black;
    l.canfocus = 0;
    return l;
}

// Nothing of the game is on these screens but what they show themselves.
void clear_corners(Game& g) {
    Deactivate_Game_Objects(g);
    Show_Corner_Labels(g, false);
}

// New Game, Try Again? and High Scores, in a row at the foot of the screen.
void leaving_buttons(Game& g, End_Art& a) {
    const double gap = 24, total = 3 * button_w + 2 * gap;
    // Three buttons of 200 and two gaps of 24 make 648, so the row starts at 156, the others stand
    // at 380 and 604, and the last ends at 804, again 156 from the edge.
    double x = (960 - total) / 2;
    g.rt().create<But_Restart>(x, buttons_y, g, a.button);
    x += button_w + gap;
    g.rt().create<But_Try_Again>(x, buttons_y, g, a.button);
    x += button_w + gap;
    g.rt().create<But_Hiscores>(x, buttons_y, g, a.button);
}

// The game's ledger from `top` down to the buttons: the chart of its worth, and its story beside it.
void ledger_plates(Game& g, double top) {
    // The plates end at 558, 14 above the buttons: a top of 240 leaves a height of 318, a top of
    // 130 leaves 428. The chart spans 24 to 584 and the story 600 to 936.
    const double bottom = buttons_y - 14;
    g.rt().create<Ledger_Chart_View>(24, top, g, 560, bottom - top);
    g.rt().create<Ledger_Story_View>(600, top, g, 336, bottom - top);
}

void open_death(Game& g) {
    End_Art& a = art(g);
    lay_picture(g, a.graveyard);
    clear_corners(g);
    // The fresh stone carries the player's name.
    label(g, {420, 520, 120, 24}, literal_text(g.state.player_name), 14, make_color(50, 44, 70)).uiDrawShadows = 0;
    label(g, {0, 40, 960, 40}, "Rest in peace", 30, c_yellow);
    // This screen has no buttons; the sequence is the way out, first the message and then the
    // reset that changes the screen.
    g.rt().create<Sequence_Owner>(0, 0, g, tl_Reset_After_Death());
}

void open_game_over(Game& g) {
    End_Art& a = art(g);
    lay_picture(g, a.chalk);
    clear_corners(g);
    const auto& quotes = death_quotations();
    const std::string_view quote = quotes[static_cast<std::size_t>(g.random().whole(0, quotes.size() - 1))];
    // The quote above the police tape, the verdict and the score below it.
    label(g, {60, 6, 840, 60}, std::string(quote), 17, c_white);
    label(g, {0, 158, 960, 46}, "Game over, man.", 38, c_yellow);
    label(g, {0, 202, 960, 32}, score_label_text(g.state), 22, c_green);
    ledger_plates(g, 240);
    leaving_buttons(g, a);
}

void open_winner(Game& g) {
    End_Art& a = art(g);
    lay_picture(g, a.skyline);
    clear_corners(g);
    label(g, {0, 24, 960, 50}, "You made it out alive and ahead.", 34, c_yellow);
    label(g, {0, 78, 960, 40}, score_label_text(g.state), 26, c_green);
    ledger_plates(g, 130);
    g.rt().create<Fireworks>(0, 0, g);
    leaving_buttons(g, a);
}

}  // namespace

// Takes the count after the loss, since Chk_Health_Lives::on_step has already taken the life when
// the death screen opens. Anything but exactly 2 gets the second text.
std::string death_message(double lives) {
    return lives == 2 ? "You died! You lose one life. You have two lives left."
                      : "You died! You lose one more life. You only have one life left.";
}

void Reset_After_Death(Game& g) {
    Game_State& s = g.state;
    // Health has to be back up before a location screen runs its check again, or Chk_Health_Lives
    // would take another life at once.
    s.health = 100;
    // The game goes on in Downtown LA wherever the player fell: a county screen has none of LA's services,
    // and LA's screen shows no place marked for a county. A market of somewhere else is priced for here.
    s.inbetween = s.samelist = 0;
    // A death in Downtown LA itself skips all of this: the previous city, the tally and the market
    // stay as they are. Otherwise prv_cty must take the old city before cur_cty is overwritten.
    if (s.cur_cty != home_city) {
        s.prv_cty = s.cur_cty;
        s.cur_cty = std::string(home_city);
        Guarded_Write tally(g, tally_ini);
        if (!tally) return;
        g.ini.write_string(tally_section, "PRV_CTY", s.prv_cty);
        g.ini.write_string(tally_section, "CUR_CTY", s.cur_cty);
        if (!tally.commit()) return;
        // Rolled after cur_cty has changed, so the market belongs to the new city. The screen
        // changes only once the commit and both rolls have succeeded.
        if (!Randomize_Pounds(g) || !Randomize_Prices(g)) return;
    }
    g.rt().goto_screen(rm_main_cities);
}

const Sequence& tl_Reset_After_Death() {
    // Built on the first call and then shared by later deaths. That works because the steps
    // capture nothing and are handed the Game when they run.
    static const Sequence s = encounter_sequence("tl_Reset_After_Death", {
        {0, [](Game& g, Sequence_Owner&) { g.dialogs().message(death_message(g.state.lives)); }},
        {1, [](Game& g, Sequence_Owner&) { Reset_After_Death(g); }},
    });
    return s;
}

const std::array<std::string_view, 12>& death_quotations() {
    static constexpr std::array<std::string_view, 12> quotes = {
        "Death is only the universe asking for its atoms back, with interest.#- Delphine Okafor-Marsh, actuary",
        "Everybody wants to go to heaven. Nobody wants to circle the block for parking.#- Rev. Lyle Barstow",
        "I am not afraid of dying. I am afraid of the paperwork after.#- Ingrid Falkenrath",
        "The grave is the last apartment in Los Angeles with no rent increase.#- Marty Quon, realtor",
        "Dying is easy. Staying dead in this economy takes real commitment.#- Old Man Vasquez",
        "No one on their deathbed ever said: one more run up to Humboldt.#- Pauline Treacher",
        "Life is short, death is long. Pack a sandwich.#- Bernard Achterberg",
        "Every headstone is a review that nobody asked for.#- Celeste Moravec, critic",
        "The last thing you ever hear is the meter still running.#- Hector Lindqvist, cab driver",
        "We all leave by the same door. Some of us just sprint at it.#- Sister Imelda Crane",
        "The reaper takes cash, cards and excuses, and keeps all three.#- Tobias Wrenfield",
        "In the end everybody owes somebody. The dead just stop picking up.#- Sal \"Two Phones\" Ruggiero",
    };
    return quotes;
}

std::string score_label_text(const Game_State& s) {
    return "Your Score: " + Money(s.score) + (s.new_high_score == 1 ? " made the high score list!" : "");
}

Fireworks::Fireworks(Game& g) : Instance("Fireworks"), g_(g) {}

void Fireworks::on_create() {
    for (Sound_Role r : {Sound_Role::fireworks_1, Sound_Role::fireworks_2, Sound_Role::fireworks_3}) g_.sounds.play(r, true);
    // The first sound pauses at 390, shortly before the 400 counted steps of bursts are over; the
    // other two play on until everything stops at 420.
    set_timer(0, first_fades);
    set_timer(1, all_stop);
}

void Fireworks::on_step() {
    if (counter_ >= show_frames) return;
    const int r = static_cast<int>(g_.random().whole(0, 10));
    // Draws outside 1 to 5 leave the frame without a burst, and the test keeps the index inside
    // burst_colors. The counter goes up either way, so the show's length does not depend on luck.
    if (r >= 1 && r <= 5) {
        const double bx = g_.random().real(0, 960), by = g_.random().real(0, 420);
        const double size = static_cast<double>(g_.random().whole(0, 10));
        g_.rt().particles().firework(bx, by, size, burst_colors[static_cast<std::size_t>(r)]);
    }
    ++counter_;
}

void Fireworks::on_timer(int n) {
    if (n == 0) g_.sounds.pause(Sound_Role::fireworks_1);
    if (n == 1) Stop_Fireworks_Sounds(g_);
}

void Stop_Fireworks_Sounds(Game& g) {
    // Needed because the sounds loop: a player who leaves before the second timer would otherwise
    // take them along. It is also called from the game-over screen, where no fireworks were
    // started.
    for (Sound_Role r : {Sound_Role::fireworks_1, Sound_Role::fireworks_2, Sound_Role::fireworks_3}) g.sounds.stop(r);
}

But_Restart::But_Restart(Game& g, const Image& strip, std::string_view kind, std::string caption)
    : Screen_Button(kind, strip, std::move(caption)), g_(g) {}

void But_Restart::released() {
    Stop_Fireworks_Sounds(g_);
    New_Game(g_);
}

// Differs from New Game in name and caption alone; released() is inherited, so a click does the
// same.
But_Try_Again::But_Try_Again(Game& g, const Image& strip) : But_Restart(g, strip, "But_Try_Again", "Try Again?") {}

void add_end_screens(Game& g) {
    // The openers hold g by reference, so the Game must live as long as the runtime can open these
    // screens.
    g.rt().add_screen(rm_death, [&g](Runtime&) { open_death(g); });
    g.rt().add_screen(rm_game_over, [&g](Runtime&) { open_game_over(g); });
    g.rt().add_screen(rm_winner, [&g](Runtime&) { open_winner(g); });
}

}  // namespace zv
