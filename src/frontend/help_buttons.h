#pragma once
// The ways into the help screen and out of the end of a game, and the fuel pump picture.
#include <string_view>

#include "ui/screen_button.h"
#include "state/screen_names.h"

namespace zv {

class Game;


// Opens the help screen from the current one, which its Back returns to. Opening it again from the help
// screen itself keeps the screen it was first opened from.
void Open_Help(Game& g);

// "How to Play the Game": white caption in the small caption font; opens the help screen.
class But_How_To_Play : public Screen_Button {
  public:
    But_How_To_Play(Game& g, const Image& strip);

  protected:
    void released() override;

  private:
    Game& g_;
};

// "High Scores", lettered like the buttons beside it: silences the winner's fireworks and goes to the title screen, where the table is.
class But_Hiscores : public Screen_Button {
  public:
    But_Hiscores(Game& g, const Image& strip);

  protected:
    void released() override;

  private:
    Game& g_;
};

inline constexpr int how_to_play_w = 180, how_to_play_h = 36;
// The plates of both buttons.
Image make_small_button_strip(Canvas& c);

// A fuel pump: the first frame of its picture, always.
class Bar_Fuel : public Instance {
  public:
    explicit Bar_Fuel(const Image& strip);
    void on_step() override { frame = 0; }
};

inline constexpr int fuel_pump_size = 22;
Image make_fuel_pump(Canvas& c);

}  // namespace zv
