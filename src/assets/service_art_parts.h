#pragma once
// Small pieces the money services' pictures share.
#include "engine/gfx/canvas.h"

namespace zv {

// A night sky seen through a window or over a wall: a dark gradient with a sprinkle of stars.
void paint_night_window(Canvas& k, double x1, double y1, double x2, double y2, int stars);
// A glowing neon word on a dark plate.
void paint_neon_sign(Canvas& k, double cx, double cy, double w, double h, const char* word, int font, Color glow);
// The neon rule under the title band, as every counter has it.
void paint_title_rule(Canvas& k);

}  // namespace zv
