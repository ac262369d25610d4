/*
 * Lays cells side by side along one running left edge, draws the ones near the view into an
 * off-screen image, and copies the visible strip to the screen. Each draw also rebuilds the state
 * that input relies on: the cell edges in itemspos, can_scroll_ and the scroll limit bottom_. A
 * press is turned into a content position through the same offset_ and left margin that the
 * drawing used, so a pick matches what was last drawn. Offsets run from 0 down to negative values
 * as the strip moves left.
 */
#include "ui/ui_listbox_horz.h"

#include <algorithm>
#include <cmath>

#include "ui/ui_text.h"

namespace zv {

ui_listbox_horz::ui_listbox_horz(Engine& engine) : List_Base(engine) {
    add_kind("ui_listbox_horz");
    items = {""};
    uiDrawSquare = 1;
    uiAlign = 1;
    uiAlignV = 2;
}

void ui_listbox_horz::on_destroy() {
    image_ = Surface{};
    List_Base::on_destroy();
}

// uiMoveToTop is a one-shot request: it is cleared once the strip has jumped back to its first
// cell.
void ui_listbox_horz::motion_start() {
    if (uiMoveToTop == 1) {
        offset_ = 0;
        uiMoveToTop = 0;
    }
}

void ui_listbox_horz::on_user(int n, Instance* caller) {
    // The base handler goes first, because the flick's state is read right after it.
    List_Base::on_user(n, caller);
    // A flick that was just started is bent to come to rest on a cell boundary.
    if (n != 0 || uiSnapLeft != 1 || !flicking()) return;
    double cw = cell_width(), end = offset_ + flick_strength();
    // Truncation goes toward zero, so the rest has the sign of the end. With cells of 100, offset
    // -130 and strength -150, the end is -280, the target -200 and the rest -80; that is over half
    // a cell, so the target becomes -300 and the flick -170.
    double target = std::trunc(end / cw) * cw, rest = end - target;
    if (std::fabs(rest) > cw / 2) target += rest < 0 ? -cw : cw;
    set_flick(target - offset_);
}

void ui_listbox_horz::draw_control(Canvas& c) {
    measure_line_height(c);
    const double cw = cell_width();
    const double w = std::floor(width()), h = std::floor(height());
    const int iw = power_of_two_at_least(w + 2 * cw), ih = power_of_two_at_least(h);
    const double was_alpha = c.alpha();
    // Cells are laid out with a cell's margin left and right of the view; the right one is never shown.
    const bool into_image =
        begin_offscreen(c, image_, iw, ih, static_cast<int>(std::ceil(cw + w)), static_cast<int>(h));

    const Cell_Draw* routine = toolkit().routines.cell_draw(uiCustomDrawScript);
    const double view = -(offset_ + uiLeftMargin);
    const double row_alpha = c.alpha();
    static const Image no_image;
    // The choice is made afresh on every draw: the first cell whose left edge is not before the
    // view, or -1 if there is none.
    if (uiAutoSelect == 1) itemindex = -1;
    itemspos.resize(items.size());
    double left = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int index = static_cast<int>(i);
        if (uiAutoSelect == 1 && itemindex == -1 && left >= view) itemindex = index;
        const int selected = index == itemindex ? 1 : 0;
        const Image& im = i < sprites.size() && sprites[i].valid() ? sprites[i] : no_image;
        // A cell this far left cannot be seen, but a routine may give it its own width, so it is
        // called at opacity 0 to keep later cells in place.
        if (left < view - cw) {
            if (routine) {
                c.set_alpha(0);
                left += taken_size((*routine)(*this, index, 0, 0, h, cw, items[i], selected, im));
                c.set_alpha(row_alpha);
            } else {
                left += cw;
            }
        } else if (left <= view + w + 1) {
            // Shifted by one cell so that a partly hidden cell keeps a non-negative position. With
            // cells of 100 and the view at 250, the cell at 200 is drawn at 50 and the copy starts
            // at 100, showing its right half.
            double ix = left - view + cw;
            if (routine) {
                left += taken_size((*routine)(*this, index, ix, 0, h, cw, items[i], selected, im));
            } else {
                draw_cell(c, index, ix, h);
                left += cw;
            }
        } else {
            // Past the right edge the routine is not called; the standard width stands in until
            // the cell scrolls near.
            left += cw;
        }
        // Holds the cell's right edge, which is also the next one's left.
        itemspos[i] = left;
    }
    can_scroll_ = left >= w;
    // Ten cells of 100 in a view of 300 give -700, or -800 when there is a left margin, whatever
    // its size.
    bottom_ = uiLeftMargin != 0 ? -(left - w + cw) : -(left - w);

    if (into_image) end_offscreen(c, image_, was_alpha, cw, 0, w, h);
    if (uiDrawBackColor == 1) c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, uiBorderBackColor, true);
    if (!uiTextLabel.empty()) draw_caption(c, y - c.measure("Xypg", uiFont).h + 2);
    draw_arrows(c);
}

void ui_listbox_horz::draw_cell(Canvas& c, int i, double left, double h) {
    const double cw = cell_width();
    bool selected = i == itemindex;
    bool lit = selected && uiDrawHilite == 1;
    if (lit)
        c.rect4(left, 0, left + cw, h, uiHiliteBackColor, uiHiliteBackColor2, uiHiliteBackColor,
                uiHiliteBackColor2);
    const auto idx = static_cast<std::size_t>(i);
    if (idx < sprites.size() && sprites[idx].valid()) {
        const Image& im = sprites[idx];
        if (uiSpriteScale == 0) {
            // Each axis is stretched separately to fill the cell. Adding the scaled origin puts
            // the picture's top left corner, not its origin, at the cell's corner.
            double sx = cw / im.width(), sy = h / im.height();
            c.image(im, uiSpriteIndex, left + im.origin_x() * sx, im.origin_y() * sy, sx, sy);
        } else {
            double s = uiSpriteScale, pw = im.width() * s, ph = im.height() * s;
            double px = uiSpriteAlign <= 0 ? left + 5 : uiSpriteAlign == 1 ? left + (cw - pw) / 2 : left + cw - pw;
            double py = uiSpriteAlignV <= 0 ? 5 : uiSpriteAlignV == 1 ? (h - ph) / 2 : h - ph;
            c.image(im, uiSpriteIndex, px + im.origin_x() * s, py + im.origin_y() * s, s, s);
        }
    }
    Text_Style st = row_style();
    if (lit) st.color = uiHiliteColor;
    double tx = left + 2 + (st.halign == 0 ? 5 : st.halign == 1 ? cw / 2 : cw - 5);
    double text_h = c.measure("Xypg", uiFont).h * uiYscale;
    double ty = uiAlignV <= 0 ? 5 : uiAlignV == 1 ? (h - text_h) / 2 : h - text_h;
    c.text(tx, ty, shorten_text(c, items[idx], uiFont, uiXscale, cw), st);
    if (!selected && uiDrawLines == 1) c.line(left + cw, 0, left + cw, h, uiBorderBackColor);
}

void ui_listbox_horz::draw_arrows(Canvas& c) {
    if (!can_scroll_ || uiScrollArrows != 1 || uiEnabled == 0) return;
    step_arrow_pulse();
    double w = width(), h = height();
    if (offset_ < 0) c.image(sprite, 3, x + 30, y + h - 20, 1, 1, 180, uiScrollColor, arrow_alpha_);
    if (offset_ > bottom_) c.image(sprite, 3, x + w - 30, y + h - 52, 1, 1, 0, uiScrollColor, arrow_alpha_);
}

void ui_listbox_horz::pick(double press_x, double) {
    if (items.empty()) return;
    int cell = row_at(press_x - x - offset_ - uiLeftMargin);
    // A negative result keeps the current choice, and with nothing chosen the clamp selects cell
    // 0; the pick is reported either way.
    if (cell < 0) cell = itemindex;
    itemindex = std::clamp(cell, 0, static_cast<int>(items.size()) - 1);
    report_pick();
}

void ui_listbox_horz::report_pick() {
    start_timer_from_input(0, uiDelayEvent);
    raise_click();
}

}  // namespace zv
