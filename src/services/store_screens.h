#pragma once
// rm_store_threads, rm_store_weapons and rm_wheels.
#include <string>

#include "engine/gfx/canvas.h"
#include "ui/picture_slot.h"

namespace zv {

class Game;

// The pictures the three screens show, painted the first time one of them opens and kept for the run.
// Each room and its person are painted when the room is entered and kept only while it is shown.
struct Counter_Art {
    Picture_Slot store_interior, granny;
    Picture_Slot carlot_ground, salesman;
    Picture_Slot vehicles;
    Image plate;  // the trade buttons
};
Counter_Art& counter_art(Game& g, Counter_Art& art);

// What both of Granny's rooms have below their lists: her figure, "Buy" and the give-back button.
void make_granny_counter(Game& g, Counter_Art& art, const std::string& return_caption);

void build_store_threads(Game& g, Counter_Art& art);
void build_store_weapons(Game& g, Counter_Art& art);
void build_wheels(Game& g, Counter_Art& art);

void add_store_screens(Game& g);

}  // namespace zv
