#pragma once
// How every program starts the game, the desktop's, the browser's and every one without a window, in order:
//   1. the Game on its folders; the caller sees to a store that could not be opened (a box, an error);
//   2. what the caller settles before any screen exists (the kind of build, files put in place);
//   3. start_game: every screen, the music read in the background when the program plays it, and the first
//      screen entered. Frames come after, from the caller.
#include "state/game.h"

namespace zv {

enum class Music { when_needed, read_ahead };

void start_game(Game& g, Music music = Music::when_needed);

}  // namespace zv
