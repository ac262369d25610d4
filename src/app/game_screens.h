#pragma once
// The top of the house: the one place that knows every screen of the game.
#include "state/game.h"

namespace zv {

// Adds every screen of the game to the runtime and picks the first one.
void add_game_screens(Game& g);

}  // namespace zv
