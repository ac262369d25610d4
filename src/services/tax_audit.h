#pragma once
// The tax audit: now and then a trip's arrival on a location screen finds the bank balance too large, seizes a
// share of it, logs the seizure as a withdrawal and sends the player to the audit office (rm_irs), whose agent
// reads the fine out; "Continue" goes back to the screen that was left. Cash in hand is never touched.
#include <string>
#include <string_view>

#include "engine/runtime/instance.h"
#include "engine/runtime/sequence.h"
#include "state/screen_names.h"

namespace zv {

class Game;


// Balances below this are never audited.
inline constexpr double levy_floor = 10000;

// The share of the balance seized: 0.10, 0.19, 0.28 or 0.34 by difficulty (anything else counts as 2).
double levy_rate(double difficulty);
// The balance times the rate, in double precision, rounded up to a whole dollar: 10,000 at difficulty 3
// is 2,801, since 10,000 x 0.28 lies a hair above 2,800.
double levy_fine(double banked, double difficulty);
// Whether a draw r of 0 to 99 audits a balance: r above 89 and at least the floor.
bool levy_due(int r, double banked);

// The levy check, as a location screen opens: notes the screen in prv_room; the first check after an audit
// (taxed) only clears the mark; otherwise a trip's arrival (trip_arrival, set by the trip) draws r, and any
// other opening draws nothing. A levy is logged as a withdrawal, taken from BANK and announced on rm_irs.
void Tax_Levy(Game& g);

// The object the location screens carry; it runs the check once, when it is created.
class Tax_Levy_Check : public Instance {
  public:
    explicit Tax_Levy_Check(Game& g);
    void on_create() override;
    void on_draw(Canvas&) override {}

  private:
    Game& g_;
};

// The audit: the whip three times, the agent's speech, a pause for "Continue", and back to prv_room.
const Sequence& tl_Tax_Man();
void add_tax_audit_screen(Game& g);

// What the agent says: his introduction as the office opens, and the fine.
std::string tax_agent_introduction();
std::string tax_agent_speech(double fined, std::string_view player_name);

}  // namespace zv
