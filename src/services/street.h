#pragma once
// "Street": out of a service or the court, back to the screen of the place the player is at. On the way out
// the diner's meal takes effect and the clinic's visit is closed.
#include "ui/screen_button.h"

namespace zv {

class Game;

// What the fruit cup does for the body: 3 points leaving the diner, 2 by way of the clinic's door.
inline constexpr double fruit_cup_points = 3;
inline constexpr double fruit_cup_points_med = 2;

// Settles the screen being left (the diner's orders, the clinic's bill and heartbeat), clears notguilty and
// goes to the place's screen. `fruit_points` is what the diner's item 0 gives.
void Street(Game& g, double fruit_points = fruit_cup_points);

class But_Street : public Screen_Button {
  public:
    But_Street(Game& g, const Image& strip);

  protected:
    void released() override;
    Game& g_;
};

// The clinic's "Street"; it answers to But_Street as well.
class But_Street_Med : public But_Street {
  public:
    But_Street_Med(Game& g, const Image& strip);

  protected:
    void released() override;
};

}  // namespace zv
