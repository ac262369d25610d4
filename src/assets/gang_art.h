#pragma once
// rm_gangs' scene: a back alley off a Los Angeles street at night, five gang-bangers blocking the way.
#include "engine/gfx/canvas.h"

namespace zv {

Image make_gang_alley(Canvas& c);

}  // namespace zv
