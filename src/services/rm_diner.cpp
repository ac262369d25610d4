// rm_diner: the Hole in the Wall, where the loan shark keeps his booth.
#include "encounters/pay_debt.h"
#include "market/location_screens.h"
#include "services/counter_screen.h"
#include "services/diner.h"
#include "services/loans.h"
#include "services/service_screens.h"
#include "services/street.h"
#include "ui/ui_listbox_ext_diner.h"
#include "state/game.h"

namespace zv {

namespace {

// Service_Figure calls its answer with the Game, while butcher_grumble takes nothing; this gives
// it the expected signature.
std::string butcher_says(Game&) { return butcher_grumble(); }

}  // namespace

// The order and the menu go into the page, so they are read before it is made; if that read is
// stopped, no counter is built.
void build_diner(Game& g, Service_Art& art) {
    if (!Open_Service(g, art.diner)) return;
    const auto lists = Read_Diner_Lists(g);
    if (!lists) return;
    register_list_routines(g);
    Game_State& s = g.state;

    auto& memo = make_counter_page(g, {"The Man in the Back Booth", Diner_Greeting(g), "Your Order", lists->ordered,
                                       false, "Diner Menu", lists->menu, std::string(counter_routine),
                                       "Hole in the Wall"});
    // The page is made again at each build, so the state has to be pointed at the new memo here
    // rather than keep the one from the last visit.
    s.diners_memo.set(&memo);

    using namespace counter_layout;
    Runtime& rt = g.rt();
    rt.create<Service_Figure>(520, 96, g, "Butcher", art.butcher, butcher_says);
    rt.create<Action_Button>(button_x(0), button_y, g, "But_Diner_Buy", art.plate, "Order", Diner_Order);
    rt.create<Action_Button>(button_x(1), button_y, g, "But_Borrow_Debt", art.plate, "Loan", Borrow_Debt);
    rt.create<Action_Button>(button_x(2), button_y, g, "But_Pay_Debt", art.plate, "Pay Debt", Pay_Debt_Released);
    Place_Pay_Debt(g, art.plate, button_x(3), button_y);
    rt.create<But_Street>(button_x(4), button_y, g, art.plate);
    make_quote_label(g, quote);
}

}  // namespace zv
