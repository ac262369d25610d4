// rm_wheels: the New Deal used-car lot.
#include "services/carlot_listbox.h"
#include "services/counter_screen.h"
#include "services/possessions.h"
#include "services/store_buttons.h"
#include "services/store_screens.h"
#include "services/store_trade.h"
#include "state/game.h"
#include "ui/ui_images.h"
#include "ui/ui_label.h"

namespace zv {

// Without items there is nothing to fill the lists with, so the build stops before the page is
// made.
void build_wheels(Game& g, Counter_Art& art) {
    const auto items = Open_Counter(g, art.carlot_ground, Gear_Group::transports);
    if (!items) return;
    // The page below names carlot_routine rather than counter_routine, so this is called in place
    // of register_list_routines.
    register_carlot_listbox(g);

    // Vehicle 0 is one's own two feet, "Boots" ("Thumb" in games saved before it was renamed): nothing to
    // show off and nothing anybody sells.
    make_counter_page(g, {"Dwayne, Sales Associate of the Month", salesman_pitch(), "Your Current Vehicle",
                          owned_rows(*items, {"Boots", "Thumb"}), false, "Pre-owned Vehicles For Sale",
                          for_sale_rows(*items, {"Thumb", "Boots"}), std::string(carlot_routine), carlot_title});

    Runtime& rt = g.rt();
    // Made before the salesman because he is given its address.
    auto& greeting = make_plain_label(g, {580, 306, 376, 24}, "", 15, ui_palette::neon_green);
    rt.create<Salesman>(472, 104, g, art.salesman, &greeting);

    // Captions for the two pictures below, at the same x positions, 620 and 790, and 28 higher.
    // Move a picture and its caption together, or the words end up over the wrong vehicle.
    make_plain_label(g, {620, 128, 160, 22}, "Your Ride", 15, ui_palette::neon_yellow);
    make_plain_label(g, {790, 128, 160, 22}, "Take a Look", 15, ui_palette::neon_yellow);
    rt.create<Wheels>(620, 156, g, art.vehicles);
    rt.create<Wheels_ForSale>(790, 156, g, art.vehicles);

    using namespace counter_layout;
    // Columns 2 and 3 stay free, which keeps But_Street in column 4 as at the two store counters.
    rt.create<But_Store_Buy>(button_x(0), button_y, g, art.plate);
    rt.create<But_Store_Return>(button_x(1), button_y, g, art.plate, "Trade In");
    rt.create<But_Street>(button_x(4), button_y, g, art.plate);
    make_quote_label(g, quote);
}

}  // namespace zv
