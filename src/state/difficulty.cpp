/*
 * Looks up a difficulty's name and daily charge in one table, after turning any unknown number
 * into 2.
 */
#include "state/difficulty.h"

#include <array>

namespace zv {

namespace {

struct Difficulty_Row {
    const char* level;
    double vigorish;
};

constexpr std::array<Difficulty_Row, 4> rows = {{
    {"Lightweight", 0.05},
    {"Midnight Toker", 0.075},
    {"Chronic", 0.08},
    {"Ascetic Holy Man", 0.09},
}};

// Stays within 0 to 3: 4 gives row 3, while 0, 7 or 2.5 becomes 2 first and gives row 1.
std::size_t row_of(double difficulty) { return static_cast<std::size_t>(known_difficulty(difficulty)) - 1; }

}  // namespace

double known_difficulty(double difficulty) {
    return difficulty == 1 || difficulty == 2 || difficulty == 3 || difficulty == 4 ? difficulty : 2;
}

std::string level_of(double difficulty) { return rows[row_of(difficulty)].level; }

double vigorish_of(double difficulty) { return rows[row_of(difficulty)].vigorish; }

}  // namespace zv
