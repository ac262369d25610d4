#pragma once
// rm_sharks' scene: the sidewalk outside the Hole in the Wall diner, where the loan shark and his two
// collectors wait beside their car.
#include "engine/gfx/canvas.h"

namespace zv {

Image make_shark_sidewalk(Canvas& c);

}  // namespace zv
