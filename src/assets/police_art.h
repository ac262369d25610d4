#pragma once
// The pictures of the law: a roadside stop at night, the police dog, a jail cell and a courtroom, each a
// full-screen scene for its encounter screen, with what matters above the memo box.
#include "engine/gfx/canvas.h"

namespace zv {

// The stop with the red or the blue side of the patrol car's light bar lit: two pictures, so that the
// lights blink by swapping scene layers and a flash washes over them like the rest of the scene.
Image make_roadside_stop(Canvas& c, bool red_side);
// Where the player's vehicle stands in the stop, which the scene leaves empty: a vehicle picture at twice its
// size in this box, turned to face left, towards the officer's light and away from the patrol car.
inline constexpr Rect stop_vehicle_box{60, 132, 320, 180};
Image make_police_dog_scene(Canvas& c);
Image make_jail_cell(Canvas& c);
Image make_courtroom(Canvas& c);

}  // namespace zv
