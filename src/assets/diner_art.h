#pragma once
// The Hole in the Wall at night, and the loan shark in his back booth.
#include <span>

#include "engine/gfx/canvas.h"

namespace zv {

inline constexpr int butcher_w = 260;
inline constexpr int butcher_h = 236;

Image make_diner_interior(Canvas& c, std::span<const Rect> plates);
// The shark in his booth: red vinyl, a cigar, a slice of pie on the table.
Image make_butcher_figure(Canvas& c);

}  // namespace zv
