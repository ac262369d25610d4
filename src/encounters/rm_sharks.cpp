/*
 * Plays the meeting with the loan shark's collectors as timed sequences, one for each choice on
 * the screen. A choice sets its flag in the game state and returns a name; the steps of the
 * matching sequence then read and change such flags to decide between blows, a wake-up and the way
 * back to the main screen. Cash, debt and the weapon are read again from the tally file before
 * they are judged, and changes are written back there. A tasered run also creates a second
 * sequence that plays beside the first, and the two share the tasered and beaten flags and the
 * name of the weapon taken.
 */
#include "encounters/rm_sharks.h"

#include "assets/shark_art.h"
#include "encounters/effects.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "encounters/police_stop.h"
#include "encounters/shark_story.h"
#include "endgame/strip_routines.h"
#include "engine/runtime/number_text.h"
#include "market/money.h"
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


// Looks up a word for money in the loaded list and falls back to "money" when the list is empty.
// The index from Money_Array is used as it comes, so it has to lie within the list.
std::string money_word(Game& g) {
    const int k = Money_Array(g);
    return g.state.money.empty() ? "money" : g.state.money[static_cast<std::size_t>(k)];
}

void say(Game& g, std::string text) { Memo_Say(g, g.state.loansharks_memo, std::move(text)); }

// CASH and DEBT as Tally.ini has them. False when the guard stopped it.
bool read_money(Game& g) {
    Guarded_Read tally(g, tally_ini);
    // Leaving here keeps the old cash, debt and weapon in memory. Callers give up on false, so no
    // sum is worked out from figures that were not read.
    if (!tally) return false;
    set_money(g.state.cash, g.ini.read_number(tally_section, "CASH", 0));
    set_money(g.state.debt, g.ini.read_number(tally_section, "DEBT", 0));
    g.state.weapon_id = g.ini.read_number(tally_section, "WEAPON", 0);
    return true;
}

// Cash and debt go out under one guard and one commit, so a payment and the debt it settles are
// saved together. The result is that of the commit, and callers change their flags only after a
// true.
bool write_cash_and_debt(Game& g) {
    Guarded_Write tally(g, tally_ini);
    if (!tally) return false;
    g.ini.write_number(tally_section, "CASH", g.state.cash);
    g.ini.write_number(tally_section, "DEBT", g.state.debt);
    return tally.commit();
}

// The weapon in hand, by name, taken from the player; "" when there is none.
std::string take_weapon(Game& g) {
    Guarded_Read tally(g, tally_ini);
    if (!tally) return "";
    // The id is needed first, since it is the key under which the stock file lists the weapon's
    // name; "gun" is the fallback name for an id with no entry.
    const double id = g.ini.read_number(tally_section, "WEAPON", 0);
    tally.close();
    // Written as a negated test so that zero, a negative id and a not-a-number value all count as
    // unarmed.
    if (!(id > 0)) return "";
    Guarded_Read stock(g, stock_ini);
    if (!stock) return "";
    const std::string name = g.ini.read_string("Weapons", num_text(id), "gun");
    stock.close();
    // Stripping comes last, once the name is in hand. A second call therefore finds no weapon and
    // returns "", which run_wake_up relies on to tell that the Taser got there first.
    Strip_Weapons(g);
    return name;
}

// The Taser object keeps the name of a weapon it saw taken, so the run's last word can still mention it.
class Taser : public Sequence_Owner {
  public:
    // The object runs tl_Taser as its own sequence, which lets it play while the run's steps go
    // on.
    explicit Taser(Game& g) : Sequence_Owner(g, tl_Taser()) {}
    std::string weapon_taken;
};

// Shared ending for a knocked-out player, used by the run and by the Taser. An empty weapon name
// leaves the line about the weapon out of the story. The money word is looked up separately for
// the opening and for the parting shot.
void wake_up(Game& g, const std::string& weapon) {
    say(g, shark_text::wake_up(money_word(g), weapon, money_word(g)));
    Offer_Continue(g);
}

// --- Pay Now ---

void pay_now_counts(Game& g, Sequence_Owner&) {
    Game_State& s = g.state;
    if (!read_money(g)) return;
    // Cash equal to the debt is enough: 500 against 500 takes the paid branch and leaves both at
    // 0. With 499 nothing is taken from the cash, but the debt is multiplied by the penalty
    // factor.
    if (s.cash < s.debt) {
        say(g, shark_text::pay_now_short(money_word(g)));
        set_money(s.debt, s.debt * pay_now_short_factor);
        if (!write_cash_and_debt(g)) return;
        // This flag carries the result to the later steps of tl_Pay_Now, where it selects the
        // punch and the pain over the way home.
        s.beaten_by_sharks = 1;
    } else {
        add_money(s.cash, -s.debt);
        set_money(s.debt, 0);
        if (!write_cash_and_debt(g)) return;
        Show_Cash(g);
        say(g, shark_text::pay_now_paid());
        s.beaten_by_sharks = 0;
        // Cleared on the paid path only. After a short payment it stays 1, and the last step uses
        // that to restore the background.
        s.pay_now = 0;
    }
    Offer_Continue(g);
}

// --- Fight ---

void fight_robbed(Game& g, Sequence_Owner&) {
    Game_State& s = g.state;
    if (!read_money(g)) return;
    // Decided before the fee comes off, so the story and the deduction follow the same answer.
    // Cash exactly at the limit is not flush, and then no fee is taken.
    const bool flush = s.cash > shark_flush_above;
    // The weapon by the name the store sold it under; take_weapon also strips it.
    const std::string weapon = s.weapon_id > 0 ? take_weapon(g) : "";
    if (flush) add_money(s.cash, -shark_fight_fee);
    // The story gets the debt as it stands, since a lost fight does not reduce it, and the cash
    // after any fee.
    say(g, shark_text::fight_robbed(flush, weapon, s.cash, s.debt));
    Guarded_Write tally(g, tally_ini);
    if (!tally) return;
    g.ini.write_number(tally_section, "CASH", s.cash);
    g.ini.write_number(tally_section, "DEBT", s.debt);
    // The weapon is set to 0 in the same commit as the cash and debt, so the saved tally agrees
    // with the story just told.
    g.ini.write_number(tally_section, "WEAPON", 0);
    if (!tally.commit()) return;
    // The copy in memory follows the file only once the commit has succeeded; a failed write
    // leaves here before Continue is offered.
    s.weapon_id = 0;
    Show_Cash(g);
    Offer_Continue(g);
}

// --- Run ---

void run_outcome(Game& g, Sequence_Owner&) {
    Game_State& s = g.state;
    // One draw settles the whole run. Its result selects both the story and the flags, so the text
    // and what happens next cannot disagree.
    const Shark_Run r = shark_run(static_cast<int>(g.random().whole(0, 10)));
    say(g, shark_text::run_outcome(r));
    switch (r) {
    case Shark_Run::tasered:
        // Only the tasered flag is raised here, not the beaten one: step 3 of the run answers to
        // it by creating the Taser.
        s.tasered = 1;
        Check_Health(g, -15);
        break;
    case Shark_Run::tripped:
        s.beaten_by_sharks = 1;
        Check_Health(g, -25);
        break;
    case Shark_Run::escaped:
        // Clearing this flag is what ends the run early: step 4 goes back to the main screen when
        // it finds 0. The other two outcomes leave it at 1 and go on to the later steps.
        s.run_from_sharks = 0;
        s.beaten_by_sharks = 0;
        s.tasered = 0;
        // A positive change: getting away gives 8 health, where the taser costs 15 and the fall
        // 25.
        Check_Health(g, 8);
        break;
    }
    Offer_Continue(g);
}

void run_blow(Game& g, Sequence_Owner&) {
    // Tested again at every step of the range, so blows fall only while the beaten flag is up.
    if (g.state.beaten_by_sharks) Attack(g);
}

void run_wake_up(Game& g, Sequence_Owner&) {
    Game_State& s = g.state;
    Turn_BG_to_Background(g);
    // The background is restored first, whatever happened, and a player who was neither tasered
    // nor beaten gets no wake-up story.
    if (!s.tasered && !s.beaten_by_sharks) return;
    std::string weapon = take_weapon(g);
    // An empty name can mean that the Taser's own sequence has already taken the weapon. For
    // example, if it took a "knife", the tally now shows none, and the name kept in weapon_taken
    // still lets this story mention the knife. With no Taser about, the name stays empty.
    if (weapon.empty())
        if (auto* t = dynamic_cast<Taser*>(g.rt().first_of("Taser", true))) weapon = t->weapon_taken;
    wake_up(g, weapon);
}

// All three flags of the run go down before leaving, or the next meeting would begin with the
// outcome of this one.
void run_done(Game& g, Sequence_Owner&) {
    Game_State& s = g.state;
    s.run_from_sharks = 0;
    s.beaten_by_sharks = 0;
    s.tasered = 0;
    Back_To_Main(g);
}

// --- the choices ---

std::string_view chosen_pay_now(Game& g) {
    g.state.pay_now = 1;
    return "Pay_Now";
}

std::string_view chosen_pay_later(Game& g) {
    g.state.pay_later = 1;
    return "Pay_Later";
}

// The flag goes up only after both checks have passed; a refusal by either returns "" and leaves
// the state as it was. Escape counts as no, so dismissing the question does not start a fight.
std::string_view chosen_fight(Game& g) {
    if (Holy_Man_Refuses(g)) return "";
    if (!g.dialogs().question("Are you sure you want to start a fight with your bruiser of a loanshark?", Escape_Means::no)) return "";
    g.state.fight_sharks = 1;
    return "Fight_Sharks";
}

std::string_view chosen_run(Game& g) {
    g.state.run_from_sharks = 1;
    return "Run_from_Sharks";
}

}  // namespace

void Toggle_Shark_Screen(Game& g, bool on) {
    auto& layers = g.rt().backgrounds();
    // Switching on shows the scene layer alone and hides the others, so a coloured layer left over
    // from an effect does not come back with it.
    for (std::size_t k = 0; k < layers.size(); ++k) layers[k].visible = on && k == layer_scene;
    // The cash and stash labels are handled here, which is why the loop below skips their kinds.
    Show_Corner_Labels(g, on);
    for (std::string_view kind : {"ui_label", "ui_listbox_ext_Diner", "Memo_Frame"})
        for (Instance* i : g.rt().instances_of(kind, true))
            if (i->kind() != cash_label_kind && i->kind() != stash_label_kind) i->set_active(on);
    if (!on) Deactivate_Game_Objects(g);
}

// Step 1 settles the account and the steps after the wait follow beaten_by_sharks: a paid player
// leaves at step 3, a short one is punched, feels it in step 4 and leaves at step 5. The sequence
// is built on the first call and shared afterwards, so anything that differs between visits has to
// live in the game state or the owner.
const Sequence& tl_Pay_Now() {
    static const Sequence s = encounter_sequence(
        "tl_Pay_Now", {
                          {0, [](Game& g, Sequence_Owner&) { Begin_Encounter(g, "tl_Pay_Now"); }},
                          {1, pay_now_counts},
                          {2, Wait_Here},
                          {3,
                           [](Game& g, Sequence_Owner&) {
                               if (g.state.beaten_by_sharks)
                                   Punch(g);
                               else
                                   Back_To_Main(g);
                           }},
                          {4,
                           [](Game& g, Sequence_Owner&) {
                               if (g.state.beaten_by_sharks) Pain(g);
                           }},
                          {5,
                           [](Game& g, Sequence_Owner&) {
                               if (g.state.pay_now) {
                                   g.state.pay_now = 0;
                                   Turn_BG_to_Background(g);
                               }
                               g.state.beaten_by_sharks = 0;
                               Back_To_Main(g);
                           }},
                      });
    return s;
}

// Nothing is paid and the tally is not touched: the threat is read, the player presses on, and
// Attack fills steps 2 to 6 before the way home.
const Sequence& tl_Pay_Later() {
    static const Sequence s = encounter_sequence("tl_Pay_Later", {
                                                                     {0,
                                                                      [](Game& g, Sequence_Owner&) {
                                                                          Begin_Encounter(g, "tl_Pay_Later");
                                                                          say(g, shark_text::pay_later());
                                                                          Offer_Continue(g);
                                                                      }},
                                                                     {1, Wait_Here},
                                                                     {2, 6, [](Game& g, Sequence_Owner&) { Attack(g); }},
                                                                     {7,
                                                                      [](Game& g, Sequence_Owner&) {
                                                                          Back_To_Main(g);
                                                                          g.state.pay_later = 0;
                                                                      }},
                                                                 });
    return s;
}

// Health drops by 20 at the opening, before the first wait. Attack follows in steps 3 to 6, and
// the robbery in step 10 waits until the punishment has been read.
const Sequence& tl_Fight_Sharks() {
    static const Sequence s = encounter_sequence(
        "tl_Fight_Sharks",
        {
            {0,
             [](Game& g, Sequence_Owner&) {
                 Begin_Encounter(g, "tl_Fight_Sharks");
                 say(g, shark_text::fight_opening(static_cast<int>(g.random().whole(0, 1))));
                 Check_Health(g, -20);
                 Offer_Continue(g);
             }},
            {1, Wait_Here},
            {2, [](Game& g, Sequence_Owner&) { say(g, std::string(10, ' ')); }},
            {3, 6, [](Game& g, Sequence_Owner&) { Attack(g); }},
            {7, [](Game& g, Sequence_Owner&) { Turn_BG_to_Background(g); }},
            {8,
             [](Game& g, Sequence_Owner&) {
                 say(g, shark_text::fight_punished());
                 Offer_Continue(g);
             }},
            {9, Wait_Here},
            {10, fight_robbed},
            {11, Wait_Here},
            {12,
             [](Game& g, Sequence_Owner&) {
                 g.state.fight_sharks = 0;
                 Back_To_Main(g);
             }},
        });
    return s;
}

const Sequence& tl_Run_from_Sharks() {
    static const Sequence s = encounter_sequence(
        "tl_Run_from_Sharks",
        {
            {0,
             [](Game& g, Sequence_Owner&) {
                 Begin_Encounter(g, "tl_Run_from_Sharks");
                 say(g, shark_text::run_away());
             }},
            {1, run_outcome},
            {2, Wait_Here},
            {3,
             [](Game& g, Sequence_Owner&) {
                 // The Taser is created after the outcome has been read and then keeps its own
                 // time. This sequence goes on to its next step without waiting for it.
                 if (g.state.tasered) g.rt().create<Taser>(0, 0, g);
             }},
            {4,
             [](Game& g, Sequence_Owner& self) {
                 if (g.state.run_from_sharks) return;
                 Back_To_Main(g);
                 // Without the stop, the sequence would go on to the blows and the wake-up after
                 // the player had got away.
                 self.seq.stop();
             }},
            {5, 12, run_blow},
            {13, run_wake_up},
            {14, Wait_Here},
            {15, run_done},
        });
    return s;
}

// The screen goes dark and the buzz loops from step 0 until step 3 undoes both, so those two steps
// have to stay a pair. Step 4 then takes the weapon and tells the wake-up story.
const Sequence& tl_Taser() {
    static const Sequence s = encounter_sequence(
        "tl_Taser", {
                        {0,
                         [](Game& g, Sequence_Owner&) {
                             Toggle_Shark_Screen(g, false);
                             g.sounds.play(Sound_Role::taser_buzz, true);
                         }},
                        {1, [](Game& g, Sequence_Owner& self) { Taser_Effect_Visual(g, self); }},
                        {2, [](Game& g, Sequence_Owner&) { Make_Effect(g, tl_Buzz()); }},
                        {3,
                         [](Game& g, Sequence_Owner& self) {
                             say(g, std::string(10, ' '));
                             Toggle_Shark_Screen(g, true);
                             g.sounds.stop(Sound_Role::taser_buzz);
                             Stop_Taser_Effect(g, self);
                         }},
                        {4,
                         [](Game& g, Sequence_Owner& self) {
                             Turn_BG_to_Background(g);
                             if (!g.state.tasered && !g.state.beaten_by_sharks) return;
                             const std::string weapon = take_weapon(g);
                             // Kept on the object before the story is told, because the strip has
                             // removed the weapon from the tally and the run may still ask for its
                             // name.
                             if (auto* t = dynamic_cast<Taser*>(&self)) t->weapon_taken = weapon;
                             wake_up(g, weapon);
                         }},
                        {5, Wait_Here},
                    });
    return s;
}

void add_sharks_screen(Game& g) {
    Encounter_Screen sharks;
    sharks.name = rm_sharks;
    sharks.scene = make_shark_sidewalk;
    sharks.memo = &Game_State::loansharks_memo;
    sharks.memo_text = c_yellow;
    sharks.opening = [](Game&) { return shark_text::greeting(); };
    sharks.choices = {
        {"But_Pay_Now", "Pay Now", chosen_pay_now},
        {"But_Pay_Later", "Pay Later", chosen_pay_later},
        {"But_Fight", "Fight", chosen_fight},
        {"But_Run", "Run", chosen_run},
    };
    // A new choice needs three things that agree: its button, the name its function returns, and
    // its sequence in this list.
    sharks.triggers = {{tl_Pay_Now}, {tl_Pay_Later}, {tl_Fight_Sharks}, {tl_Run_from_Sharks}};
    add_encounter_screen(g, sharks);
}

}  // namespace zv
