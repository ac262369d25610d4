#pragma once
// The pictures of the law: a roadside stop at night, the police dog, a jail cell and a courtroom. Each is a
// full-screen scene for layer 0 of its encounter screen; the patrol car's light bar is a strip of its own
// so that it can blink over the stop and be washed away by a flash like the rest of the scene.
#include "engine/gfx/canvas.h"

namespace zv {

Image make_roadside_stop(Canvas& c);
// Two frames, drawn over the stop at (0, 0): the red side of the light bar lit, then the blue side.
Image make_patrol_lights(Canvas& c);
Image make_police_dog_scene(Canvas& c);
Image make_jail_cell(Canvas& c);
Image make_courtroom(Canvas& c);

}  // namespace zv
