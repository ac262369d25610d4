#pragma once
// The end of a game: the final score and the high-score table, game over, and whether the time is up.
#include <string>
#include <string_view>

#include "engine/runtime/clock.h"
#include "state/game_state.h"

namespace zv {

class Game;

// cash + 1.2 banked + 1.3 real_value + half of trans_value + total_price - twice the debt - odometer.
double final_score(const Game_State& s);

// Once day length + 1 has begun: day * 8 + hours_driven >= (length + 1) * 8.
bool time_is_up(const Game_State& s);

// A name as a high-score entry stores it: "|" ends a field there, so it becomes "/".
std::string hiscore_safe_name(std::string_view name);
// "name|difficulty|month/day/year|score|", the date without leading zeros, the score in the default form.
std::string hiscore_entry(std::string_view name, double difficulty, const Date& date, double score);

// A table holds this many entries before a score must beat one of them to get in.
inline constexpr std::size_t hiscore_open_entries = 12;

// Works out the final score into `score` and offers it to Hiscore.dat: taken while the table has fewer
// than twelve entries, and after that when it beats at least one stored score (then new_high_score is set).
// False when the file could not be written (the player was told).
bool Save_Hiscore(Game& g);

// The game is lost: the working copies of the ten game files go, then the game-over screen.
void Game_Over(Game& g);

}  // namespace zv
