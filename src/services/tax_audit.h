#pragma once
// The tax audit: now and then a location screen that opens finds the bank balance too large, seizes a share
// of it, logs the seizure as a withdrawal and sends the player to the audit office (rm_irs), whose agent reads
// the fine out; "Continue" goes back to the screen that was left. Cash in hand is never touched.
#include <string>
#include <string_view>

namespace zv {

class Game;

inline constexpr std::string_view rm_irs = "rm_irs";

// Balances below this are never audited.
inline constexpr double levy_floor = 10000;

// The share of the balance seized: 0.10, 0.19, 0.28 or 0.34 by difficulty (anything else counts as 2).
double levy_rate(double difficulty);
// The balance times the rate, in double precision, rounded up to a whole dollar: 10,000 at difficulty 3
// is 2,801, since 10,000 x 0.28 lies a hair above 2,800.
double levy_fine(double banked, double difficulty);
// Whether a draw r of 0 to 99 audits a balance: r above 89 and at least the floor.
bool levy_due(int r, double banked);

// What the agent says: his introduction as the office opens, and the fine.
std::string tax_agent_introduction();
std::string tax_agent_speech(double fined, std::string_view player_name);

}  // namespace zv
