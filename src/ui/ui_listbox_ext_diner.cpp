/*
 * Draws rows whose heights may differ, since a draw routine answers with the height it used. Each
 * draw adds the heights up from the first row, stores every far edge in itemspos and takes the
 * scroll limits from the total; picks, hovering and shown_choice then read those edges. Rows
 * normally go to an off-screen image, and copying only the view out of it cuts them cleanly at top
 * and bottom.
 */
#include "ui/ui_listbox_ext_diner.h"

#include <algorithm>
#include <cmath>

#include "ui/ui_text.h"

namespace zv {

ui_listbox_ext_Diner::ui_listbox_ext_Diner(Engine& engine) : List_Base(engine) {
    add_kind("ui_listbox_ext_Diner");
    items = {""};
    uiDrawSquare = 1;
    uiScrollColor = c_yellow;
}

void ui_listbox_ext_Diner::on_destroy() {
    image_ = Surface{};
    List_Base::on_destroy();
}

void ui_listbox_ext_Diner::motion_start() {
    if (uiMoveToTop == 1) {
        offset_ = 0;
        // A single request: left set, it would hold the list at its start.
        uiMoveToTop = 0;
    }
}

void ui_listbox_ext_Diner::on_step() {
    List_Base::on_step();
    if (uiHoverSelect != 1 || items.empty()) return;
    const Input& in = runtime().input();
    // Hovering selects only with the button up, and without telling the owner; during a press the
    // gesture decides.
    if (in.down || !under(in.x, in.y)) return;
    int row = row_at(in.y - y - offset_);
    if (row >= 0) itemindex = std::min(row, static_cast<int>(items.size()) - 1);
}

void ui_listbox_ext_Diner::draw_control(Canvas& c) {
    measure_line_height(c);
    const double th = th_;
    const double w = std::floor(width()), h = std::floor(height());
    const int iw = power_of_two_at_least(w), ih = power_of_two_at_least(h + 2 * margin);
    const double was_alpha = c.alpha();
    // Rows are laid out with a margin above and below the view; the one below is never shown.
    const bool into_image = begin_offscreen(c, image_, iw, ih, static_cast<int>(w), static_cast<int>(h) + margin);

    const Ext_Line_Draw* routine = toolkit().routines.ext_line_draw(uiCustomDrawScript);
    const double view = -offset_;
    // This is 1 when drawing into the image, or the list's own alpha when rows go to the screen.
    // Hidden rows set it to 0 and must put it back.
    const double row_alpha = c.alpha();
    itemspos.resize(items.size());
    double top = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int index = static_cast<int>(i);
        const int selected = index == itemindex ? 1 : 0;
        if (top < view - margin) {
            if (routine) {
                // Only its height is wanted.
                c.set_alpha(0);
                // A row above the view still has to be asked for its height, or every row after it
                // would be misplaced.
                top += taken_size((*routine)(*this, index, 0, 0, th, w - 2, items[i], selected));
                c.set_alpha(row_alpha);
            } else {
                top += th;
            }
        } else if (top <= view + h + 1) {
            // With the list scrolled by 100, a row at 90 lands 10 above the margin line, and the
            // copy, which starts at the margin, cuts those 10 pixels off.
            double iy = top - view + margin;
            if (routine) {
                top += taken_size((*routine)(*this, index, 0, iy, th, w - 2, items[i], selected));
            } else {
                draw_row(c, index, iy, w);
                top += th;
            }
        } else {
            // Rows below the view are not asked and count as one line height each, so with a
            // routine the total and bottom_ can shift as they scroll into view.
            top += th;
        }
        itemspos[i] = top;
    }
    can_scroll_ = top >= h;
    bottom_ = -(top - h);

    // Comes before the header, border, caption and arrows, which use screen coordinates.
    if (into_image) end_offscreen(c, image_, was_alpha, 0, margin, w, h);

    // The header lies above the list's own top edge, so it takes no room from the rows.
    if (uiDrawHeader == 1) c.rect(x, y - th, x + w, y, uiBorderBackColor);
    if (uiDrawBackColor == 1) c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, uiBorderBackColor, true);
    draw_caption(c, y - th + 2);
    draw_scroll_arrows(c);
}

// Coordinates are the image's, so x starts at 0 and not at the list's x.
void ui_listbox_ext_Diner::draw_row(Canvas& c, int i, double top, double w) {
    bool selected = i == itemindex;
    bool lit = selected && uiDrawHilite == 1;
    if (lit)
        c.rect4(0, top, w - 1, top + th_, uiHiliteBackColor, uiHiliteBackColor2, uiHiliteBackColor,
                uiHiliteBackColor2);
    Text_Style st = row_style();
    if (lit) st.color = uiHiliteColor;
    double tx = st.halign == 0 ? 5 : st.halign == 1 ? std::floor(w / 2) : w - 5;
    c.text(tx, top + 2, shorten_text(c, items[static_cast<std::size_t>(i)], uiFont, uiXscale, w), st);
    if (uiShowArrows == 1) c.image(sprite, 3, w - 40, top);
    if (!selected && uiDrawLines == 1) c.line(0, top + th_, w, top + th_, uiBorderBackColor);
}

int ui_listbox_ext_Diner::shown_choice() const {
    const int n = itemindex;
    if (n < 0 || n >= static_cast<int>(items.size()) || n >= static_cast<int>(itemspos.size())) return -1;
    const double top = n == 0 ? 0 : itemspos[static_cast<std::size_t>(n - 1)];
    // A routine can answer 0 to leave a row out; such a row is no choice, even if itemindex points
    // at it.
    if (itemspos[static_cast<std::size_t>(n)] <= top) return -1;
    if (n < static_cast<int>(table.size()) && cell(n, 0).empty()) return -1;
    return n;
}

int chosen_row(Runtime& rt, std::string_view routine) {
    for (Instance* i : rt.instances_of("ui_listbox_ext_Diner")) {
        auto* l = static_cast<ui_listbox_ext_Diner*>(i);
        // Lists are told apart by their draw routine's name; the first active one with a visible
        // choice answers.
        if (l->uiCustomDrawScript != routine || !l->active()) continue;
        if (const int n = l->shown_choice(); n >= 0) return n;
    }
    return -1;
}

void ui_listbox_ext_Diner::pick(double, double press_y) {
    if (items.empty()) return;
    int row = row_at(press_y - y - offset_);
    // Below the last row the earlier choice stands, and the clamp turns a choice of -1 into row 0.
    if (row < 0) row = itemindex;
    itemindex = std::clamp(row, 0, static_cast<int>(items.size()) - 1);
    report_pick();
}

void ui_listbox_ext_Diner::report_pick() {
    // The owner is told when timer 0 runs out, through List_Base::on_timer, while the click is
    // raised at once.
    start_timer_from_input(0, uiDelayEvent);
    raise_click();
}

}  // namespace zv
