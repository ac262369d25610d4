/*
 * Draws lots for a tax audit after a trip and plays the audit's own screen. A hidden instance runs
 * Tax_Levy as it is created; when the draw and the bank balance both call for it, the fine is
 * worked out, entered as a transaction, taken off the balance and saved, and rm_irs opens. There
 * the sequence speaks the fine and returns to the screen noted in prv_room. The taxed flag set on
 * the way is used up by the next check, which then ends without a draw.
 */
#include "services/tax_audit.h"

#include <cmath>

#include "assets/irs_art.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "engine/runtime/number_text.h"
#include "market/money.h"
#include "services/bank.h"
#include "state/cents.h"
#include "state/difficulty.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

double levy_rate(double difficulty) {
    const double d = known_difficulty(difficulty);
    if (d == 1) return 0.10;
    if (d == 3) return 0.28;
    if (d == 4) return 0.34;
    // Difficulty 2, and whatever else known_difficulty may give, pays this rate.
    return 0.19;
}

// Rounded up to a whole dollar: 12,345 at 0.19 is 2,345.55, so the fine is 2,346.
double levy_fine(double banked, double difficulty) { return std::ceil(banked * levy_rate(difficulty)); }

// Tax_Levy draws r from 0 to 99, so 90 to 99 pass: ten numbers in a hundred. A balance of exactly
// levy_floor is enough.
bool levy_due(int r, double banked) { return r > 89 && banked >= levy_floor; }

void Tax_Levy(Game& g) {
    Game_State& s = g.state;
    // Only a trip is audited, once: not a step out of a service, a return from jail, court, a death or the
    // audit itself, nor a load, a Buy or a Sell.
    const bool arrived = s.trip_arrival == 1;
    // Cleared before any of the returns below, so the arrival is used up even when the check stops
    // early.
    s.trip_arrival = 0;
    // A player about to die on this screen's first frame is not kept waiting by the tax man.
    if (s.health < 1) return;
    // Noted while this is still the current screen; the last step of tl_Tax_Man goes back to it.
    s.prv_room = g.rt().screen();
    if (s.taxed == 1) {
        s.taxed = 0;
        return;
    }
    if (!arrived) return;
    g.random().reseed();
    const int r = static_cast<int>(g.random().whole(0, 99));
    Guarded_Read balance(g, tally_ini);
    if (!balance) return;
    set_money(s.banked, g.ini.read_number(tally_section, "BANK", 0));
    balance.close();
    if (!levy_due(r, s.banked)) return;
    s.taxed = 1;
    s.fined = levy_fine(s.banked, s.difficulty);
    // The transaction comes first: if it cannot be appended, the balance is left as it is.
    if (!Append_Transaction(g, -s.fined)) return;
    Guarded_Write tally(g, tally_ini);
    if (!tally) return;
    add_money(s.banked, -s.fined);
    g.ini.write_number(tally_section, "BANK", s.banked);
    if (!tally.commit()) return;
    g.rt().goto_screen(rm_irs);
}

Tax_Levy_Check::Tax_Levy_Check(Game& g) : Instance("Tax_Levy"), g_(g) { visible = false; }

void Tax_Levy_Check::on_create() { Tax_Levy(g_); }

const Sequence& tl_Tax_Man() {
    // Static, because the function returns a reference that must outlive the call; the sequence is
    // built on the first call only.
    static const Sequence s = encounter_sequence(
        "tl_Tax_Man", {
                          {0, [](Game& g, Sequence_Owner&) { g.sounds.play(Sound_Role::whip_crack); }},
                          {1, [](Game& g, Sequence_Owner&) { g.sounds.play(Sound_Role::whip_crack); }},
                          {2, [](Game& g, Sequence_Owner&) { g.sounds.play(Sound_Role::whip_crack); }},
                          {3,
                           [](Game& g, Sequence_Owner&) {
                               g.state.tl = "tl_Tax_Man";
                               Memo_Say(g, g.state.irs_memo, tax_agent_speech(g.state.fined, g.state.player_name));
                               Offer_Continue(g);
                           }},
                          {4, Wait_Here},
                          {5,
                           [](Game& g, Sequence_Owner&) {
                               // Cleared only now, because the speech two steps earlier reads the
                               // amount.
                               g.state.fined = 0;
                               // An empty prv_room names no screen to return to, so rm_main_cities
                               // takes its place.
                               g.rt().goto_screen(g.state.prv_room.empty() ? rm_main_cities : g.state.prv_room);
                           }},
                      });
    return s;
}

void add_tax_audit_screen(Game& g) {
    Encounter_Screen irs;
    irs.name = rm_irs;
    irs.scene = make_tax_office;
    irs.memo = &Game_State::irs_memo;
    irs.memo_text = c_yellow;
    irs.opening = [](Game&) { return tax_agent_introduction(); };
    irs.triggers = {{tl_Tax_Man, false}};
    // "Continue" comes with the fine: offered any sooner, it would skip the sentence that says what was taken.
    irs.corner_buttons = false;
    add_encounter_screen(g, irs);
}

std::string tax_agent_introduction() {
    return "Agent " + std::string(tax_agent_name) +
           ", Federal Tax Authority, audit division. Please, sit down. I'm here to ruin your day, and I am "
           "very good at my job.";
}

std::string tax_agent_speech(double fined, std::string_view player_name) {
    const std::string who = player_name.empty() ? "yours" : std::string(player_name);
    return "Agent " + std::string(tax_agent_name) + ", Federal Tax Authority, here to ruin your day.#The computer "
           "flagged " + who +
           " for a random audit of income. Federal tax on your cash deposits is overdue, and you have no visible "
           "means of support: no trust fund, no job, no business income. Confiscation for back taxes and "
           "penalties has been approved.#A fine in the amount of " +
           Money(std::round(fined)) +
           " has been seized from your bank account. Your government thanks you for your cooperation. Have a "
           "nice day.";
}

}  // namespace zv
