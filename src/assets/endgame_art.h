#pragma once
// The pictures of the end of a life and of a game, painted once: a cemetery in the hills above LA at night,
// a chalk outline on the street under police tape, and the skyline waiting for fireworks.
#include "engine/gfx/canvas.h"

namespace zv {

// rm_death: moonlit hills, rows of headstones, one fresh grave with flowers in front.
Image make_graveyard_night(Canvas& c);
// rm_game_over: wet asphalt under a street lamp, a chalk outline, tape across the top.
Image make_chalk_outline_night(Canvas& c);
// rm_winner: the skyline and palms along the bottom, a wide dark sky over them.
Image make_winner_skyline(Canvas& c);

}  // namespace zv
