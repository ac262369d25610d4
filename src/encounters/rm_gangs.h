#pragma once
// rm_gangs: a gang on the road wants five dollars. Fight (with fists or a gun), Run, or Run & Toss part of the
// stash; every outcome ends on the location screen, where a health below 1 costs a life.
#include "engine/runtime/sequence.h"

namespace zv {

class Game;

const Sequence& tl_Fight_Gangs();
const Sequence& tl_Gunfight_Gangs();
const Sequence& tl_Run_from_Gangs();

void add_gangs_screen(Game& g);

}  // namespace zv
