#pragma once
// How the boxes and their keys are painted: dark violet plates with a neon rim, green answer buttons, and the
// neon ring of the focus.
#include "engine/gfx/canvas.h"

namespace zv {

inline constexpr Color neon_yellow = make_color(255, 230, 60);
inline constexpr Color neon_green = make_color(90, 255, 140);

// A button's plate: its shadow, its body, a lighter top half and its rim; lit under the pointer or the focus,
// sunk while pressed.
struct Plate_Look {
    Color top, top_lit, top_down;
    Color bottom, bottom_down;
    Color shadow, rim, ink;
};

// The boxes' OK, Cancel, Yes and No.
inline constexpr Plate_Look answer_look{make_color(40, 150, 100), make_color(70, 200, 130), make_color(20, 90, 60),
                                    make_color(14, 70, 46),   make_color(10, 50, 30),   make_color(5, 20, 12),
                                    neon_green,               c_white};
// The keys that type.
inline constexpr Plate_Look letter_look{make_color(92, 64, 160), make_color(130, 98, 210), make_color(62, 40, 118),
                                    make_color(60, 40, 116),  make_color(40, 26, 84),   make_color(8, 4, 22),
                                    make_color(170, 140, 240), c_white};
// Delete, shift and the switch.
inline constexpr Plate_Look special_look{make_color(58, 40, 108), make_color(84, 62, 150), make_color(40, 26, 80),
                                     make_color(28, 18, 60),  make_color(20, 12, 44),  make_color(8, 4, 22),
                                     make_color(130, 100, 200), neon_yellow};

// Paints the plate of r, its top lighter when `lit`; `ring` draws the neon ring of the focus around it.
// Returns how far it sank.
double paint_plate(Canvas& c, const Rect& r, const Plate_Look& look, bool lit, bool ring, bool down);
// The board the game's keys lie on: the boxes' violet, a neon edge along its top.
void paint_board(Canvas& c, const Rect& r);

}  // namespace zv
