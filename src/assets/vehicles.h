#pragma once
// The vehicles as pictures: one frame per PlayerTransport key, 0 (a thumb out for a shared ride) to 11.
#include "engine/gfx/canvas.h"

namespace zv {

inline constexpr int vehicle_frame_w = 160;
inline constexpr int vehicle_frame_h = 90;
inline constexpr int vehicle_frames = 12;

// Paints the strip; it is meant to be made once and kept by whoever shows it.
Image make_vehicle_strip(Canvas& c);
// One vehicle alone, as a picture of one frame (a key out of range shows the thumb).
Image make_vehicle(Canvas& c, int key);

}  // namespace zv
