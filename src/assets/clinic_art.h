#pragma once
// The 24 Hour Emergency Clinic at night, its nurse, and the clinic's button on the location screens.
#include <span>

#include "engine/gfx/canvas.h"

namespace zv {

inline constexpr int nurse_w = 170;
inline constexpr int nurse_h = 230;
// The IV stand with its bag, beside the nurse on the side of the memo; the greeting keeps clear of it.
inline constexpr Rect clinic_iv_stand{476, 108, 30, 232};

Image make_clinic_interior(Canvas& c, std::span<const Rect> plates);
Image make_nurse_figure(Canvas& c);
// A plate with a red cross and the word "Clinic" painted on, three frames like every screen button.
Image make_clinic_button_strip(Canvas& c, int w, int h);

}  // namespace zv
