#pragma once
// What is said in jail and in court: the charges, the inmates' welcome, the judge, the jury and the verdict.
#include <string>
#include <string_view>

#include "encounters/justice_rules.h"

namespace zv {

inline constexpr std::string_view bail_short = "Sorry, you do not have enough cash to pay your bail.";
inline constexpr std::string_view court_bribe_short = "Sorry, but you do not have enough cash to attempt that bribe.";
inline constexpr std::string_view judge_prompt = "With how much money do you want to attempt to bribe the Judge?";
inline constexpr std::string_view jury_prompt = "With how much money do you want to attempt to bribe the Jury?";
std::string bail_question(double bail);

std::string jail_opening();
// The charge text of a case, ending with its two closing lines (the lawyer's case has none).
std::string charge_story(Charge_Case c, double stash);
std::string inmate_remark(Charge_Case c);
// The lawyer's news after a charge that stands: the cash is back, less his fee, but the charge is not gone.
std::string lawyer_beside_charge_story();

std::string court_opening();
std::string judge_takes_story(double bribe);
std::string judge_contempt_story();
std::string jury_takes_story(double bribe);
std::string jury_refuses_story();

enum class Verdict { guilty, affluenza, jury_rigged };
std::string verdict_story(Verdict v);

}  // namespace zv
