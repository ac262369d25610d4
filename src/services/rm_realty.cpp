// rm_realty_homes and rm_realty_business: one office, two catalogues.
#include "market/location_screens.h"
#include "services/counter_screen.h"
#include "services/realty.h"
#include "services/service_screens.h"
#include "services/street.h"
#include "state/game.h"

namespace zv {

// One builder serves both screens, and the flag picks the catalogue shown. Realty_Buy and
// Realty_Sell never see the flag: they take the kind from the current screen's name. The flag
// passed at registration must match that name, or a chosen row would act on the other catalogue.
void build_realty(Game& g, Service_Art& art, bool homes) {
    if (!Open_Service(g, art.realty_office)) return;
    const Realty_Kind kind = homes ? Realty_Kind::homes : Realty_Kind::businesses;
    const auto lists = Read_Realty_Lists(g, kind);
    if (!lists) return;
    register_list_routines(g);

    // The list for sale still shows properties already owned, which is why Realty_Buy tests for
    // that itself.
    make_counter_page(g, {"Your Realtor, Sheila", realtor_pitch(kind), homes ? "Your Homes" : "Your Commercial Property",
                          lists->owned, true, homes ? "Homes For Sale" : "Commercial Property For Sale",
                          lists->for_sale, std::string(counter_routine), realty_title});
    using namespace counter_layout;
    Runtime& rt = g.rt();
    rt.create<Service_Figure>(560, 96, g, "Realtor", art.realtor, realtor_answer);
    rt.create<Action_Button>(button_x(0), button_y, g, "But_Realty_Buy", art.plate, "Buy", Realty_Buy);
    rt.create<Action_Button>(button_x(1), button_y, g, "But_Realty_Sell", art.plate, "Sell", Realty_Sell);
    // Both catalogue buttons are kept by reference so that one of them can be marked once both
    // exist.
    auto& to_homes = rt.create<Goto_Button>(button_x(2), button_y, g, "But_Realty_Homes", art.plate, "Homes",
                                            std::string(rm_realty_homes));
    auto& to_business = rt.create<Goto_Button>(button_x(3), button_y, g, "But_Realty_Business", art.plate, "Business",
                                               std::string(rm_realty_business));
    // The catalogue on show is marked, as the place the player is in is on the location screens.
    (homes ? to_homes : to_business).set_selected(true);
    rt.create<But_Street>(button_x(4), button_y, g, art.plate);
    make_quote_label(g, quote);
}

}  // namespace zv
