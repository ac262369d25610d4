#pragma once
// rm_bank, rm_atm, rm_realty_homes, rm_realty_business, rm_diner and rm_clinic: the money services, built on
// the counter of counter_screen.h.
#include <string>

#include "engine/gfx/canvas.h"
#include "ui/picture_slot.h"
#include "engine/runtime/instance.h"
#include "ui/ui_refs.h"

namespace zv {

class Game;
class ui_defaults;

// The pictures of the six screens, painted the first time one of them opens and kept for the run.
// Each room and its person are painted when the room is entered and kept only while it is shown; the
// buttons are small and kept.
struct Service_Art {
    Picture_Slot bank_lobby, banker;
    Picture_Slot atm_wall;
    Picture_Slot realty_office, realtor;
    Picture_Slot diner, butcher;
    Picture_Slot clinic, nurse;
    Image plate;              // the counter buttons
    Image atm_key;            // the ATM's two keys
};
Service_Art& service_art(Game& g, Service_Art& art);

// A person behind a counter. A click gets `answer` in a message box; with a label, pointing at the person
// shows `greeting` there, and it stays.
class Service_Figure : public Instance {
  public:
    Service_Figure(Game& g, std::string_view kind, const Image& figure, std::string (*answer)(Game&),
                   ui_defaults* label = nullptr, std::string greeting = "");
    void on_enter() override;
    void on_release() override;

  private:
    Game& g_;
    std::string (*answer_)(Game&);
    Ui_Ref label_;
    std::string greeting_;
};

void build_bank(Game& g, Service_Art& art);
void build_atm(Game& g, Service_Art& art);
void build_realty(Game& g, Service_Art& art, bool homes);
void build_diner(Game& g, Service_Art& art);
void build_clinic(Game& g, Service_Art& art);

void add_service_screens(Game& g);

}  // namespace zv
