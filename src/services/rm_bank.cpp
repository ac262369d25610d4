// rm_bank: the bank of the LA city the player is in.
#include "market/location_screens.h"
#include "services/bank.h"
#include "services/counter_screen.h"
#include "services/loans.h"
#include "services/service_screens.h"
#include "services/street.h"
#include "ui/ui_listbox_ext_diner.h"
#include "state/game.h"

namespace zv {

namespace {

// Fits banker_answer to the function pointer Service_Figure takes. The balance is read at the
// click, so the answer follows deposits made while the screen is up.
std::string banker_says(Game& g) { return banker_answer(g.state.banked); }

}  // namespace

void build_bank(Game& g, Service_Art& art) {
    if (!Open_Service(g, art.bank_lobby)) return;
    Game_State& s = g.state;
    s.cur_room = std::string(rm_bank);
    // Registered before the page is made, since the page asks for its list by the name
    // "Bank_listbox".
    register_bank_listbox(g);

    // One read of the log feeds both the withdrawal and the deposit rows, so the two lists show
    // the same moment.
    const auto log = read_transactions(g);
    const std::string title = bank_title(s.cur_cty);
    auto& memo = make_counter_page(g, {"Customer Relations", bank_opening_line(), "Withdrawals", withdrawal_rows(log),
                                       true, "Deposits", deposit_rows(log), "Bank_listbox", title});
    // Keeps the page's memo in the game state, where code outside this builder can reach it.
    s.bank_memo.set(&memo);

    using namespace counter_layout;
    Runtime& rt = g.rt();
    rt.create<Service_Figure>(560, 100, g, "Banker", art.banker, banker_says);
    rt.create<Action_Button>(button_x(0), button_y, g, "But_Deposit", art.plate, "Deposit", Deposit);
    rt.create<Action_Button>(button_x(1), button_y, g, "But_Withdrawal", art.plate, "Withdrawal", Bank_Withdrawal);
    rt.create<Action_Button>(button_x(2), button_y, g, "But_Loan", art.plate, "Loan", Bank_Loan);
    rt.create<Action_Button>(button_x(3), button_y, g, "But_ATM", art.plate, "ATM", Open_ATM);
    rt.create<But_Street>(button_x(4), button_y, g, art.plate);
    make_quote_label(g, quote, true);
}

}  // namespace zv
