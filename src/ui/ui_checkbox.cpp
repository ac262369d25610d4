/*
 * Flips a checked flag on an accepted press and draws a caption with a mark at its right. The two
 * free helpers, for the caption's anchor and for the mark, are shared with the check group.
 */
#include "ui/ui_checkbox.h"

#include <algorithm>

#include "ui/ui_text.h"

namespace zv {

ui_checkbox::ui_checkbox(Engine& engine) : ui_defaults(engine) {
    add_kind("ui_checkbox");
    uiDrawBackColor = 0;
}

void ui_checkbox::on_press() {
    ui_defaults::on_press();
    if (!passes_guard()) return;
    checked = checked == 0 ? 1 : 0;
    modified = 1;
    // The flag and modified are set first, so the owner's handler reads the new value.
    notify_owner(0);
    raise_click();
}

double check_caption_anchor(int align, double left, double room) {
    if (align == align_center) return left + room / 2;
    if (align == align_right) return left + room;
    return left + 5;
}

void draw_check_mark(Canvas& c, const ui_defaults& control, bool round, bool on, double left, double mid_y) {
    const Image& marks = control.toolkit().images.checks;
    // Frames 0 and 1 are the box off and on, 2 and 3 the round mark: round and on gives 2 + 1 = 3.
    const int frame = (round ? 2 : 0) + (on ? 1 : 0);
    if (marks.valid()) {
        c.image(marks, frame, left, mid_y - marks.height() / 2.0, 1, 1, 0, control.uiImageBlend);
        return;
    }
    // No renderer to make pictures with: a plain box, filled when on.
    c.rect(left + 4, mid_y - 12, left + 28, mid_y + 12, control.uiTextColor, !on);
}

void ui_checkbox::draw_control(Canvas& c) {
    const double w = width(), h = height();
    if (uiDrawBackColor == 1) c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, uiBackColor);
    // The last 40 pixels are kept for the mark: a 128-wide control leaves 88 for the caption, and
    // the mark starts at 98.
    const double room = w - 40;
    Text_Style st;
    st.font = uiFont;
    st.color = uiTextColor;
    st.xscale = uiXscale;
    st.yscale = uiYscale;
    st.halign = std::clamp(uiAlign, 0, 2);
    st.valign = valign_middle;
    c.text(check_caption_anchor(st.halign, x, room) + 5, y + h / 2,
           shorten_text(c, uiTextValue, uiFont, uiXscale, room), st);
    draw_check_mark(c, *this, false, checked != 0, x + w - 30, y + h / 2);
}

}  // namespace zv
