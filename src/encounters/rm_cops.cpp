// rm_cops: the officer at the window and the five answers to him; cooperating and bribing are told here,
// fighting and running in police_chase.cpp, the toss in run_and_toss.cpp.
#include <cmath>

#include "assets/police_art.h"
#include "assets/vehicles.h"
#include "encounters/effects.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "encounters/police_rules.h"
#include "encounters/police_stop.h"
#include "encounters/police_words.h"
#include "endgame/strip_routines.h"
#include "market/trade.h"
#include "state/boot.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

Image stop_lit_red(Canvas& c) { return make_roadside_stop(c, true); }
Image stop_lit_blue(Canvas& c) { return make_roadside_stop(c, false); }

// The patrol car's light bar: swaps the scene's two looks while the scene shows. A flash covers both, so
// the lights stop under it and blink on once the scene is back.
class Patrol_Lights : public Instance {
  public:
    // Both on_create and on_timer arm the timer with this count, so it alone sets the pace of the
    // blinking.
    static constexpr int blink_frames = 9;
    explicit Patrol_Lights(Game& g) : Instance("Patrol_Lights"), g_(g) { visible = false; }
    void on_create() override { set_timer(0, blink_frames); }
    void on_timer(int) override {
        // The layer is read once, before either call, so one tick makes one swap. Read again after
        // Show_Layer, it could already be 1, and the second test would undo the swap at once.
        // During a flash neither test matches and only the timer is set.
        const int shown = shown_layer(g_);
        if (shown == layer_scene) Show_Layer(g_, 1);
        if (shown == 1) Turn_BG_to_Background(g_);
        set_timer(0, blink_frames);
    }
    void on_draw(Canvas&) override {}

  private:
    Game& g_;
};

// The vehicle's frame is taken from transport_id at this moment; Stop_Vehicle builds its picture
// once, so a later change of vehicle does not alter the one on the screen.
void opened(Game& g) {
    const Game_State& s = g.state;
    g.rt().create<Patrol_Lights>(0, 0, g);
    g.rt().create<Stop_Vehicle>(0, 0, g, vehicle_frame_of(s.transport_id));
    // A stop begun again after a cancelled bribe, and every stop after a shoot-out, come without the siren.
    if (!s.cooperate && !s.fight_cops && !s.run_and_toss && !s.bribe_cops && !s.gunfight_cops)
        g.sounds.play(Sound_Role::siren);
}

// Steps 0 and 1 of tl_Cooperate do nothing unless this flag is set. The name returned is the
// timeline's name without its "tl_", as with the other choices here.
std::string_view choose_cooperate(Game& g) {
    g.state.cooperate = 1;
    return "Cooperate";
}

std::string_view choose_bribe(Game& g) {
    g.state.bribe_cops = 1;
    return "Bribe_Cops";
}

// A flag is set only after the player has confirmed, so a refusal or a "no" returns an empty name
// and leaves the stop as it was. A weapon_id of 0 leads to the question about fists, 1 or more to
// the one about guns.
std::string_view choose_fight(Game& g) {
    Game_State& s = g.state;
    if (Holy_Man_Refuses(g)) return "";
    if (s.weapon_id < 1) {
        if (!g.dialogs().question(std::string(fists_question), Escape_Means::no)) return "";
        s.fight_cops = 1;
        return "Fight_Cops";
    }
    if (!g.dialogs().question(std::string(guns_question), Escape_Means::no)) return "";
    s.gunfight_cops = 1;
    return "Gunfight_Cops";
}

std::string_view choose_run(Game& g) {
    g.state.run_from_cops = 1;
    return "Run_from_Cops";
}

void say(Game& g, std::string text) { Memo_Say(g, g.state.cops_memo, std::move(text)); }

// "Continue" was offered in the step before.
// The amount typed into a box with an empty default: a number, or 0 for anything else.
double asked_amount(Game& g, std::string_view prompt) {
    // The pointer is null when the box gave back no text. The caller takes the resulting 0 as a
    // cancelled bribe.
    const std::optional<std::string> a = g.dialogs().text(std::string(prompt), "", Entry::amount);
    return amount_of(a ? &*a : nullptr);
}

// On false the callers end their step at once, before any story or flag that depends on the money
// having been moved.
bool write_cash(Game& g) { return Write_Tally_Number(g, "CASH", g.state.cash); }

}  // namespace

Stop_Vehicle::Stop_Vehicle(Game& g, int key)
    : Instance("Stop_Vehicle"), g_(g), key_(key), picture_(make_bare_vehicle(g.canvas(), key, true)) {
    // Under the memo box and its frame.
    set_depth(5);
}

// Draws only while one of the two looks of the stop is showing, so a flash hides the vehicle as
// well. The tint follows the lights: reddish over the scene itself, bluish over layer 1.
void Stop_Vehicle::on_draw(Canvas& c) {
    const int shown = shown_layer(g_);
    if (shown != layer_scene && shown != 1) return;
    const Rect& box = stop_vehicle_box;
    const Color light = shown == layer_scene ? make_color(255, 200, 200) : make_color(200, 210, 255);
    c.image(picture_, 0, box.x, box.y, box.w / vehicle_frame_w, box.h / vehicle_frame_h, 0, light);
}

// Only difficulty 4 refuses. The message is shown here, so a caller just gives up its choice; the
// fights with the cops and with the gangs both ask this before any other question.
bool Holy_Man_Refuses(Game& g) {
    if (g.state.difficulty != 4) return false;
    g.dialogs().message(std::string(holy_man_refusal));
    return true;
}

// The steps talk to each other through flags in the game state: busted_stash and busted_cash say
// what was found, freedom_coop that the player goes free, jail that the deal was turned down.
// Wait_Here at steps 2 and 4 holds the story until the Continue offered one step earlier.
const Sequence& tl_Cooperate() {
    static const Sequence s = encounter_sequence("tl_Cooperate", {
        {0, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             if (!st.cooperate) return;
             Begin_Encounter(g, "tl_Cooperate");
             // Cleared before the question, because a freedom_coop left over from an earlier stop
             // would let the player go at step 3 without a search.
             st.busted_stash = st.busted_cash = st.freedom_coop = st.search = 0;
         }},
        {1, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             if (!st.cooperate) return;
             // The draw counts only if the search is declined: 3 to 10 sends the player on his
             // way, 1 or 2 has the vehicle searched anyway.
             const auto r = g.random().whole(1, 10);
             // "Yes" is "yes, I mind": the search is declined. Both answers change the stop, so Escape gives
             // neither.
             if (!g.dialogs().question(std::string(search_question), Escape_Means::nothing)) {
                 say(g, search_story(Search_Answer::let_them));
             } else if (r > 2) {
                 say(g, search_story(Search_Answer::declined));
                 st.freedom_coop = 1;
             } else {
                 say(g, search_story(Search_Answer::searched_anyway));
             }
             st.search = 1;
             st.cooperate = 0;
             Offer_Continue(g);
         }},
        {2, Wait_Here},
        {3, [](Game& g, Sequence_Owner& self) {
             Game_State& st = g.state;
             // Let go without a search. Stopping the sequence keeps the search below and the deal
             // at step 5 from running.
             if (st.freedom_coop) {
                 st.freedom_coop = 0;
                 Back_To_Main(g);
                 self.seq.stop();
                 return;
             }
             st.search = 0;
             // Any stash at all is found, but cash only when it is above search_cash_line; an
             // amount exactly on the line passes. If neither is found, freedom_coop is set and
             // step 5 lets the player go.
             if (st.stash > 0) st.busted_stash = 1;
             if (st.cash > search_cash_line) st.busted_cash = 1;
             say(g, found_story(st.stash, st.cash, st.busted_stash, st.busted_cash));
             if (!st.busted_stash && !st.busted_cash) st.freedom_coop = 1;
             Offer_Continue(g);
         }},
        {4, Wait_Here},
        {5, [](Game& g, Sequence_Owner& self) {
             Game_State& st = g.state;
             // Must come before the deal, which would otherwise be offered with nothing found.
             if (st.freedom_coop) {
                 st.freedom_coop = 0;
                 Back_To_Main(g);
                 Timeline(self, tl_Cooperate(), 0, false);
                 return;
             }
             if (!g.dialogs().question(deal_question(st.stash, st.cash, st.busted_stash, st.busted_cash),
                                       Escape_Means::nothing)) {
                 // Turning the deal down costs nothing at this step; the flag sends the player to
                 // jail at step 6.
                 st.jail = 1;
                 return;
             }
             if (st.busted_cash) {
                 // The half left to the player is rounded down: of 2501 he keeps 1250 and loses
                 // 1251. The flags change only after the new cash has been written.
                 set_money(st.cash, std::floor(st.cash / 2));
                 if (!write_cash(g)) return;
                 st.busted_cash = 0;
                 st.freedom_coop = 1;
             }
             if (st.busted_stash) {
                 Strip_Weed(g);
                 st.busted_stash = 0;
                 st.freedom_coop = 1;
             }
         }},
        {6, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             if (!st.jail || st.freedom_coop) return;
             // Cleared before the screen changes, so the flag is not still standing when this
             // timeline next runs.
             st.jail = 0;
             g.rt().goto_screen(rm_jail);
         }},
        {7, [](Game& g, Sequence_Owner&) {
             if (!g.state.freedom_coop) return;
             Back_To_Main(g);
             g.state.freedom_coop = 0;
         }},
    });
    return s;
}

// Step 0 settles the matter and leaves one of two flags: freedom_bribe when the money was taken,
// punched when it was refused. The later steps test them, so both endings share one timeline.
const Sequence& tl_Bribe_Cops() {
    static const Sequence s = encounter_sequence("tl_Bribe_Cops", {
        {0, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             if (!st.bribe_cops) return;
             st.punched = 0;
             Begin_Encounter(g, "tl_Bribe_Cops");
             const Whole_Range range = bribe_floor_range(st.difficulty);
             // The lowest acceptable bribe is drawn anew on each attempt and is not told to the
             // player. With a floor of 600, an offer of 600 is taken and 599 earns a punch.
             const double floor = static_cast<double>(g.random().whole(range.lo, range.hi));
             const double bribe = asked_amount(g, bribe_prompt);
             if (bribe == 0) {
                 g.dialogs().message(std::string(bribe_cancelled));
                 g.rt().restart_screen();
                 return;
             }
             // The file's cash, not the screen's: nothing stale pays for this.
             const std::optional<double> cash = Read_Tally_Number(g, "CASH", 20000);
             if (!cash) return;
             set_money(st.cash, *cash);
             // Tested before the floor, so an offer the player cannot cover is neither taken nor
             // punished. Offering exactly all the cash is allowed.
             if (bribe > st.cash) {
                 g.dialogs().message(std::string(bribe_too_large));
                 g.rt().restart_screen();
                 return;
             }
             if (bribe >= floor) {
                 add_money(st.cash, -bribe);
                 if (!write_cash(g)) return;
                 Show_Cash(g);
                 say(g, bribe_taken_story(bribe));
                 st.bribe_cops = 0;
                 st.freedom_bribe = 1;
                 Offer_Continue(g);
                 return;
             }
             say(g, bribe_refused_story());
             st.punched = 1;
         }},
        {1, [](Game& g, Sequence_Owner& self) {
             Game_State& st = g.state;
             // Paid off: the player reads that it worked, and drives on at Continue.
             if (st.freedom_bribe) return self.seq.pause();
             if (!st.punched) return;
             st.bribe_cops = 0;
             Make_Effect(g, tl_Punch());
         }},
        {2, [](Game& g, Sequence_Owner& self) {
             if (g.state.freedom_bribe) {
                 // Cleared on the way out; left standing, it would make step 1 of the next bribe
                 // pause even after a refusal.
                 g.state.freedom_bribe = 0;
                 Back_To_Main(g);
                 Timeline(self, tl_Bribe_Cops(), 0, false);
                 return;
             }
             if (!g.state.punched) return;
             Turn_BG_to_Background(g);
             Offer_Continue(g);
         }},
        {3, [](Game& g, Sequence_Owner& self) {
             // A bribe that was taken has already been waited on at step 1, so only the punched
             // player waits here.
             if (g.state.punched) Wait_Here(g, self);
         }},
        {4, [](Game& g, Sequence_Owner&) {
             if (!g.state.punched) return;
             g.state.punched = 0;
             g.rt().restart_screen();
         }},
    });
    return s;
}

// The red look must stay the scene and the blue one the first picture, since Patrol_Lights swaps
// these two and Stop_Vehicle picks its tint by the same layers.
void add_police_screens(Game& g) {
    add_encounter_screen(g, {
        .name = rm_cops,
        .scene = stop_lit_red,
        .pictures = {stop_lit_blue},
        .memo = &Game_State::cops_memo,
        .memo_text = c_white,
        .opening = [](Game&) { return cops_greeting(); },
        .choices = {{"But_Cooperate", "Cooperate", choose_cooperate},
                    {"But_Bribe_Cops", "Bribe", choose_bribe},
                    {"But_Fight", "Fight", choose_fight},
                    {"But_Run", "Run", choose_run},
                    {"But_Run_and_Toss", "Run & Toss", Choose_Run_and_Toss, true}},
        .triggers = {{tl_Cooperate}, {tl_Bribe_Cops}, {tl_Fight_Cops}, {tl_Gunfight_Cops}, {tl_Run_from_Cops},
                     {tl_Run_and_Toss}},
        .opened = opened,
    });
    add_police_dog_screen(g);
}

}  // namespace zv
