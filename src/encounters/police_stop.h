#pragma once
// A police stop (rm_cops), the dog that ends a failed run (rm_police_dog), and the toss that rm_gangs shares.
// Each choice is a sequence of numbered steps; what the player is held for is left in the case flags for
// jail and court.
#include <string_view>

#include "engine/runtime/instance.h"
#include "engine/runtime/sequence.h"

namespace zv {

class Game;

// The vehicle the player was stopped in (the frame of its PlayerTransport key), pulled over in front of the
// patrol car. It shows with the scene and, like it, goes under a flash; the light bar's colour falls on it.
class Stop_Vehicle : public Instance {
  public:
    Stop_Vehicle(Game& g, int key);
    int key() const { return key_; }
    void on_draw(Canvas& c) override;

  private:
    Game& g_;
    int key_;
    Image picture_;
};

const Sequence& tl_Cooperate();
const Sequence& tl_Bribe_Cops();
const Sequence& tl_Fight_Cops();
const Sequence& tl_Gunfight_Cops();
const Sequence& tl_Run_from_Cops();
const Sequence& tl_Police_Dog();
// On rm_cops and rm_gangs: the story names whoever is chasing by the screen it is told on.
const Sequence& tl_Run_and_Toss();

// "Run & Toss", on press, on rm_cops and rm_gangs: sets run_and_toss and names its trigger, or refuses an
// empty stash.
std::string_view Choose_Run_and_Toss(Game& g);
// "Fight" at difficulty 4, on every screen that has it: the holy man's refusal. True when refused.
bool Holy_Man_Refuses(Game& g);

void add_police_screens(Game& g);  // rm_cops and rm_police_dog
void add_police_dog_screen(Game& g);

}  // namespace zv
