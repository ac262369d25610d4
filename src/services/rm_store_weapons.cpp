// rm_store_weapons: the back room behind the tiger.
#include "engine/runtime/number_text.h"
#include "market/location_screens.h"
#include "services/counter_screen.h"
#include "services/possessions.h"
#include "services/store_buttons.h"
#include "services/store_screens.h"
#include "services/store_trade.h"
#include "state/game.h"

namespace zv {

namespace {

// Both weapon lists show twice what Buy charges: the back room's prices.
Counter_Rows weapon_rows(const std::vector<Stock_Item>& items, bool owned_only) {
    Counter_Rows rows;
    for (const Stock_Item& it : items) {
        if (it.name == "Fists" || (owned_only && !(it.owned > 0)))
            rows.push_back({"", "", ""});
        else
            rows.push_back({it.name, "", num_text(2 * it.price)});
    }
    return rows;
}

}  // namespace

void build_store_weapons(Game& g, Counter_Art& art) {
    Runtime& rt = g.rt();
    Background_Layer back;
    back.image = art.store_interior;
    rt.backgrounds().push_back(back);
    rt.create<Counter_Screen>(0, 0);
    if (!Open_Counter(g)) return;
    const auto items = Read_Stock_Group(g, Gear_Group::weapons);
    if (!items) return;
    register_list_routines(g);

    using namespace counter_layout;
    make_memo(g, memo, "Granny Vossel", granny_weapons_welcome());
    make_counter_list(g, own_list, "Your Weapons", weapon_rows(*items, true), "Generic_listbox_drawlist", true);
    make_counter_list(g, sale_list, "Military Surplus Weapons For Sale", weapon_rows(*items, false),
                      "Generic_listbox_drawlist", true);
    make_counter_title(g, std::string(store_title));
    rt.create<Granny>(500, 96, g, art.granny);
    rt.create<But_Store_Buy>(button_x(0), button_y, g, art.plate);
    rt.create<But_Store_Return>(button_x(1), button_y, g, art.plate, "Sell Back");
    rt.create<But_Store_Threads>(button_x(2), button_y, g, art.plate);
    rt.create<But_Street>(button_x(4), button_y, g, art.plate);
    make_quote_label(g, quote);
}

}  // namespace zv
