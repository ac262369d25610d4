/*
 * Turns difficulty and numbers already drawn into the ranges, wounds and outcomes of a police
 * stop, holding no state and drawing nothing itself.
 */
#include "encounters/police_rules.h"

namespace zv {

// Difficulty 2 and unlisted values take the last range. Each level up doubles both ends, from
// 100-250 to 800-2000.
Whole_Range bribe_floor_range(double difficulty) {
    if (difficulty == 1) return {100, 250};
    if (difficulty == 3) return {400, 1000};
    if (difficulty == 4) return {800, 2000};
    return {200, 500};
}

std::int64_t gunfight_range_top(double difficulty) {
    if (difficulty == 1) return 120;
    if (difficulty == 3) return 2;
    // A holy man never gets this far; the middle row is the safe answer for any other value.
    return 9;
}

Gunfight_Wound gunfight_wound(std::int64_t severity) {
    switch (severity) {
        case 0: return {0, false};
        case 1:
        case 2: return {0, true};
        case 3: return {-20, false};
        case 4: return {-15, false};
        case 5: return {-10, false};
        case 6: return {-6, false};
        default: return {-3, false};
    }
}

// 80 becomes 30; 51 and 50 both become 1.
double torso_hit_health(double health) { return health > 50 ? health - 50 : 1; }

Gunfight_Outcome gunfight_outcome(std::int64_t severity, std::int64_t backup) {
    if (severity == 0) return Gunfight_Outcome::dead;
    if (severity <= 2) return Gunfight_Outcome::arrested;
    // With draws 0 to 9, the values 5 to 9 mean arrest; with 0 to 120, still only 0 to 4 escape.
    return backup > 4 ? Gunfight_Outcome::arrested : Gunfight_Outcome::escaped;
}

double runner_wound_cost(std::int64_t severity) {
    if (severity == 0) return 1;
    if (severity == 1) return 3;
    if (severity == 2) return 5;
    return 10;
}

Dog_Bite dog_bite(int pick, bool last_round) {
    switch (pick) {
        case 1: return {Flash::red, 3};
        case 2: return {Flash::yellow, 2};
        case 3: return {Flash::blue, 1};
        // Pick 4 costs nothing; the last round changes only its flash.
        default: return {last_round ? Flash::black : Flash::scene, 0};
    }
}

std::string_view pound_word(double pounds) { return pounds < 2 ? "lb" : "lbs"; }

}  // namespace zv
