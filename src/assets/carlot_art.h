#pragma once
// The New Deal used-car lot by night and its salesman, painted once. The vehicles themselves are the
// location screens' strip (assets/vehicles.h).
#include <span>

#include "engine/gfx/canvas.h"

namespace zv {

inline constexpr int salesman_w = 140;
inline constexpr int salesman_h = 220;

// The whole 960 x 640 screen behind the lot's controls, with a dark plate painted under each of `plates`.
Image make_carlot_ground(Canvas& c, std::span<const Rect> plates);
// The salesman in his checked jacket, grinning.
Image make_salesman_figure(Canvas& c);

}  // namespace zv
