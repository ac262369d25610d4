#pragma once
// The top of the house: the one place that knows every screen of the game.
#include "state/game.h"

namespace zv {

// Adds every screen of the game to the runtime and picks the first one.
void add_game_screens(Game& g);

// For the shipped game only: a request for a screen that does not exist is told on standard error and ends
// on the place's screen (or the title with no game under way) rather than stopping the player's game. Tests,
// tools and scripts leave it out, so such a request fails them.
void go_somewhere_safe_from_unknown_screens(Game& g);

}  // namespace zv
