#pragma once
#include "engine/gfx/canvas.h"

namespace zv {

// A rounded rectangle shaded from `centre` in the middle to `edge` at its rim, in bands that follow the
// corners: the toolkit's plate. Outline only: just the rim, in `edge`.
void shaded_round_rect(Canvas& c, double x1, double y1, double x2, double y2, double rx, double ry, Color centre,
                       Color edge, bool outline = false);

// An image frame at an opacity of its own, whatever the drawing opacity is.
void image_at_alpha(Canvas& c, const Image& img, int frame, double x, double y, double xscale, double yscale,
                    double angle, Color tint, double alpha);

}  // namespace zv
