/*
 * Makes the shark's loan and words the answers of both lenders. Borrow_Debt either refuses or
 * changes debt, cash and due date in the state, saves the two sums to Tally.ini and then speaks;
 * Say_In_Memo puts the words into the memo box of the screen concerned.
 */
#include "services/loans.h"

#include <algorithm>

#include "engine/runtime/number_text.h"
#include "engine/store/ini_file.h"
#include "market/money.h"
#include "state/boot.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {

// A reference that no longer leads to a memo box casts to null and the text is dropped. The event
// goes last, so its handler finds the new text and the offset at 0.
void Say_In_Memo(Game& g, const Instance_Ref& memo, const std::string& text) {
    auto* m = dynamic_cast<ui_listbox_ext_Diner*>(memo.get(g.rt()));
    if (!m) return;
    m->uiMemo = text;
    m->set_scroll_offset(0);
    m->on_user(1, m);
}

void Borrow_Debt(Game& g) {
    Game_State& s = g.state;
    if (s.debt > 0) return Say_In_Memo(g, s.diners_memo, loan_refusal(s.loan_due_date - s.day));
    add_money(s.debt, loan_charge + loan_cash);
    add_money(s.cash, loan_cash);
    // On day 25 of a 30-day game the due date is 30, not 35.
    s.loan_due_date = std::min(s.day + loan_days, s.length);
    Guarded_Write tally(g, tally_ini);
    if (!tally) return;
    g.ini.write_number(tally_section, "CASH", s.cash);
    g.ini.write_number(tally_section, "DEBT", s.debt);
    if (!tally.commit()) return;
    Say_In_Memo(g, s.diners_memo, loan_terms(s.vigorish));
    // The screen is not restarted here, so the cash labels already on it are given the new sum
    // directly.
    for (Instance* i : g.rt().instances_of(cash_label_kind, true))
        if (auto* l = dynamic_cast<ui_defaults*>(i)) l->uiTextValue = cash_label_text(s.cash);
}

void Bank_Loan(Game& g) { Say_In_Memo(g, g.state.bank_memo, bank_loan_refusal()); }

// The plural needs 2 days or more and 1 has its own wording; 0 and overdue counts such as -2 take
// the last branch.
std::string loan_refusal(double days_left) {
    std::string clause;
    if (days_left >= 2)
        clause = "You ain't got much time left, kid, like " + num_text(days_left) + " days.";
    else if (days_left == 1)
        clause = "You ain't got much time left, kid, like 1 day.";
    else
        clause = "You ain't got ANY time left, kid, like " + num_text(days_left) + " days.";
    return "\"Lend you more? Not one thin dime while you still owe me, pal. You come back here with ALL my "
           "money, and you make it soon. " + clause + "\"";
}

// Only the vig is computed: 0.05 reads as 5%. The sum, the 25% and the ten days are fixed words,
// to be kept in step with loan_cash, loan_charge and loan_days.
std::string loan_terms(double vigorish) {
    return "\"Twenty grand, cash, right now, for 25% as of today. After today it's the usual " +
           num_text(vigorish * 100) + "% vig, every day, like clockwork. You got ten days to bring it all "
           "back, plus the vig. Now siddown and have a slice of pie. Only $10.\"";
}

std::string bank_loan_refusal() {
    return "We've gone over your application with great care. No job. No collateral. A quasi-black-market "
           "cash business run out of your pockets. This is a respectable banking institution with a "
           "fiduciary duty to profit handsomely without getting into trouble with the tax man or the "
           "Justice Department. We're sure you understand. Have a nice day!";
}

}  // namespace zv
