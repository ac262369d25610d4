#pragma once
// The numbers of a police stop: what a cop can be bought for, what a shoot-out and a run cost, and the dog.
// Draws are taken by the sequences; these only say what a draw means.
#include <cstdint>
#include <string_view>

namespace zv {

// The smallest bribe the cop takes is drawn from this range, both ends included (difficulty outside 1 to 4
// counts as 2).
struct Whole_Range {
    std::int64_t lo, hi;
};
Whole_Range bribe_floor_range(double difficulty);

// A search finds cash above this; a caught runner has it found above runner_cash_line.
inline constexpr double search_cash_line = 10000;
inline constexpr double runner_cash_line = 9999;

// The top of the shoot-out's severity and escape draws, 0 to D; at difficulty 4 nobody shoots.
std::int64_t gunfight_range_top(double difficulty);

enum class Gunfight_Outcome { dead, arrested, escaped };
struct Gunfight_Wound {
    double health_change;  // added to health before the outcome; see gunfight_health
    bool torso;            // s of 1 or 2: the hit that should have killed
};
// What the severity draw s (0 to D) does to the player.
Gunfight_Wound gunfight_wound(std::int64_t severity);
// Health after a torso hit: 50 less, but never below 1 from it.
double torso_hit_health(double health);
// The outcome from the severity draw and, for s of 3 or more, the backup's draw e.
Gunfight_Outcome gunfight_outcome(std::int64_t severity, std::int64_t backup);

// A runner hit by the chasers' volley (the draw 1 to 10 above this) and the wound's cost, by the draw 0 to 9.
inline constexpr std::int64_t runner_hit_above = 6;
double runner_wound_cost(std::int64_t severity);
// An unhurt runner draws 0 to 19 and gets away clean from this up.
inline constexpr std::int64_t runner_escape_from = 15;
// What the dog (or the spike strip and the dog) takes from a caught runner at once.
inline constexpr double caught_runner_cost = 20;

// One bite of the police dog, from the pick among (1, 2, 3, 3, 4): the flash shown and the health it costs.
enum class Flash { scene, red, yellow, blue, black };
struct Dog_Bite {
    Flash flash;
    double cost;
};
Dog_Bite dog_bite(int pick, bool last_round);
inline constexpr int dog_bite_picks[] = {1, 2, 3, 3, 4};

// "lb" for a toss below 2 pounds, "lbs" otherwise.
std::string_view pound_word(double pounds);

}  // namespace zv
