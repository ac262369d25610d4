#pragma once

namespace zv {
class Game;

// What the corner controls do when released: save the game where it stands, or ask to quit.
void But_Save_Released(Game& g);
void But_Quit_Released(Game& g);

}  // namespace zv
