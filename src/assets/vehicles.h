#pragma once
// The vehicles as pictures: one frame per PlayerTransport key, 0 (a thumb out for a shared ride) to 11.
#include "engine/gfx/canvas.h"

namespace zv {

inline constexpr int vehicle_frame_w = 160;
inline constexpr int vehicle_frame_h = 90;
inline constexpr int vehicle_frames = 12;

// Paints the strip; it is meant to be made once and kept by whoever shows it.
Image make_vehicle_strip(Canvas& c);
// The frame that shows a PlayerTransport key held as a number: anything but a whole key shows the thumb.
int vehicle_frame_of(double transport_id);
// One vehicle alone, as a picture of one frame (a key out of range shows the thumb).
Image make_vehicle(Canvas& c, int key);
// The same vehicle without its plate and road, on a clear ground, for a scene that has its own road: facing
// right like the strip's, or turned to face left with its lettering still reading. Its wheels stand on row
// `bare_vehicle_ground`.
Image make_bare_vehicle(Canvas& c, int key, bool facing_left = false);
inline constexpr double bare_vehicle_ground = 84;

}  // namespace zv
