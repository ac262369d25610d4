#pragma once
// The pictures of the two location screens, painted once: Los Angeles and the north coast at night, with
// the panels of the screen painted in, and the button plates.
#include "engine/gfx/canvas.h"

namespace zv {

inline constexpr int screen_w = 960;
inline constexpr int screen_h = 640;

// A panel painted into the night views behind a list or a group of controls.
struct Panel {
    double x1, y1, x2, y2;
};

Image make_la_night(Canvas& c, const Panel* panels, int panel_count);
Image make_north_coast_night(Canvas& c, const Panel* panels, int panel_count);

// Location buttons: a neon-blue plate; service buttons: a purple one; three frames each.
inline constexpr int location_button_w = 160;
inline constexpr int location_button_h = 40;
Image make_location_button_strip(Canvas& c);
Image make_service_button_strip(Canvas& c, int w, int h);

}  // namespace zv
