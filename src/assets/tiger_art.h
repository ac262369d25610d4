#pragma once
// rm_tiger's pictures: the back room of the surplus store with Thornbuckle in it.
#include "engine/gfx/canvas.h"

namespace zv {

enum class Tiger_Picture { waiting = 0, purring = 1, leaping = 2, jaws = 3 };
inline constexpr int tiger_picture_count = 4;

// One full-screen picture of the four.
Image make_tiger_picture(Canvas& c, Tiger_Picture which);

}  // namespace zv
