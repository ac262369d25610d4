/*
 * Draws the car lot's list one row at a time: the toolkit calls the registered routine for a row,
 * and Carlot_listbox asks carlot_price_end whether and where the price goes. The height it returns
 * is the room the row takes.
 */
#include "services/carlot_listbox.h"

#include "market/money.h"
#include "services/counter_screen.h"
#include "state/game.h"
#include "ui/ui_images.h"
#include "ui/ui_listbox_ext_diner.h"
#include "ui/ui_toolkit.h"

namespace zv {

// Judges the stored text, not what Money makes of it: "12500" has 5 characters and ends at 360,
// while 0 or 13 characters give nullopt.
std::optional<double> carlot_price_end(std::size_t chars) {
    if (chars < 1 || chars > 12) return std::nullopt;
    return 360;
}

double Carlot_listbox(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double line_height,
                      double width, const std::string& item, int selected) {
    (void)item;
    const std::string& name = list.cell(index, 0);
    // Comes before the empty-name return, so a chosen row that draws nothing still sets itemIndex.
    if (selected == 1) g.state.itemIndex = index;
    if (name.empty()) return 0;
    Canvas& c = list.canvas();
    Text_Style st = list.row_style();
    st.color = ui_palette::neon_green;
    if (selected == 1) {
        // The bar is drawn before the texts, which it would otherwise cover.
        c.rect4(x, y, x + width, y + line_height, ui_palette::purple, ui_palette::deep_purple, ui_palette::purple,
                ui_palette::deep_purple);
        st.color = ui_palette::neon_yellow;
    }
    c.text(x + 5, y + 2, name, st);
    const std::string& price = list.cell(index, 2);
    if (const auto end = carlot_price_end(price.size())) {
        st.halign = align_right;
        c.text(x + *end, y + 2, Money(std::string_view(price)), st);
    }
    return line_height;
}

void register_carlot_listbox(Game& g) {
    // The lambda holds g by reference, so the Game must outlive the registration.
    ui_toolkit(g.engine)->routines.add_ext_line_draw(
        std::string(carlot_routine), [&g](ui_listbox_ext_Diner& list, int index, double x, double y, double lh, double w,
                               const std::string& item, int selected) {
            return Carlot_listbox(g, list, index, x, y, lh, w, item, selected);
        });
}

}  // namespace zv
