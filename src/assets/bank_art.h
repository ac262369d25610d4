#pragma once
// The bank lobby after hours, its banker, and the ATM on a brick wall at night.
#include <span>

#include "engine/gfx/canvas.h"

namespace zv {

inline constexpr int banker_w = 180;
inline constexpr int banker_h = 230;

Image make_bank_lobby(Canvas& c, std::span<const Rect> plates);
Image make_banker_figure(Canvas& c);
// The whole ATM screen: the wall, the street light and the machine, whose display the screen writes on.
Image make_atm_wall(Canvas& c);

}  // namespace zv
