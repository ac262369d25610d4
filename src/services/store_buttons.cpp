/*
 * Turns clicks on the shop screens into trades, screen changes and shopkeepers' talk. The trade
 * buttons hold no counter of their own: on release they ask which counter the current screen is
 * and pass it to the routines of store_trade.h, so one button kind can serve several screens. The
 * vehicle pictures poll instead: at each step they ask the subclass for a number and show that
 * frame of the strip.
 */
#include "services/store_buttons.h"

#include "services/counter_screen.h"
#include "services/store_trade.h"
#include "state/game.h"
#include "ui/ui_defaults.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {

namespace {

// The counter of the screen being shown, if it is one.
template <class F>
void at_counter(Game& g, F act) {
    // On a screen that is no counter the lookup gives nothing, and the click has no effect.
    if (const auto counter = counter_of_screen(g.rt().screen())) act(*counter);
}

}  // namespace

But_Store_Threads::But_Store_Threads(Game& g, const Image& strip)
    : Screen_Button("But_Store_Threads", strip, "Threads"), g_(g) {}
void But_Store_Threads::released() { g_.rt().goto_screen(rm_store_threads); }

But_Store_Weapons::But_Store_Weapons(Game& g, const Image& strip)
    : Screen_Button("But_Store_Weapons", strip, "Weapons"), g_(g) {}
void But_Store_Weapons::released() { Store_Door(g_); }

But_Store_Buy::But_Store_Buy(Game& g, const Image& strip) : Screen_Button("But_Store_Buy", strip, "Buy"), g_(g) {}
void But_Store_Buy::released() {
    at_counter(g_, [this](Store_Counter c) { Store_Buy(g_, c); });
}

But_Store_Return::But_Store_Return(Game& g, const Image& strip, std::string caption)
    : Screen_Button("But_Store_Return", strip, std::move(caption)), g_(g) {}
void But_Store_Return::released() {
    at_counter(g_, [this](Store_Counter c) { Store_Return(g_, c); });
}

But_Store_Toss::But_Store_Toss(Game& g, const Image& strip) : Screen_Button("But_Store_Toss", strip, "Toss"), g_(g) {}
void But_Store_Toss::released() {
    at_counter(g_, [this](Store_Counter c) {
        // Store_Toss works on clothing only and takes no counter, so a row chosen on another
        // counter must not reach it.
        if (c == Store_Counter::threads) Store_Toss(g_);
    });
}

Granny::Granny(Game& g, const Image& figure) : Instance("Granny"), g_(g) { sprite = figure; }
void Granny::on_release() { g_.dialogs().message(granny_chatter()); }

Salesman::Salesman(Game& g, const Image& figure, ui_defaults* label) : Instance("Salesman"), g_(g), label_(label) {
    sprite = figure;
}
void Salesman::on_enter() {
    if (label_) label_->uiTextValue = salesman_greeting();
}
void Salesman::on_leave() {
    if (label_) label_->uiTextValue.clear();
}
void Salesman::on_release() { g_.dialogs().message(salesman_answer(g_.state.banked)); }

// The constructor reads transport_id itself: shown() is pure virtual here and cannot be called
// before the subclass is constructed.
Vehicle_Picture::Vehicle_Picture(Game& g, const Image& strip, std::string_view kind)
    : Instance("Vehicle_Picture"), g_(g) {
    add_kind(kind);
    sprite = strip;
    // Both pictures start on the vehicle in use.
    const auto n = item_number(g.state.transport_id);
    // Frames count from 0, so a strip of 5 takes numbers 0 to 4; anything else starts on frame 0.
    frame = n && *n < strip.frames() ? *n : 0;
}

void Vehicle_Picture::on_step() {
    // A number with no picture keeps the one shown.
    const auto n = item_number(shown());
    if (n && *n < sprite.frames()) frame = *n;
}

Wheels::Wheels(Game& g, const Image& strip) : Vehicle_Picture(g, strip, "Wheels") {}
double Wheels::shown() const { return g_.state.transport_id; }

Wheels_ForSale::Wheels_ForSale(Game& g, const Image& strip) : Vehicle_Picture(g, strip, "Wheels_ForSale") {}
// The vehicle of the line chosen on the lot, or the one in use while none is.
double Wheels_ForSale::shown() const {
    // chosen_row is negative while no line is chosen; row 0 is a valid choice, hence the test for
    // >= 0.
    const int n = chosen_row(g_.rt(), carlot_routine);
    return n >= 0 ? n : g_.state.transport_id;
}

}  // namespace zv
