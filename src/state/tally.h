#pragma once
// The player's standing: Tally.ini (section TALLY, one game's account) and Start.ini (section START, the
// settings that outlive every game).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

class Game;

inline constexpr std::string_view tally_section = "TALLY";
inline constexpr std::string_view start_section = "START";

// What a read takes for a missing text throughout the game; no place has this name.
inline constexpr std::string_view missing_text = "Giggity";

inline constexpr double new_game_cash = 20000;
// The loan shark's stake at a new game, by difficulty (anything but 1 to 4 counts as 2).
double new_game_debt(double difficulty);

// A new game's account in Game_State, written out as a fresh Tally.ini. False if the guard stopped it.
bool Init_Tally(Game& g);
// One key of Tally.ini through the guard: the value read (`def` when missing), or nullopt when the guard
// stopped it; a write is false when stopped.
std::optional<double> Read_Tally_Number(Game& g, std::string_view key, double def = 0);
bool Write_Tally_Number(Game& g, std::string_view key, double value);

// A player's name is at most this many characters; a longer one from an older Start.ini is cut, with "…"
// as its last character.
inline constexpr std::size_t player_name_chars = 24;
std::string fit_player_name(const std::string& name);

// Start.ini's key for the music: 1 on, 0 off; a file without it means on.
inline constexpr std::string_view music_key = "Music";

// Loads the settings from Start.ini, or creates the file at the first start. The music starts as the
// player last left it.
bool Init_Start(Game& g);
// The music setting into Start.ini, as the default of every new game and start; a save keeps its own.
bool Save_Music_Choice(Game& g);
// The settings into Start.ini, as part of every save; also notes the current screen in cur_room.
bool Save_Start(Game& g);

}  // namespace zv
