#pragma once
// What the law makes of a case: the charges read from the case flags, bail, the prices of a judge and a
// jury, and what a guilty verdict leaves of the cash.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "encounters/police_rules.h"

namespace zv {

struct Game_State;

// The charges, in the order they are read: a later one read replaces the memo of an earlier one.
enum class Charge_Case { running_with_cash, running_with_weed, running_empty, stash, lawyer, fight, shooting };

struct Charge {
    std::string_view charge;     // "" for the lawyer's case, which charges nothing
    std::string_view guideline;  // "1-2"
};
Charge charge_of(Charge_Case c);

// The two closing lines of every charge text.
std::string charge_lines(const Charge& c);

// What reading the charges comes to: the case whose text the memo shows, whether "Continue" and "Street" are
// offered, and whether the lawyer wins the cash back. A charge shows "Continue" and never "Street" (the case
// stays open); the lawyer's case alone shows "Street". `last` is empty when no flag is set.
struct Charge_Reading {
    bool any = false;
    Charge_Case last = Charge_Case::running_empty;
    bool show_continue = false;
    bool show_street = false;
    bool lawyer = false;  // also beside a charge, told after it (last is then the charge)
};
Charge_Reading read_charges(const Game_State& s);

// The remark about life inside for the case, after the charges; none in the lawyer's case alone.
struct Remark_Reading {
    bool any = false;
    Charge_Case last = Charge_Case::running_empty;
};
Remark_Reading read_remark(const Game_State& s);

// The lawyer keeps 15% of the seized cash.
double cash_after_lawyer(double cash);

// Bail is one of these, drawn the first time it is asked in a game and kept.
inline constexpr std::array<double, 9> bail_amounts = {1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};

Whole_Range judge_price_range(double difficulty);
std::array<double, 5> jury_prices(double difficulty);
inline constexpr double contempt_fine = 500;

// The verdict's fines and fees take $20,000, or everything below that.
inline constexpr double guilty_fine = 20000;
double cash_after_guilty(double cash);

// Every flag of a case, cleared when the case ends; the rigging, contempt and bail stay for the game.
void End_Case(Game_State& s);

}  // namespace zv
