#include "services/carlot_listbox.h"

#include <array>

#include "market/money.h"
#include "state/game.h"
#include "ui/ui_images.h"
#include "ui/ui_listbox_ext_diner.h"
#include "ui/ui_toolkit.h"

namespace zv {

std::optional<double> carlot_price_left(std::size_t chars) {
    // Narrower prices start further right, so that their right ends line up.
    static constexpr std::array<double, 12> offset = {247, 240, 233, 226, 219, 214, 205, 197, 190, 184, 175, 167};
    if (chars < 1 || chars > offset.size()) return std::nullopt;
    return 80 + offset[chars - 1];
}

double Carlot_listbox(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double line_height,
                      double width, const std::string& item, int selected) {
    (void)item;
    const std::string& name = list.cell(index, 0);
    if (selected == 1) g.state.itemIndex = index;
    if (name.empty()) return 0;
    Canvas& c = list.canvas();
    Text_Style st = list.row_style();
    st.color = ui_palette::neon_green;
    if (selected == 1) {
        c.rect4(x, y, x + width, y + line_height, ui_palette::purple, ui_palette::deep_purple, ui_palette::purple,
                ui_palette::deep_purple);
        st.color = ui_palette::neon_yellow;
    }
    c.text(x + 5, y + 2, name, st);
    const std::string& price = list.cell(index, 2);
    if (const auto left = carlot_price_left(price.size())) c.text(x + *left, y + 2, Money(std::string_view(price)), st);
    return line_height;
}

void register_carlot_listbox(Game& g) {
    ui_toolkit(g.engine)->routines.add_ext_line_draw(
        "Carlot_listbox", [&g](ui_listbox_ext_Diner& list, int index, double x, double y, double lh, double w,
                               const std::string& item, int selected) {
            return Carlot_listbox(g, list, index, x, y, lh, w, item, selected);
        });
}

}  // namespace zv
