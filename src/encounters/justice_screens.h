#pragma once
// Jail (rm_jail) and court (rm_court): the charges are read, bail is paid or a trial is held, and the case
// ends on the street or with the verdict's losses.
#include <string_view>

#include "engine/runtime/sequence.h"

namespace zv {

class Game;

const Sequence& tl_Charges();
const Sequence& tl_Verdict();

// "Street" in jail and in court: clears notguilty, ends the case and goes back to the streets.
std::string_view Choose_Street_After_Case(Game& g);

void add_jail_screen(Game& g);
void add_court_screen(Game& g);

}  // namespace zv
