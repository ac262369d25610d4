/*
 * Plays out a meeting with a gang, in which the player fights, shoots, runs, or runs and tosses
 * his stash. A choice raises a flag in the game state and returns a name; the steps of the
 * matching timeline test that flag and clear it once their branch is over, so the remaining steps
 * pass without effect. The weapon that picks the kind of fight, and the cash and vehicle that
 * decide a flight, are read back from the tally first. Wait_Here steps hold the story until
 * Continue, which an earlier step has to have offered.
 */
#include "encounters/rm_gangs.h"

#include "assets/gang_art.h"
#include "encounters/effects.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "encounters/gang_story.h"
#include "encounters/police_stop.h"
#include "endgame/strip_routines.h"
#include "engine/runtime/number_text.h"
#include "market/travel.h"
#include "state/boot.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

void say(Game& g, std::string text) { Memo_Say(g, g.state.gangs_memo, std::move(text)); }

// The result lies between two int bounds, so narrowing it loses nothing.
int draw(Game& g, int lo, int hi) { return static_cast<int>(g.random().whole(lo, hi)); }

// Stash, clothes, weapons and all the cash.
void strip_everything(Game& g) {
    // Vehicle and health are not touched here; callers that take those use Strip_Wheels and
    // Check_Health or set the health themselves.
    Strip_Weed(g);
    Strip_Threads(g);
    Strip_Weapons(g);
    Strip_Cash(g);
}

// The name of the vehicle in use, as Stock.ini has it.
std::string vehicle_name(Game& g) {
    // If Stock.ini cannot be read, or has no entry for this vehicle, the name already held in the
    // state is used. transport_id has to be current before the call, which is why run_or_caught
    // refreshes it first.
    Guarded_Read stock(g, stock_ini);
    if (!stock) return g.state.transport;
    g.state.transport = g.ini.read_string("Transports", num_text(g.state.transport_id), g.state.transport);
    return g.state.transport;
}

// --- the fist fight ---

void fist_fight_starts(Game& g, Sequence_Owner&) {
    Game_State& s = g.state;
    Begin_Encounter(g, "tl_Fight_Gangs");
    // The fight goes on only when the draw is below fist_fight_breaks_up_from; a draw equal to it
    // already brings the police chirp.
    if (draw(g, 1, fist_fight_range(s.difficulty)) < fist_fight_breaks_up_from) {
        say(g, gang_text::fight_goes_on());
    } else {
        say(g, gang_text::police_chirp());
        g.sounds.play(Sound_Role::siren_chirp);
        // With the flag down, steps 1 to 6 of tl_Fight_Gangs do nothing, and the Continue offered
        // here is waited on at step 7.
        s.fight_gangs = 0;
        Offer_Continue(g);
    }
    s.fight_finished = 1;
}

void fist_fight_blow(Game& g, Sequence_Owner&) {
    // Tested at every blow, so none lands once the fight has been broken up.
    if (g.state.fight_gangs) Attack(g);
}

// --- the shoot-out ---

void gunfight_hit_or_miss(Game& g, Sequence_Owner& self) {
    Game_State& s = g.state;
    // The draw has to be above gang_gunfight_hit_above to be a hit; equal to it is still a miss.
    if (draw(g, 1, gang_gunfight_range(s.difficulty)) > gang_gunfight_hit_above) {
        s.shot_by_gangs = 1;
        // shot_by_gangs is cleared at step 7, so the hit is also noted on the sequence's owner,
        // where step 9 can still see it.
        self.carried = 1;  // hit in this shoot-out
        Make_Effect(g, tl_Bullet_Wound());
    }
}

// Step 7: tells how the volley ended. A deadly wound only takes the vehicle and raises shot_dead
// here; health and the other belongings go at step 9, after the player has read the story and
// pressed Continue.
void gunfight_wound(Game& g, Sequence_Owner&) {
    Game_State& s = g.state;
    if (s.shot_by_gangs) {
        s.shot_by_gangs = 0;
        // The same number picks both the wound and the line that tells it, so the table behind
        // gang_wound and the texts of gang_text::wounded must stay in step over 0 to 9.
        const int severity = draw(g, 0, 9);
        const Gang_Wound& w = gang_wound(severity);
        if (w.dead) {
            s.shot_dead = 1;
            Strip_Wheels(g);
        } else {
            Check_Health(g, w.health);
        }
        say(g, gang_text::wounded(severity));
        // Any hit ends the shoot-out, deadly or not; gunfight_aftermath leaves the screen on this
        // flag.
        s.fight_finished = 1;
    } else {
        say(g, gang_text::all_missed());
    }
    Offer_Continue(g);
}

// Sorts three endings: dead, wounded, or missed. The dead player loses everything here, the
// wounded one has already paid in health at step 7, and a miss shows in carried still being 0.
void gunfight_aftermath(Game& g, Sequence_Owner& self) {
    Game_State& s = g.state;
    if (s.shot_dead) {
        s.health = 0;
        strip_everything(g);
        s.shot_dead = 0;
        s.fight_finished = 1;
    } else if (self.carried == 0) {
        say(g, gang_text::all_missed_this_time());
    }
    // Lowering gunfight_gangs makes steps 10 and 12 pass without effect. If the fight is not
    // finished, it stays up and those steps tell the lucky ending and leave the screen.
    if (s.fight_finished) {
        s.gunfight_gangs = 0;
        s.fight_gangs = 0;
        Back_To_Main(g);
    }
}

// --- running ---

void run_or_caught(Game& g, Sequence_Owner&) {
    // Both values are read before either is used, so a failed read ends the step with cash and
    // vehicle in the state unchanged.
    Game_State& s = g.state;
    const std::optional<double> cash = Read_Tally_Number(g, "CASH", 0);
    const std::optional<double> vehicle = Read_Tally_Number(g, "TRANSPORT", 0);
    if (!cash || !vehicle) return;
    set_money(s.cash, *cash);
    s.transport_id = *vehicle;
    // transport_id chooses the chase: below 2 is on foot, 2 and 3 are bikes, 4 and above are cars.
    if (s.transport_id < 2) {
        if (draw(g, 1, 10) > run_draw_above) {
            say(g, gang_text::caught_on_foot());
        } else {
            say(g, gang_text::lost_on_foot());
            // A lowered run_from_gangs means that the player got away; step 4 then returns to the
            // main screen instead of telling of a beating.
            s.run_from_gangs = 0;
        }
    } else if (s.transport_id < 4) {
        // Fetched before Strip_Wheels can take the bike, so both stories can name it.
        const std::string bike = vehicle_name(g);
        // The same comparison as on foot, but with the opposite meaning: a high draw gets the bike
        // away, while on foot it gets the player caught.
        if (draw(g, 1, 10) > run_draw_above) {
            say(g, gang_text::away_on_bike(bike));
            s.run_from_gangs = 0;
        } else {
            say(g, gang_text::caught_at_the_starter(bike));
            Strip_Wheels(g);
            Show_Stash(g);
        }
    } else {
        const std::string car = vehicle_name(g);
        // A car gets away whatever is drawn; the draws only pick the way it does so and its cost.
        // A first draw of 4 needs no second and gives car_escape(4, 0), while 2 followed by 3
        // gives car_escape(2, 3).
        const int first = draw(g, 1, 4);
        const Car_Escape e = car_escape(first, first == 4 ? 0 : draw(g, 1, 4));
        add_money(s.cash, -car_escape_cost(e));
        if (!Write_Tally_Number(g, "CASH", s.cash)) return;
        Show_Cash(g);
        say(g, gang_text::car_escape(e, car));
        s.run_from_gangs = 0;
    }
    Offer_Continue(g);
}

// Runs after the Continue of step 3. A player who got away leaves here, and since his flag is
// down, the blows of steps 5 to 11 and the closing at step 12 pass him by.
void run_beaten(Game& g, Sequence_Owner&) {
    Game_State& s = g.state;
    if (!s.run_from_gangs) {
        Back_To_Main(g);
        return;
    }
    say(g, gang_text::beaten_senseless());
    Check_Health(g, -50);
    Strip_Cash(g);
    Strip_Weed(g);
    Strip_Threads(g);
    Strip_Weapons(g);
    // The labels are refreshed after the strips, so that they show what is left.
    Show_Cash(g);
    Show_Stash(g);
}

void run_blow(Game& g, Sequence_Owner&) {
    // Covers steps 5 to 11; the flag is tested each time, so only a player who was caught is hit.
    if (g.state.run_from_gangs) Attack(g);
}

// --- the choices ---

std::string_view chosen_fight(Game& g) {
    // Asked before the tally is read, so a refusal changes neither weapon_id nor any flag.
    if (Holy_Man_Refuses(g)) return "";
    const std::optional<double> weapon = Read_Tally_Number(g, "WEAPON", 0);
    if (!weapon) return "";
    // Read afresh because it decides between two different timelines. A tally without a weapon
    // gives 0, and so a fist fight.
    g.state.weapon_id = *weapon;
    if (g.state.weapon_id < 1) {
        if (!g.dialogs().question("Are you sure you want to get into a fist fight with several gang-bangers?", Escape_Means::no))
            return "";
        g.state.fight_gangs = 1;
        return "Fight_Gangs";
    }
    if (!g.dialogs().question("Are you sure you want to shoot it out with several gang-bangers?", Escape_Means::no)) return "";
    // Set only after the player has said yes; a "no" or Escape returns an empty name and leaves
    // both fight flags alone.
    g.state.gunfight_gangs = 1;
    return "Gunfight_Gangs";
}

// The raised flag means that the gang is still after the player. It stays up through the beating
// if he is caught and is lowered early if he escapes.
std::string_view chosen_run(Game& g) {
    g.state.run_from_gangs = 1;
    return "Run_from_Gangs";
}

}  // namespace

// fist_fight_starts decides at step 0 whether there is a beating at all. If there is, belongings
// go with the first blow, further blows follow at steps 2 to 5, and step 6 tells the result.
const Sequence& tl_Fight_Gangs() {
    static const Sequence s = encounter_sequence("tl_Fight_Gangs", {
                                                                       {0, fist_fight_starts},
                                                                       {1,
                                                                        [](Game& g, Sequence_Owner&) {
                                                                            if (!g.state.fight_gangs) return;
                                                                            Attack(g);
                                                                            strip_everything(g);
                                                                        }},
                                                                       {2, fist_fight_blow},
                                                                       {3, fist_fight_blow},
                                                                       {4, fist_fight_blow},
                                                                       {5, fist_fight_blow},
                                                                       {6,
                                                                        [](Game& g, Sequence_Owner&) {
                                                                            if (!g.state.fight_gangs) return;
                                                                            Turn_BG_to_Background(g);
                                                                            say(g, gang_text::beaten_and_stripped());
                                                                            strip_everything(g);
                                                                            Show_Cash(g);
                                                                            Offer_Continue(g);
                                                                            // Lowered last, since the step itself depends on it.
                                                                            // Step 8 tests no flag, so a beaten player and one
                                                                            // saved by the police leave the same way.
                                                                            g.state.fight_gangs = 0;
                                                                        }},
                                                                       {7, Wait_Here},
                                                                       {8, [](Game& g, Sequence_Owner&) { Back_To_Main(g); }},
                                                                   });
    return s;
}

// Both sides fire by step 3, step 5 draws hit or miss, step 7 tells it and step 9 settles it.
// Steps 10 to 12 act only if gunfight_gangs is still up, which is the case when step 9 did not
// finish the fight.
const Sequence& tl_Gunfight_Gangs() {
    static const Sequence s = encounter_sequence(
        "tl_Gunfight_Gangs", {
                                 {0,
                                  [](Game& g, Sequence_Owner&) {
                                      Begin_Encounter(g, "tl_Gunfight_Gangs");
                                      say(g, gang_text::three_shots());
                                      // Lets step 3 answer the shots. Nothing runs at steps 1 and
                                      // 2, which leaves a gap between the player's shots and the
                                      // gang's volley.
                                      g.state.fire_3 = 1;
                                      g.sounds.play(Sound_Role::three_shots);
                                  }},
                                 {3,
                                  [](Game& g, Sequence_Owner&) {
                                      if (!g.state.fire_3) return;
                                      say(g, gang_text::they_shoot_back());
                                      g.sounds.play(Sound_Role::pistol_volley);
                                      Offer_Continue(g);
                                  }},
                                 {4, Wait_Here},
                                 {5, gunfight_hit_or_miss},
                                 {6, [](Game& g, Sequence_Owner&) { Turn_BG_to_Background(g); }},
                                 {7, gunfight_wound},
                                 {8, Wait_Here},
                                 {9, gunfight_aftermath},
                                 {10,
                                  [](Game& g, Sequence_Owner&) {
                                      if (!g.state.gunfight_gangs) return;
                                      say(g, gang_text::lottery_luck());
                                      Offer_Continue(g);
                                  }},
                                 {11, Wait_Here},
                                 {12,
                                  [](Game& g, Sequence_Owner&) {
                                      if (!g.state.gunfight_gangs) return;
                                      // gunfight_aftermath lowers the same two flags when a hit
                                      // ends the fight, so neither way out leaves them standing
                                      // for the next meeting.
                                      g.state.gunfight_gangs = 0;
                                      g.state.fight_gangs = 0;
                                      Back_To_Main(g);
                                  }},
                             });
    return s;
}

// Step 2 decides the chase and offers Continue for the wait at step 3. From step 4 on, only a
// player who was caught has anything left to go through: the beating, the blows and a second
// Continue.
const Sequence& tl_Run_from_Gangs() {
    static const Sequence s = encounter_sequence("tl_Run_from_Gangs", {
                                                                          {0,
                                                                           [](Game& g, Sequence_Owner&) {
                                                                               Begin_Encounter(g, "tl_Run_from_Gangs");
                                                                               say(g, gang_text::run_like_hell());
                                                                           }},
                                                                          {1, [](Game& g, Sequence_Owner&) { say(g, gang_text::give_chase()); }},
                                                                          {2, run_or_caught},
                                                                          {3, Wait_Here},
                                                                          {4, run_beaten},
                                                                          {5, 11, run_blow},
                                                                          {12,
                                                                           [](Game& g, Sequence_Owner&) {
                                                                               // Reached with the flag up only after a beating. The
                                                                               // Continue offered here is the one step 13 waits
                                                                               // for.
                                                                               if (!g.state.run_from_gangs) return;
                                                                               Show_Cash(g);
                                                                               Offer_Continue(g);
                                                                               Turn_BG_to_Background(g);
                                                                           }},
                                                                          {13, Wait_Here},
                                                                          {14,
                                                                           [](Game& g, Sequence_Owner&) {
                                                                               Back_To_Main(g);
                                                                               g.state.run_from_gangs = 0;
                                                                           }},
                                                                      });
    return s;
}

// The toss is shared with the police stop: the same choice function and the same timeline are
// registered on both screens. A timeline that a choice names has to be listed among the triggers
// here as well.
void add_gangs_screen(Game& g) {
    Encounter_Screen gangs;
    gangs.name = rm_gangs;
    gangs.scene = make_gang_alley;
    gangs.memo = &Game_State::gangs_memo;
    gangs.memo_text = c_yellow;
    gangs.opening = [](Game&) { return gang_text::demand(); };
    gangs.choices = {
        {"But_Fight", "Fight", chosen_fight},
        {"But_Run", "Run", chosen_run},
        {"But_Run_and_Toss", "Run & Toss", Choose_Run_and_Toss, true},
    };
    gangs.triggers = {{tl_Fight_Gangs}, {tl_Gunfight_Gangs}, {tl_Run_from_Gangs}, {tl_Run_and_Toss}};
    add_encounter_screen(g, gangs);
}

}  // namespace zv
