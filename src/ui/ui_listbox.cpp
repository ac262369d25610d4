/*
 * Draws rows of equal height straight onto the screen and, in the same pass, sets the line height
 * and scroll limits that the base's gestures and motion read. Because every row is th_ tall,
 * picks, spans and hit tests multiply or divide by th_ and need no stored edges. Header and footer
 * bands are painted after the rows, hiding those that slide beneath them.
 */
#include "ui/ui_listbox.h"

#include <algorithm>
#include <cmath>

#include "ui/ui_text.h"

namespace zv {

ui_listbox::ui_listbox(Engine& engine) : List_Base(engine) {
    add_kind("ui_listbox");
    items = {"Items Not Set"};
}

void ui_listbox::draw_control(Canvas& c) {
    measure_line_height(c);
    const double th = th_, w = width(), h = height();
    const double rows = static_cast<double>(items.size());
    bool header = uiDrawHeader == 1;
    bottom_ = -(rows * th - h);
    if (header) {
        // The header takes one row's height, so the list scrolls once rows and header together
        // exceed it. Twenty rows of 20 in 200 give -200, then -240: at that offset the last row
        // ends at 180, just above the footer.
        can_scroll_ = bottom_ < th;
        if (can_scroll_) bottom_ -= 2 * th;
    } else {
        can_scroll_ = bottom_ < 0;
        if (can_scroll_) bottom_ -= th;
    }
    if (uiDrawSquare == 1) uiRadiusX = uiRadiusY = 0;
    if (uiDrawBackColor == 1) {
        c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, uiBackColor);
        c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, uiBorderBackColor, true);
    }

    const double first_top = y + offset_ + (header ? th : 0);
    const double limit = can_scroll_ ? h - th : h;
    // Rows above the list's top are skipped without a look.
    std::size_t i = first_top >= y ? 0 : static_cast<std::size_t>(std::ceil((y - first_top) / th - 1e-9));
    const List_Line_Draw* routine = toolkit().routines.line_draw(uiCustomDrawScript);
    for (; i < items.size(); ++i) {
        double top = first_top + static_cast<double>(i) * th;
        // A row may start just above the footer and run under it; the band painted later hides the
        // overlap.
        if (top - y > limit) break;
        // A row that starts above the list is left out whole, not cut. With first_top 50 above y
        // and rows of 20, the loop starts at ceil(2.5) = 3, and this test settles rounding cases.
        if (top < y) continue;
        if (routine)
            (*routine)(*this, static_cast<int>(i), x, top, th);
        else
            draw_row(c, static_cast<int>(i), top, w);
    }

    if (header) c.round_rect(x, y, x + w, y + th, uiRadiusX, uiRadiusY, uiBorderBackColor);
    draw_caption(c, y + 2);
    if (can_scroll_) c.round_rect(x, y + h - th, x + w, y + h, uiRadiusX, uiRadiusY, uiBorderBackColor);
    draw_scroll_arrows(c);
}

void ui_listbox::draw_row(Canvas& c, int i, double top, double w) {
    bool selected = i == itemindex;
    bool lit = selected && uiDrawHilite == 1;
    if (lit)
        c.rect4(x, top, x + w - 1, top + th_, uiHiliteBackColor, uiHiliteBackColor2, uiHiliteBackColor,
                uiHiliteBackColor2);
    Text_Style st = row_style();
    if (lit) st.color = uiHiliteColor;
    double tx = st.halign == 0 ? x + 5 : st.halign == 1 ? x + std::floor(w / 2) : x + w - 5;
    c.text(tx, top + 2, shorten_text(c, items[static_cast<std::size_t>(i)], uiFont, uiXscale, w), st);
    if (uiShowArrows == 1) c.image(sprite, 3, x + w - 40, top);
    if (!selected && uiDrawLines == 1) c.line(x, top + th_, x + w, top + th_, uiBorderBackColor);
}

void ui_listbox::pick(double, double press_y) {
    // th_ is 0 until it is first measured, and the division below needs it positive.
    if (items.empty() || !(th_ > 0)) return;
    // Counts the header as a row: 70 below y, unscrolled, with rows of 20 is 3 - 1 = 2, or 3
    // without a header. The clamp then gives a press on the header row 0 and one past the end the
    // last row.
    double row = std::floor((press_y - y - offset_) / th_) - 1;
    if (uiDrawHeader != 1) row += 1;
    int last = static_cast<int>(items.size()) - 1;
    itemindex = static_cast<int>(std::clamp(row, 0.0, static_cast<double>(last)));
    report_pick();
}

void ui_listbox::report_pick() {
    notify_owner();
    if (ui_defaults* combo = uiComboID.get()) runtime().notify(*combo, uiEventNum, this);
    raise_click();
}

std::optional<std::pair<double, double>> ui_listbox::row_span(int n) const {
    if (n < 0 || n >= static_cast<int>(items.size()) || !(th_ > 0)) return std::nullopt;
    return std::make_pair(n * th_, (n + 1) * th_);
}

std::optional<int> ui_listbox::row_under(double py) const {
    // Unlike pick, a point outside the rows gives nothing rather than the nearest row.
    if (!(th_ > 0) || py < content_start()) return std::nullopt;
    const double row = std::floor((py - content_start() - offset_) / th_);
    if (row < 0 || row >= static_cast<double>(items.size())) return std::nullopt;
    return static_cast<int>(row);
}

double ui_listbox::view_extent() const {
    return height() - (uiDrawHeader == 1 ? th_ : 0) - (can_scroll_ ? th_ : 0);
}

}  // namespace zv
