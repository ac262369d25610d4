#pragma once
// The loan shark's collectors and his diner: the odds of running and every memo text, with the facts and
// amounts they carry. Words for money are picked by the caller and passed in.
#include <string>
#include <string_view>

namespace zv {

// The daily vig that "Pay Now" without the money adds at once.
inline constexpr double pay_now_short_factor = 1.0215;
// Flush: more than this in hand, and the shark helps himself to $200 after a fight.
inline constexpr double shark_flush_above = 9999;
inline constexpr double shark_fight_fee = 200;

// Running: a draw r of 0 to 10.
enum class Shark_Run { tasered, tripped, escaped };
Shark_Run shark_run(int r);  // below 4 tasered, below 7 tripped, else escaped

namespace shark_text {
// The memo's opening: "Where's my money?" and the scene.
std::string greeting();
std::string pay_now_short(std::string_view money_word);
std::string pay_now_paid();
std::string pay_later();
// One of the two openings of a fight, by a coin: 0 the sucker punch, 1 the block and the gut.
std::string fight_opening(int coin);
std::string fight_punished();
std::string fight_robbed(bool flush, std::string_view weapon, double cash, double debt);
std::string run_away();
std::string run_outcome(Shark_Run r);
// The wake-up after a taser or a beating; the weapon's name when he takes one, else empty.
std::string wake_up(std::string_view money_word, std::string_view weapon, std::string_view parting_word);
// tl_Pay_Debt in the diner.
std::string owe_nothing();
std::string debt_not_brought(double debt);
std::string debt_paid(double debt);
}  // namespace shark_text

}  // namespace zv
