// rm_clinic: the 24 Hour Emergency Clinic.
#include "endgame/health_lives.h"
#include "engine/runtime/number_text.h"
#include "market/location_screens.h"
#include "services/clinic.h"
#include "services/counter_screen.h"
#include "services/service_screens.h"
#include "services/street.h"
#include "state/boot.h"
#include "state/game.h"
#include "ui/ui_images.h"
#include "ui/ui_label.h"

namespace zv {

// Open_Service and Read_Clinic_Lists can each call the visit off. Both come before the page, the
// nurse and the buttons, so a stopped read leaves no counter with empty lists.
void build_clinic(Game& g, Service_Art& art) {
    if (!Open_Service(g, art.clinic)) return;
    const auto lists = Read_Clinic_Lists(g);
    if (!lists) return;
    register_list_routines(g);
    Game_State& s = g.state;
    // The clinic writes its stash label its own way.
    for (Instance* i : g.rt().instances_of(stash_label_kind, true))
        if (auto* l = dynamic_cast<ui_defaults*>(i))
            l->uiTextValue = "Stash: " + num_text(s.stash) + "/" + num_text(s.pockets) + " MAX";

    Counter_Page page{"Night Nurse",  nurse_speech(), "Hospital Bill",           lists->bill, false,
                      "Health Care", lists->care,    std::string(counter_routine), "24 Hour Emergency Clinic"};
    // Set after the braces, which is why the page has a name here instead of going straight into
    // make_counter_page as on the diner screen.
    page.own_credits = true;
    make_counter_page(g, page);

    using namespace counter_layout;
    Runtime& rt = g.rt();
    // Starts blank: the nurse keeps a plain pointer to this label and writes nurse_greeting() into
    // it in on_enter, so the label has to live as long as she does.
    auto& greeting = make_plain_label(g, {700, 110, 170, 56}, "", 15, ui_palette::neon_green);
    rt.create<Service_Figure>(510, 96, g, "Nurse", art.nurse, nurse_joke, &greeting, nurse_greeting());
    rt.create<Bar_Health>(690, 290, g);
    rt.create<Action_Button>(button_x(0), button_y, g, "But_Clinic_Pay", art.plate, "Pay", Clinic_Pay);
    rt.create<Action_Button>(button_x(1), button_y, g, "But_Clinic_Give", art.plate, "Sell Plasma", Sell_Plasma);
    rt.create<But_Street_Med>(button_x(4), button_y, g, art.plate);
    make_quote_label(g, quote, true);
}

}  // namespace zv
