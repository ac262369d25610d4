#pragma once
// What is said at a police stop: the officer's lines, the questions, the story of each choice. Amounts in the
// stories are plain numbers, as the officers count them.
#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

// The exact prompts and refusals of the stop.
inline constexpr std::string_view search_question = "The cops ask, 'Do you mind if we search your vehicle?'";
inline constexpr std::string_view bribe_prompt = "With how much do you want to attempt to bribe the cop?";
inline constexpr std::string_view bribe_cancelled = "Bribe cancelled.";
inline constexpr std::string_view bribe_too_large =
    "You do not have enough cash with which to attempt such a large bribe.";
inline constexpr std::string_view holy_man_refusal =
    "Sorry, but Ascetic Holy Men such as the Samhu of India, do not believe in violence.";
inline constexpr std::string_view fists_question =
    "Are you sure you want to attack armed police officers with your fists?";
inline constexpr std::string_view guns_question =
    "Are you sure you want to shoot it out with armed police officers wearing body armor?";
inline constexpr std::string_view nothing_to_toss = "You don't have any stash to toss.";
inline constexpr std::string_view toss_not_enough_question =
    "Do you really think that is enough weed to throw these guys off your trail?";
inline constexpr std::string_view toss_too_many = "You do not have that many pounds to toss.";
inline constexpr std::string_view toss_cancelled = "Toss Cancelled.";
std::string toss_prompt(double stash);

std::string cops_greeting();

// Cooperating.
enum class Search_Answer { let_them, declined, searched_anyway };
std::string search_story(Search_Answer a);
std::string found_story(double stash, double cash, bool stash_found, bool cash_found);
std::string deal_question(double stash, double cash, bool stash_found, bool cash_found);

// Bribing.
std::string bribe_taken_story(double bribe);
std::string bribe_refused_story();

// Fighting.
std::string fist_fight_story(double stash);
std::string gunfight_opening();
std::string gunfight_return_fire();
std::string gunfight_wound_line(std::int64_t severity);
std::string gunfight_outcome_line(bool arrested);

// Running.
std::string run_opening();
std::string run_chase();
std::string run_wound_line(std::int64_t severity);
std::string run_escaped_story();
std::string run_caught_story(bool riding, bool cash_found, double cash);

// Tossing, on the run from the cops or from a gang.
std::string toss_story(double toss, bool from_gang);

}  // namespace zv
