#pragma once
// Quitting: the corner Quit, the title's small quit and the window's close all ask here.
//   - With no game in progress (the title and the screens before it, help opened from the title, the
//     game-over and winner screens) the program ends.
//   - Where the game can be saved (the Save button is on show): "Do you want to save your game?" Yes saves
//     and ends, No ends, Cancel (and Escape) goes back to the game as it was.
//   - Elsewhere (a choice under way, jail, court, the tiger): only whether to quit, saying that the last
//     save stands; No (and Escape) stays.
#include <string_view>

namespace zv {

class Game;

inline constexpr std::string_view save_question = "Do you want to save your game?";
inline constexpr std::string_view quit_unsaved_question =
    "You can't save in the middle of this. Do you want to quit anyway?#Your last save stands.";
inline constexpr std::string_view quit_never_saved_question =
    "You can't save in the middle of this. Do you want to quit anyway?#This game was never saved and will be lost.";

bool Game_In_Progress(Game& g);
// The Save button is on show: a save now is one the game allows.
bool Save_Offered(Game& g);

// Also But_Tiny_Quit's action, and the window's close.
void But_Quit_Released(Game& g);
void Window_Closed(Game& g);

// Whether ending now would lose play: a game in progress that cannot be saved here, or whose saved fields
// (files included, by their digests) have changed since the last save or load.
bool Unsaved_Play(Game& g);
// After a save or a load: what the game holds at the end of this frame is what the save holds.
void Note_Play_Saved(Game& g);

}  // namespace zv
