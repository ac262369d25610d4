#pragma once
// Fly By Night Realty's office at night, with its listings on the wall, and the realtor.
#include <span>

#include "engine/gfx/canvas.h"

namespace zv {

inline constexpr int realtor_w = 170;
inline constexpr int realtor_h = 230;

Image make_realty_office(Canvas& c, std::span<const Rect> plates);
Image make_realtor_figure(Canvas& c);

}  // namespace zv
