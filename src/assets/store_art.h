#pragma once
// Granny Vossel's Military Surplus Store by night: the shop's interior and its owner, painted once.
#include <span>

#include "engine/gfx/canvas.h"

namespace zv {

inline constexpr int granny_w = 170;
inline constexpr int granny_h = 240;

// Dark rounded plates, a little larger than `plates`, that keep the controls readable over a busy picture.
void paint_counter_plates(Canvas& k, std::span<const Rect> plates, Color border);
// The whole 960 x 640 screen behind the store's controls, with a dark plate painted under each of `plates`.
Image make_store_interior(Canvas& c, std::span<const Rect> plates);
// The owner behind her counter, her orange cat curled up on it.
Image make_granny_figure(Canvas& c);

}  // namespace zv
