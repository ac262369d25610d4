/*
 * Registers the two surplus store screens and the car lot and prepares the pictures they share.
 * One Counter_Art serves all three builders: counter_art fills it when the first of them opens and
 * afterwards hands it back unchanged. The room and figure painters are only stored in their slots
 * there, while the button strip is made at once.
 */
#include "services/store_screens.h"

#include <memory>

#include "assets/carlot_art.h"
#include "assets/location_art.h"
#include "assets/store_art.h"
#include "assets/vehicles.h"
#include "services/counter_screen.h"
#include "services/store_buttons.h"
#include "services/store_trade.h"
#include "state/game.h"

namespace zv {

Counter_Art& counter_art(Game& g, Counter_Art& art) {
    // The plate is set last, so a valid one means the whole set is ready.
    if (art.plate.valid()) return art;
    Canvas& c = g.canvas();
    const std::vector<Rect> plates = counter_plates();
    // The rectangles are captured by copy because the painter can run after this function's local
    // list is gone.
    art.store_interior = {c, [plates](Canvas& k) { return make_store_interior(k, plates); }};
    art.granny = {c, make_granny_figure};
    std::vector<Rect> lot = plates;
    // The two vehicle pictures sit on plates of their own.
    lot.push_back({620, 156, 160, 90});
    lot.push_back({790, 156, 160, 90});
    art.carlot_ground = {c, [lot](Canvas& k) { return make_carlot_ground(k, lot); }};
    art.salesman = {c, make_salesman_figure};
    art.vehicles = {c, make_vehicle_strip};
    art.plate = make_service_button_strip(c, counter_layout::button_w, counter_layout::button_h);
    return art;
}

void make_granny_counter(Game& g, Counter_Art& art, const std::string& return_caption) {
    using namespace counter_layout;
    g.rt().create<Granny>(500, 96, g, art.granny);
    g.rt().create<But_Store_Buy>(button_x(0), button_y, g, art.plate);
    g.rt().create<But_Store_Return>(button_x(1), button_y, g, art.plate, return_caption);
}

void add_store_screens(Game& g) {
    // Each screen's lambda holds a share of the art, which keeps it alive after this function
    // returns.
    auto art = std::make_shared<Counter_Art>();
    Runtime& rt = g.rt();
    rt.add_screen(rm_store_threads, [&g, art](Runtime&) { build_store_threads(g, counter_art(g, *art)); });
    rt.add_screen(rm_store_weapons, [&g, art](Runtime&) { build_store_weapons(g, counter_art(g, *art)); });
    rt.add_screen(rm_wheels, [&g, art](Runtime&) { build_wheels(g, counter_art(g, *art)); });
}

}  // namespace zv
