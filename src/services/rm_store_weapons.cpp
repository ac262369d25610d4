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
    // A hidden item gets a blank row instead of being dropped, so row n remains item n in both
    // lists. Fists are blank even when owned. A stock price of 150 is shown as 300.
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
    const auto items = Open_Counter(g, art.store_interior, Gear_Group::weapons);
    if (!items) return;
    register_list_routines(g);

    // The same items fill both lists: true keeps the weapons whose owned value is above 0, false
    // shows them whether owned or not.
    make_counter_page(g, {"Granny Vossel", granny_weapons_welcome(), "Your Weapons", weapon_rows(*items, true), true,
                          "Military Surplus Weapons For Sale", weapon_rows(*items, false), std::string(counter_routine),
                          store_title});
    using namespace counter_layout;
    Runtime& rt = g.rt();
    make_granny_counter(g, art, "Sell Back");
    // Column 3 stays empty here; the clothing counter has But_Store_Weapons there.
    rt.create<But_Store_Threads>(button_x(2), button_y, g, art.plate);
    rt.create<But_Street>(button_x(4), button_y, g, art.plate);
    make_quote_label(g, quote);
}

}  // namespace zv
