#pragma once
// The screens at the end of a life and of a game: rm_death, rm_game_over and rm_winner with its fireworks,
// and the buttons that start again.
#include <array>
#include <string>
#include <string_view>

#include "engine/runtime/sequence.h"
#include "state/game_state.h"
#include "ui/screen_button.h"

namespace zv {

class Game;

// "You died! ..." for the lives left after the death.
std::string death_message(double lives);
// health = 100, and on in Downtown LA wherever the player died (Tally.ini and the market follow).
void Reset_After_Death(Game& g);
// Step 0 tells of the death, step 1 resets.
const Sequence& tl_Reset_After_Death();

// Twelve short thoughts on dying, each ending with the name of whoever is said to have had it.
const std::array<std::string_view, 12>& death_quotations();
// "Your Score: $1,234", with " made the high score list!" after it when the score got in by beating another.
std::string score_label_text(const Game_State& s);

// The winner's fireworks: three looping show sounds, and a burst now and then for 400 frames.
class Fireworks : public Instance {
  public:
    static constexpr int show_frames = 400;
    static constexpr int first_fades = 390, all_stop = 420;
    explicit Fireworks(Game& g);
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw(Canvas&) override {}
    int counter() const { return counter_; }

  private:
    Game& g_;
    int counter_ = 0;
};

// Stops the three fireworks sounds; every way off the winner's screen does so first.
void Stop_Fireworks_Sounds(Game& g);

// "New Game" and "Try Again?": the fireworks fall silent and a new game starts.
class But_Restart : public Screen_Button {
  public:
    But_Restart(Game& g, const Image& strip, std::string_view kind = "But_Restart", std::string caption = "New Game");

  protected:
    void released() override;

  private:
    Game& g_;
};

class But_Try_Again : public But_Restart {
  public:
    But_Try_Again(Game& g, const Image& strip);
};

void add_end_screens(Game& g);

}  // namespace zv
