#pragma once
// Health and lives on the location screens: the check that watches them every frame, the health bar and
// the three skulls.
#include <string>
#include <string_view>

#include "engine/runtime/instance.h"
#include "state/game_state.h"

namespace zv {

class Game;

// cash + banked + real_value + half of trans_value - odometer - twice the debt; not rounded.
double running_score(const Game_State& s);

// What the player thinks on the first location screen of a game.
std::string opening_thought(double debt);
// The scolding for the n-th tap on the health bar (from 1); the tenth and later all get the poem.
std::string_view picking_line(int tap);

// The check object: the opening thought once per game, as soon as the screen has been drawn and before it
// takes any input; every frame the running score, then a death (a life taken, the death screen), the game
// lost, or the time up (the final score to the table, the winner's screen or game over).
class Chk_Health_Lives : public Instance {
  public:
    explicit Chk_Health_Lives(Game& g);
    void on_step() override;
    void on_draw(Canvas&) override {}
    // Drawn after everything else on the screen, so the thought's box opens over the whole first picture.
    void on_draw_end(Canvas&) override;

  private:
    Game& g_;
};

inline constexpr int health_bar_w = 240;
inline constexpr int health_bar_h = 26;
// The bar showing a health of h (0 to 100).
Image make_health_bar(Canvas& c, int h);

// Shows health as a bar with its caption; tapping it hurts (except in the clinic). Its picture shows the
// last whole health from 0 to 100 it saw (none yet: 0) and is painted again only when that changes.
class Bar_Health : public Instance {
  public:
    explicit Bar_Health(Game& g);
    // The caption drawn over the bar: "Health - 40%".
    std::string caption() const;
    void on_draw(Canvas& c) override;
    void on_release() override;

  private:
    void show(Canvas& c);
    Game& g_;
    int shown_ = 0;
};

inline constexpr int skull_size = 30;
inline constexpr int skull_frames = 4;
// Picture 0 a life to come, 1 and 3 a life in play (3 is the flare of the struggle), 2 a life lost.
Image make_skull_strip(Canvas& c);

// The frame a skull shows, from its number, the lives and health, and the frame it showed.
int skull_frame(int number, double lives, double health, int shown, int frames);

// One of three skulls: "Speak No Evil" (3), "Hear No Evil" (2), "See No Evil" (1).
class Skull : public Instance {
  public:
    Skull(Game& g, const Image& strip, int number, Instance_Ref label);
    static std::string_view name_of(int number);
    int number() const { return number_; }
    void on_step() override;
    void on_enter() override;
    void on_leave() override;

  private:
    void say(std::string_view text);
    Game& g_;
    int number_;
    Instance_Ref label_;
};

}  // namespace zv
