/*
 * Runs the payment of a debt in the diner as a sequence of five steps. Pay_Debt_Released raises a
 * flag and wakes a trigger, which Place_Pay_Debt must have created beforehand. The first step
 * settles the matter or marks the player for a beating, and the second waits. The later steps read
 * that mark, deal the blows, clear the flags and leave.
 */
#include "encounters/pay_debt.h"

#include "encounters/effects.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "encounters/shark_story.h"
#include "market/location_screens.h"
#include "market/money.h"
#include "state/boot.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "ui/ui_label.h"
#include "state/screen_names.h"

namespace zv {

namespace {


void settle(Game& g, Sequence_Owner&) {
    Game_State& s = g.state;
    s.tl = "tl_Pay_Debt";
    const double a = s.debt;
    // A rest below one dollar counts as nothing owed: a debt of 0.40 gets this answer and stays as
    // it is.
    if (a < 1) {
        Memo_Say(g, s.diners_memo, shark_text::owe_nothing());
        return;
    }
    // Exactly enough is enough: with 500 owed and 500 in cash the debt is paid and the cash ends
    // at 0, while 499 brings the beating.
    if (a > s.cash) {
        Memo_Say(g, s.diners_memo, shark_text::debt_not_brought(a));
        // Must be set before "Continue" is offered, because the steps after the pause look at this
        // mark.
        s.beaten_by_bigal = 1;
        Toggle_Room_Buttons(g, rm_diner, false);
        // No saving or leaving for help before the beating is over.
        Begin_Encounter(g, "tl_Pay_Debt");
        Offer_Continue(g);
        return;
    }
    s.pay_debt = 0;
    // The payment uses the copy `a`, since the debt itself is zeroed on the next line and the
    // closing memo still needs the amount.
    add_money(s.cash, -a);
    set_money(s.debt, 0);
    // The cast gives null when there is no label or it is of another type, and the refresh is then
    // skipped.
    if (auto* l = dynamic_cast<ui_label*>(s.cash_label.get(g.rt()))) l->uiTextValue = cash_label_text(s.cash);
    // Cash and debt are written under one guard and committed together. Either early return skips
    // the closing memo, so the shark confirms the payment only after a successful commit.
    Guarded_Write tally(g, tally_ini);
    if (!tally) return;
    g.ini.write_number(tally_section, "CASH", s.cash);
    g.ini.write_number(tally_section, "DEBT", s.debt);
    if (!tally.commit()) return;
    Memo_Say(g, s.diners_memo, shark_text::debt_paid(a));
}

// Serves two steps in a row, so a marked player is attacked twice.
void blow(Game& g, Sequence_Owner&) {
    if (g.state.beaten_by_bigal) Attack(g);
}

}  // namespace

const Sequence& tl_Pay_Debt() {
    // With nothing owed, or once paid, the sequence rests at its pause: "Continue" is never offered.
    static const Sequence s = encounter_sequence("tl_Pay_Debt", {
                                                                    {0, settle},
                                                                    {1, Wait_Here},
                                                                    {2, blow},
                                                                    {3, blow},
                                                                    {4,
                                                                     [](Game& g, Sequence_Owner&) {
                                                                         // On the way of the beating pay_debt is still set,
                                                                         // because settle returned before clearing it, so
                                                                         // both flags are cleared here before leaving.
                                                                         g.state.beaten_by_bigal = 0;
                                                                         g.state.pay_debt = 0;
                                                                         Back_To_Main(g);
                                                                     }},
                                                                });
    return s;
}

void Pay_Debt_Released(Game& g) {
    g.state.pay_debt = 1;
    // If no trigger is found, nothing starts and only the flag is left set.
    if (Instance* t = g.rt().first_of(trigger_name(tl_Pay_Debt().name), true)) t->set_active(true);
}

// The position applies to the button alone; the trigger sits at 0, 0. It can refer to the sequence
// for as long as it likes, as that is a function static.
void Place_Pay_Debt(Game& g, const Image& plate, double x, double y) {
    g.rt().create<Sequence_Owner>(0, 0, g, tl_Pay_Debt()).set_active(false);
    g.rt().create<But_Continue>(x, y, g, plate).set_active(false);
}

}  // namespace zv
