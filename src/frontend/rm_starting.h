#pragma once

namespace zv {
class Game;

// The screen shown while the screen the game asked for is still being built.
void add_starting_screen(Game& g);
}  // namespace zv
