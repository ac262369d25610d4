/*
 * Paints the plates of buttons and keys and the board under the keys, from back to front, and
 * reports how far a pressed plate sank so that its caller can shift the label.
 */
#include "engine/dialogs/box_look.h"

namespace zv {

double paint_plate(Canvas& c, const Rect& b, const Plate_Look& look, bool lit, bool ring, bool down) {
    const Color top = down ? look.top_down : lit ? look.top_lit : look.top;
    const Color bottom = down ? look.bottom_down : look.bottom;
    const double dy = down ? 2 : 0;
    // The shadow stays put while the plate moves: 4 of it show below a raised plate, 2 below a
    // pressed one.
    c.round_rect(b.x, b.y + 4, b.x + b.w, b.y + b.h + 4, 12, 12, look.shadow);
    c.round_rect(b.x, b.y + dy, b.x + b.w, b.y + b.h + dy, 12, 12, bottom);
    c.round_rect(b.x + 2, b.y + 2 + dy, b.x + b.w - 2, b.y + b.h / 2 + dy, 10, 10, top);
    c.round_rect(b.x, b.y + dy, b.x + b.w, b.y + b.h + dy, 12, 12, look.rim, true);
    if (ring) {
        // Two outlines one pixel apart make the ring look thicker.
        c.round_rect(b.x - 3, b.y - 3 + dy, b.x + b.w + 3, b.y + b.h + 3 + dy, 14, 14, neon_yellow, true);
        c.round_rect(b.x - 4, b.y - 4 + dy, b.x + b.w + 4, b.y + b.h + 4 + dy, 15, 15, neon_yellow, true);
    }
    return dy;
}

void paint_board(Canvas& c, const Rect& r) {
    const Color top = make_color(46, 26, 86), bottom = make_color(16, 12, 44);
    c.rect4(r.x, r.y, r.x + r.w, r.y + r.h, top, top, bottom, bottom);
    c.rect(r.x, r.y, r.x + r.w, r.y + 2, neon_yellow);
    c.rect(r.x, r.y + 2, r.x + r.w, r.y + 3, make_color(120, 70, 200));
}

}  // namespace zv
