/*
 * Registers the bank, cash machine, diner, clinic and realty screens and prepares the art they
 * share. add_service_screens makes one Service_Art for them; the first of these screens to be
 * built fills it through service_art, and later builds reuse it. Service_Figure is the person at a
 * counter, who greets through a label and answers with a message.
 */
#include "services/service_screens.h"

#include <memory>

#include "assets/bank_art.h"
#include "assets/clinic_art.h"
#include "assets/diner_art.h"
#include "assets/location_art.h"
#include "assets/realty_art.h"
#include "endgame/health_lives.h"
#include "services/bank.h"
#include "services/clinic.h"
#include "services/counter_screen.h"
#include "services/diner.h"
#include "services/realty.h"
#include "state/game.h"
#include "ui/screen_button.h"
#include "ui/ui_defaults.h"

namespace zv {

Service_Art& service_art(Game& g, Service_Art& art) {
    // plate stands for the whole set: once it is valid nothing below runs again, so a picture
    // added to the set has to be made after this test.
    if (art.plate.valid()) return art;
    Canvas& c = g.canvas();
    const std::vector<Rect> plates = counter_plates();
    // The painters copy plates because the vector is local to this function and would be gone if
    // one of them ran later.
    art.bank_lobby = {c, [plates](Canvas& k) { return make_bank_lobby(k, plates); }};
    art.banker = {c, make_banker_figure};
    art.atm_wall = {c, make_atm_wall};
    art.realty_office = {c, [plates](Canvas& k) { return make_realty_office(k, plates); }};
    art.realtor = {c, make_realtor_figure};
    art.diner = {c, [plates](Canvas& k) { return make_diner_interior(k, plates); }};
    art.butcher = {c, make_butcher_figure};
    art.clinic = {c, [plates](Canvas& k) { return make_clinic_interior(k, plates); }};
    art.nurse = {c, make_nurse_figure};
    art.plate = make_service_button_strip(c, counter_layout::button_w, counter_layout::button_h);
    art.atm_key = make_plate_strip(c, counter_layout::button_w, counter_layout::button_h, make_color(30, 110, 90));
    return art;
}

// The label is held as a plain pointer and may be null; one that is given must outlive the figure.
Service_Figure::Service_Figure(Game& g, std::string_view kind, const Image& figure, std::string (*answer)(Game&),
                               ui_defaults* label, std::string greeting)
    : Instance(kind), g_(g), answer_(answer), label_(label), greeting_(std::move(greeting)) {
    sprite = figure;
}

void Service_Figure::on_enter() {
    if (label_) label_->uiTextValue = greeting_;
}

// Asks for the answer anew at each release, so the words can differ from one press to the next.
void Service_Figure::on_release() { g_.dialogs().message(answer_(g_)); }

void add_service_screens(Game& g) {
    auto art = std::make_shared<Service_Art>();
    Runtime& rt = g.rt();
    auto add = [&](std::string_view name, void (*build)(Game&, Service_Art&)) {
        // Each builder holds a share of art, which keeps it alive after this function returns. g
        // is held by reference and must outlast the screens.
        rt.add_screen(name, [&g, art, build](Runtime&) { build(g, service_art(g, *art)); });
    };
    add(rm_bank, build_bank);
    add(rm_atm, build_atm);
    add(rm_diner, build_diner);
    add(rm_clinic, build_clinic);
    add(rm_realty_homes, [](Game& game, Service_Art& a) { build_realty(game, a, true); });
    add(rm_realty_business, [](Game& game, Service_Art& a) { build_realty(game, a, false); });
}

}  // namespace zv
