/*
 * Splits one control into equal rows and maps a press to a row by its height within the group.
 * Pressing and drawing share row_height(), so the row hit is the row seen, and row_checked() hides
 * whether the choice lives in itemindex or in itemschecked.
 */
#include "ui/ui_checkgroup.h"

#include <algorithm>
#include <cmath>

#include "ui/ui_checkbox.h"
#include "ui/ui_text.h"

namespace zv {

ui_checkgroup::ui_checkgroup(Engine& engine) : ui_defaults(engine) { add_kind("ui_checkgroup"); }

double ui_checkgroup::row_height() const {
    if (items.empty()) return height();
    // Rounding down leaves spare pixels at the bottom: 100 pixels over 3 items gives rows of 33
    // and 1 pixel over.
    return std::floor(height() / static_cast<double>(items.size()));
}

bool ui_checkgroup::row_checked(int row) const {
    if (uiMultiSelect == 0) return row == itemindex;
    // The list may be shorter than items; rows beyond its end count as unchecked.
    return row >= 0 && row < static_cast<int>(itemschecked.size()) && itemschecked[static_cast<std::size_t>(row)] == 1;
}

void ui_checkgroup::on_press() {
    ui_defaults::on_press();
    if (!passes_guard() || items.empty()) return;
    const double rh = row_height();
    const int last = static_cast<int>(items.size()) - 1;
    const double py = runtime().input().y - y;
    int row = rh > 0 ? static_cast<int>(std::floor(py / rh)) : 0;
    // The clamp gives the spare pixels to the last row: with rows of 33, a press at 99 yields 3
    // and becomes 2. A row height of 0 picks row 0.
    row = std::clamp(row, 0, last);
    itemindex = row;
    if (uiMultiSelect == 1) {
        // A screen that set the items but not their entries gets them unchecked.
        if (itemschecked.size() < items.size()) itemschecked.resize(items.size(), 0);
        // The reference is taken after the resize, which may move the entries.
        int& e = itemschecked[static_cast<std::size_t>(row)];
        e = e == 1 ? 0 : 1;
    }
    modified = 1;
    notify_owner();
    raise_click();
}

void ui_checkgroup::draw_control(Canvas& c) {
    const double w = width(), h = height();
    Text_Style st;
    st.font = uiFont;
    st.xscale = uiXscale;
    st.yscale = uiYscale;
    st.valign = valign_middle;
    if (!uiTextLabel.empty()) {
        const double band = c.measure(uiTextLabel, uiFont).h * uiYscale + 5;
        c.round_rect(x, y - band, x + w, y, uiRadiusX, uiRadiusY, uiBorderBackColor);
        st.color = uiBorderColor;
        st.halign = align_center;
        c.text(x + w / 2, y - band / 2, uiTextLabel, st);
    }
    if (uiDrawBackColor == 1) {
        c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, uiBackColor);
        c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, uiBorderBackColor, true);
    }
    const double rh = row_height(), room = w - 40;
    st.color = uiTextColor;
    st.halign = std::clamp(uiAlign, 0, 2);
    const double anchor = check_caption_anchor(st.halign, x, room);
    const bool round = uiMultiSelect == 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double top = y + static_cast<double>(i) * rh, mid = top + rh / 2;
        c.text(anchor, mid, shorten_text(c, items[i], uiFont, uiXscale, room), st);
        // Separators go between rows, so the last row gets none.
        if (i + 1 < items.size()) c.line(x, top + rh, x + w, top + rh, uiBorderBackColor);
        draw_check_mark(c, *this, round, row_checked(static_cast<int>(i)), x + w - 40, mid);
    }
}

}  // namespace zv
