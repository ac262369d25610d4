// rm_wheels: the New Deal used-car lot.
#include "engine/runtime/number_text.h"
#include "services/carlot_listbox.h"
#include "services/counter_screen.h"
#include "services/possessions.h"
#include "services/store_buttons.h"
#include "services/store_screens.h"
#include "services/store_trade.h"
#include "state/game.h"
#include "ui/ui_images.h"
#include "ui/ui_label.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {

namespace {

Counter_Rows current_vehicle_rows(const std::vector<Stock_Item>& items) {
    Counter_Rows rows;
    for (const Stock_Item& it : items) {
        if (it.owned > 0 && it.name != "Boots")
            rows.push_back({it.name + " - " + num_text(it.pockets) + "P", "", num_text(it.price)});
        else
            rows.push_back({"", "", ""});
    }
    return rows;
}

Counter_Rows vehicles_for_sale_rows(const std::vector<Stock_Item>& items) {
    Counter_Rows rows;
    for (const Stock_Item& it : items) {
        if (it.name == "Thumb")
            rows.push_back({"", "", ""});
        else
            rows.push_back({it.name + " - " + num_text(it.pockets) + "pkts", "", num_text(it.price)});
    }
    return rows;
}

ui_label& picture_caption(Game& g, double x, double y, const std::string& text) {
    auto& l = g.rt().create<ui_label>(x, y, g.engine);
    l.set_size(160, 22);
    l.uiTextValue = text;
    l.uiFont = 15;
    l.uiAlign = 1;
    l.uiTextColor = ui_palette::neon_yellow;
    l.uiDrawBackColor = 0;
    l.canfocus = 0;
    return l;
}

}  // namespace

void build_wheels(Game& g, Counter_Art& art) {
    Runtime& rt = g.rt();
    Background_Layer back;
    back.image = art.carlot_ground;
    rt.backgrounds().push_back(back);
    rt.create<Counter_Screen>(0, 0);
    if (!Open_Counter(g)) return;
    const auto items = Read_Stock_Group(g, Gear_Group::transports);
    if (!items) return;
    register_carlot_listbox(g);

    using namespace counter_layout;
    make_memo(g, memo, "Dwayne, Sales Associate of the Month", salesman_pitch());
    auto& own = make_counter_list(g, own_list, "Your Current Vehicle", current_vehicle_rows(*items), "Carlot_listbox",
                                  false);
    own.uiScrollArrows = 0;
    make_counter_list(g, sale_list, "Pre-owned Vehicles For Sale", vehicles_for_sale_rows(*items), "Carlot_listbox",
                      true);
    make_counter_title(g, std::string(carlot_title));

    auto& greeting = rt.create<ui_label>(580, 306, g.engine);
    greeting.set_size(376, 24);
    greeting.uiFont = 15;
    greeting.uiAlign = 1;
    greeting.uiTextColor = ui_palette::neon_green;
    greeting.uiDrawBackColor = 0;
    greeting.canfocus = 0;
    rt.create<Salesman>(472, 104, g, art.salesman, &greeting);

    picture_caption(g, 620, 128, "Your Ride");
    picture_caption(g, 790, 128, "Take a Look");
    rt.create<Wheels>(620, 156, g, art.vehicles);
    rt.create<Wheels_ForSale>(790, 156, g, art.vehicles);

    rt.create<But_Store_Buy>(button_x(0), button_y, g, art.plate);
    rt.create<But_Store_Return>(button_x(1), button_y, g, art.plate, "Trade In");
    rt.create<But_Street>(button_x(4), button_y, g, art.plate);
    make_quote_label(g, quote);
}

}  // namespace zv
