#pragma once
// The title screen's picture, painted once when the screen opens: the skyline of Los Angeles at night under
// a purple sky, with the panels behind the screen's two columns painted in.
#include "engine/gfx/canvas.h"

namespace zv {

struct Title_Panel {
    double x1, y1, x2, y2;
};

// The band under the title bar where the title screen writes its quotation: the sky leaves it without stars,
// so none sits on a letter.
inline constexpr Title_Panel title_quote_band{20, 46, 940, 70};

Image make_title_art(Canvas& c, const Title_Panel* panels, int panel_count);

// The plates of the title screen's two big buttons (normal, pressed, selected), and the plate a button
// shows while it cannot be used.
Image make_title_button_strip(Canvas& c, int w, int h);
Image make_disabled_plate(Canvas& c, int w, int h);

}  // namespace zv
