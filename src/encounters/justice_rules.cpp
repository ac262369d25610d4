/*
 * Holds the rules of a case as plain functions: what the arrest flags add up to, how a charge
 * reads, and what lawyer, judge, jury and fine cost. The readings only inspect the state; End_Case
 * alone changes it, and clears the flags that the readings depend on.
 */
#include "encounters/justice_rules.h"

#include <cmath>

#include "state/game_state.h"

namespace zv {

Charge charge_of(Charge_Case c) {
    switch (c) {
        case Charge_Case::running_with_cash:
        case Charge_Case::running_with_weed:
        case Charge_Case::running_empty: return {"Evading the Police", "1-2"};
        case Charge_Case::stash: return {"Possession of Cannabis with Intent to Sell.", "2-5"};
        case Charge_Case::lawyer: return {"", ""};
        case Charge_Case::fight: return {"Assault on a Police officer.", "5-8"};
        case Charge_Case::shooting: return {"Involuntary Carslaughter.", "5-8"};
    }
    return {"", ""};
}

std::string charge_lines(const Charge& c) {
    return "You are charged with:  " + std::string(c.charge) + "#Sentencing Guideline: " + std::string(c.guideline) +
           " years Imprisonment";
}

namespace {

// The runner's case, by what the car held when the dog caught up.
Charge_Case running_case(const Game_State& s) {
    // Cash outranks weed: with both in the car the case is running_with_cash.
    if (s.busted_cash) return Charge_Case::running_with_cash;
    return s.stash > 0 ? Charge_Case::running_with_weed : Charge_Case::running_empty;
}

}  // namespace

// The charges are tested in a fixed order and `last` keeps the latest match, so a fight and a
// shooting together report the shooting. Running takes over the stash and cash flags, which count
// separately only when the player did not run. With `busted_cash` alone, `last` is the lawyer and
// the street button shows instead of Continue.
Charge_Reading read_charges(const Game_State& s) {
    Charge_Reading r;
    auto charged = [&r](Charge_Case c) {
        r.any = true;
        r.last = c;
        r.show_continue = true;
    };
    if (s.busted_running) charged(running_case(s));
    if (!s.busted_running && s.busted_stash) charged(Charge_Case::stash);
    if (s.busted_fight) charged(Charge_Case::fight);
    if (s.busted_shooting) charged(Charge_Case::shooting);
    // Cash found in a search is thrown out by the lawyer. Alone it charges nothing and the door opens; beside a
    // charge the player hears the charge first, and the lawyer after it.
    r.lawyer = !s.busted_running && s.busted_cash;
    if (r.lawyer && !r.any) {
        r.any = true;
        r.last = Charge_Case::lawyer;
        r.show_street = true;
    }
    return r;
}

// Follows the same order as read_charges but leaves the lawyer out, so cash alone gives `any` as
// unset here.
Remark_Reading read_remark(const Game_State& s) {
    Remark_Reading r;
    auto found = [&r](Charge_Case c) {
        r.any = true;
        r.last = c;
    };
    if (s.busted_running) found(running_case(s));
    if (!s.busted_running && s.busted_stash) found(Charge_Case::stash);
    if (s.busted_fight) found(Charge_Case::fight);
    if (s.busted_shooting) found(Charge_Case::shooting);
    return r;
}

// The lawyer keeps 15 percent and the rest is rounded down: 999 becomes 849.15, then 849.
double cash_after_lawyer(double cash) { return std::floor(cash * 0.85); }

// Difficulty 2 has no test of its own; it shares the last range with any unexpected value, as in
// jury_prices.
Whole_Range judge_price_range(double difficulty) {
    if (difficulty == 1) return {2500, 5000};
    if (difficulty == 3) return {25000, 100000};
    if (difficulty == 4) return {50000, 150000};
    return {5000, 10000};
}

std::array<double, 5> jury_prices(double difficulty) {
    if (difficulty == 1) return {600, 900, 1200, 1500, 1800};
    if (difficulty == 3) return {2400, 3600, 4800, 6000, 7200};
    if (difficulty == 4) return {3600, 4800, 6000, 9000, 12000};
    return {1200, 1800, 2400, 3000, 3600};
}

// Cash at or below the fine drops to 0, so the result never goes negative.
double cash_after_guilty(double cash) { return cash > guilty_fine ? cash - guilty_fine : 0; }

// A flag left set would be read as a charge in the next case. Cash and stash are not touched here.
void End_Case(Game_State& s) {
    s.busted_stash = 0;
    s.busted_cash = 0;
    s.busted_fight = 0;
    s.busted_shooting = 0;
    s.busted_running = 0;
    s.bitten_by_police_dog = 0;
    s.notguilty = 0;
    s.jolt = 0;
}

}  // namespace zv
