// Fighting the cops, with fists or a gun, and running from them.
#include "encounters/effects.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "encounters/police_rules.h"
#include "encounters/police_stop.h"
#include "encounters/police_words.h"
#include "endgame/strip_routines.h"
#include "market/location_screens.h"
#include "state/boot.h"
#include "state/game.h"
#include "state/screen_names.h"

namespace zv {

namespace {

void say(Game& g, std::string text) { Memo_Say(g, g.state.cops_memo, std::move(text)); }
}  // namespace

const Sequence& tl_Fight_Cops() {
    static const Sequence s = encounter_sequence("tl_Fight_Cops", {
        {0, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             // The flag is checked and then cleared at once, so running this step again without a
             // new choice does nothing.
             if (!st.fight_cops) return;
             st.fight_cops = 0;
             Begin_Encounter(g, "tl_Fight_Cops");
             g.sounds.play(Sound_Role::beating);
             View_Jolt(g);
             say(g, fist_fight_story(st.stash));
             // Uses the same test as fist_fight_story, so the weed is charged exactly when the
             // story mentions it.
             if (st.stash > 0) st.busted_stash = 1;
             st.busted_fight = 1;
             Offer_Continue(g);
         }},
        {1, Wait_Here},
        {2, [](Game& g, Sequence_Owner&) { g.rt().goto_screen(rm_jail); }},
    });
    return s;
}

const Sequence& tl_Gunfight_Cops() {
    static const Sequence s = encounter_sequence("tl_Gunfight_Cops", {
        {0, [](Game& g, Sequence_Owner&) {
             if (!g.state.gunfight_cops) return;
             Begin_Encounter(g, "tl_Gunfight_Cops");
             say(g, gunfight_opening());
             g.sounds.play(Sound_Role::three_shots);
         }},
        {1, [](Game& g, Sequence_Owner&) { View_Jolt(g); }},
        {2, [](Game& g, Sequence_Owner&) {
             say(g, gunfight_return_fire());
             g.sounds.play(Sound_Role::pistol_volley);
             // Set for the time of the return fire and taken back in the next step, where the
             // outcome is carried by shot_dead and busted_shooting instead.
             g.state.shot_by_cops = 1;
             Make_Effect(g, tl_Bullet_Wound());
         }},
        {3, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             const std::int64_t top = gunfight_range_top(st.difficulty);
             st.shot_by_cops = 0;
             // Decides how the fight goes on: 0 kills, a torso hit means arrest without a further
             // draw, and anything else leaves it to a second draw.
             const std::int64_t severity = g.random().whole(0, top);
             const Gunfight_Wound wound = gunfight_wound(severity);
             std::string story = gunfight_wound_line(severity);
             if (severity == 0) {
                 st.shot_dead = 1;
             } else if (wound.torso) {
                 st.busted_shooting = 1;
                 // With 80 health the hit leaves 30; with 40 it leaves 1 and not -10.
                 st.health = torso_hit_health(st.health);
             } else {
                 st.health += wound.health_change;
                 // The backup's draw is taken only on this branch, so the number of random draws
                 // in a gunfight depends on the first one.
                 const bool arrested =
                     gunfight_outcome(severity, g.random().whole(0, top)) == Gunfight_Outcome::arrested;
                 if (arrested) st.busted_shooting = 1;
                 story += "##" + gunfight_outcome_line(arrested);
             }
             say(g, std::move(story));
             Offer_Continue(g);
         }},
        {4, Wait_Here},
        {5, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             // Arrest is tested first and returns, so the way to jail never reaches Back_To_Main
             // below. busted_shooting stays set as the charge.
             if (st.busted_shooting) {
                 g.rt().goto_screen(rm_jail);
                 return;
             }
             if (st.shot_dead) {
                 // The fatal draw only set shot_dead and left health alone; this is where the
                 // player's health really drops to 0, after the story has been read.
                 st.health = 0;
                 Strip_Threads(g);
                 Strip_Cash(g);
                 st.shot_dead = 0;
             }
             Back_To_Main(g);
         }},
    });
    return s;
}

const Sequence& tl_Run_from_Cops() {
    static const Sequence s = encounter_sequence("tl_Run_from_Cops", {
        {0, [](Game& g, Sequence_Owner&) {
             if (!g.state.run_from_cops) return;
             Begin_Encounter(g, "tl_Run_from_Cops");
             say(g, run_opening());
         }},
        {1, [](Game& g, Sequence_Owner&) {
             say(g, run_chase());
             g.sounds.play(Sound_Role::pistol_volley);
         }},
        {2, [](Game& g, Sequence_Owner&) {
             // Draws of 7 to 10 hit, four in ten.
             const bool hit = g.random().whole(1, 10) > runner_hit_above;
             // Written on a miss as well, so that a value left from before cannot steer the next
             // two steps.
             g.state.shot_by_cops = hit ? 1 : 0;
             if (hit) Make_Effect(g, tl_Bullet_Wound());
         }},
        {3, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             Turn_BG_to_Background(g);
             // A runner who is hit pays in health but gets away; only an unhurt one can be caught.
             // Draws of 0 to 14 catch him and 15 to 19 let him go, so with even draws about 40%
             // are wounded, 45% caught and 15% escape unhurt.
             if (st.shot_by_cops) {
                 const std::int64_t severity = g.random().whole(0, 9);
                 st.health -= runner_wound_cost(severity);
                 say(g, run_wound_line(severity));
             } else if (g.random().whole(0, 19) < runner_escape_from) {
                 st.busted_running = 1;
             }
             st.busted_shooting = 0;
         }},
        {4, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             // A wounded runner matches neither this test nor the next, having been told his
             // outcome in the step before.
             if (!st.shot_by_cops && !st.busted_running) say(g, run_escaped_story());
             if (!st.shot_by_cops && st.busted_running) {
                 // Sends the player to the dog's screen after the pause; without it the sequence
                 // would go on to its second pause.
                 st.bitten_by_police_dog = 1;
                 // Exactly 9999 is not found, 10000 is. The one result drives both the story and
                 // the cash charge, so they cannot disagree.
                 const bool cash_found = st.cash > runner_cash_line;
                 say(g, run_caught_story(st.transport_id > 1, cash_found, st.cash));
                 st.health -= caught_runner_cost;
                 if (cash_found) st.busted_cash = 1;
             }
             Offer_Continue(g);
         }},
        {5, Wait_Here},
        {6, [](Game& g, Sequence_Owner&) {
             // A runner who was not bitten passes on to the next pause and leaves through the last
             // step. Each of the two ways out clears run_from_cops itself.
             if (!g.state.bitten_by_police_dog) return;
             g.state.run_from_cops = 0;
             g.rt().goto_screen(rm_police_dog);
         }},
        {7, Wait_Here},
        {8, [](Game& g, Sequence_Owner&) {
             // A caught runner must not get back to the main screen from here, as his case goes on
             // elsewhere.
             if (g.state.busted_running) return;
             g.state.run_from_cops = 0;
             Toggle_Room_Buttons(g, rm_cops, true);
             Back_To_Main(g);
         }},
    });
    return s;
}

}  // namespace zv
