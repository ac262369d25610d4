// rm_store_threads: Granny Vossel's clothing counter.
#include "market/location_screens.h"
#include "services/counter_screen.h"
#include "services/possessions.h"
#include "services/store_buttons.h"
#include "services/store_screens.h"
#include "services/store_trade.h"
#include "state/game.h"

namespace zv {

// An empty items means the counter could not be opened; the early return keeps *items below from
// being read in that case.
void build_store_threads(Game& g, Counter_Art& art) {
    const auto items = Open_Counter(g, art.store_interior, Gear_Group::threads);
    if (!items) return;
    register_list_routines(g);

    // Everybody has the default outfit already.
    make_counter_page(g, {"Granny Vossel", granny_threads_welcome(), "Your Gear", owned_rows(*items, {}), true,
                          "Military Surplus Clothing For Sale", for_sale_rows(*items, {"T-Shirt & Jeans"}),
                          std::string(counter_routine), store_title});
    using namespace counter_layout;
    Runtime& rt = g.rt();
    // The fittings shared with the weapons room come first, with "Return" as the caption here and
    // "Sell Back" there. The buttons added after them take columns 2 to 4.
    make_granny_counter(g, art, "Return");
    rt.create<But_Store_Toss>(button_x(2), button_y, g, art.plate);
    rt.create<But_Store_Weapons>(button_x(3), button_y, g, art.plate);
    rt.create<But_Street>(button_x(4), button_y, g, art.plate);
    make_quote_label(g, quote);
}

}  // namespace zv
