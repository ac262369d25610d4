#pragma once
// rm_sharks: the loan shark's collectors, waiting in Downtown LA once the debt is due. Pay Now, Pay Later,
// Fight or Run; only the whole debt settles anything.
#include "engine/runtime/sequence.h"

namespace zv {

class Game;

const Sequence& tl_Pay_Now();
const Sequence& tl_Pay_Later();
const Sequence& tl_Fight_Sharks();
const Sequence& tl_Run_from_Sharks();
// Played by the Taser object that a tasered run creates, alongside the run.
const Sequence& tl_Taser();

// Blacks the screen out for the taser, or brings it back (the game buttons stay hidden).
void Toggle_Shark_Screen(Game& g, bool on);

void add_sharks_screen(Game& g);

}  // namespace zv
