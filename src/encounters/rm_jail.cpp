// rm_jail: the charges, then bail or court; the lawyer's case walks out by "Street".
#include "assets/police_art.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "encounters/justice_rules.h"
#include "encounters/justice_screens.h"
#include "encounters/justice_words.h"
#include "state/boot.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

// Takes inactive instances too, since a button that was hidden here has to be found again when it
// is switched on.
void show(Game& g, std::string_view kind, bool on) {
    for (Instance* i : g.rt().instances_of(kind, true)) i->set_active(on);
}

void say(Game& g, std::string text) { Memo_Say(g, g.state.jail_memo, std::move(text)); }

std::string_view choose_bail(Game& g) {
    Game_State& s = g.state;
    if (s.bail == 0) s.bail = g.random().pick(std::vector<double>(bail_amounts.begin(), bail_amounts.end()));
    if (!g.dialogs().question(bail_question(s.bail), Escape_Means::no)) return "";
    const std::optional<double> cash = Read_Tally_Number(g, "CASH", 20000);
    if (!cash) return "";
    set_money(s.cash, *cash);
    if (s.cash < s.bail) {
        g.dialogs().message(std::string(bail_short));
        return "";
    }
    add_money(s.cash, -s.bail);
    if (!Write_Tally_Number(g, "CASH", s.cash)) return "";
    End_Case(s);
    Back_To_Main(g);
    return "";
}

std::string_view choose_court(Game& g) {
    g.rt().goto_screen(rm_court);
    return "";
}

void opened(Game& g) {
    for (std::string_view b : {"But_Bail_Out", "But_Court", "But_Street"}) show(g, b, false);
    // The trip ended here: walking out later is no arrival for the tax man.
    g.state.trip_arrival = 0;
}

}  // namespace

// The street, from jail or court: the case is over.
std::string_view Choose_Street_After_Case(Game& g) {
    g.state.notguilty = 0;
    End_Case(g.state);
    Back_To_Main(g);
    return "";
}

namespace {

// The lawyer keeps his fee of the cash the search found, and the cash is no longer part of the case.
bool win_back_cash(Game& g) {
    Game_State& s = g.state;
    set_money(s.cash, cash_after_lawyer(s.cash));
    if (!Write_Tally_Number(g, "CASH", s.cash)) return false;
    s.busted_cash = 0;
    return true;
}

void inmates_have_their_say(Game& g) {
    show(g, "But_Continue", false);
    const Remark_Reading r = read_remark(g.state);
    if (r.any) say(g, inmate_remark(r.last));
    show(g, "But_Bail_Out", true);
    show(g, "But_Court", true);
}

}  // namespace

const Sequence& tl_Charges() {
    static const Sequence s = encounter_sequence("tl_Charges", {
        {0, [](Game& g, Sequence_Owner&) {
             g.state.tl = "tl_Charges";
             Offer_Continue(g);
         }},
        {1, Wait_Here},
        {2, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             show(g, "But_Continue", false);
             st.tl = "tl_Charges";
             const Charge_Reading r = read_charges(st);
             if (!r.any) {
                 // Held for nothing: there is nothing to answer, so the door opens.
                 show(g, "But_Street", true);
                 return;
             }
             say(g, charge_story(r.last, st.stash));
             if (r.last == Charge_Case::lawyer && !win_back_cash(g)) return;
             if (r.show_continue) Offer_Continue(g);
             if (r.show_street) show(g, "But_Street", true);
         }},
        {3, Wait_Here},
        {4, [](Game& g, Sequence_Owner& self) {
             // The charge has been read; cash found beside it is the lawyer's to win back, told on its own.
             if (read_charges(g.state).lawyer) {
                 show(g, "But_Continue", false);
                 say(g, lawyer_beside_charge_story());
                 if (win_back_cash(g)) Offer_Continue(g);
                 return;
             }
             inmates_have_their_say(g);
             self.seq.pause();
         }},
        {5, Wait_Here},
        {6, [](Game& g, Sequence_Owner&) { inmates_have_their_say(g); }},
    });
    return s;
}

void add_jail_screen(Game& g) {
    add_encounter_screen(g, {
        .name = rm_jail,
        .scene = make_jail_cell,
        .memo = &Game_State::jail_memo,
        .memo_text = c_yellow,
        .opening = [](Game&) { return jail_opening(); },
        .choices = {{"But_Bail_Out", "Bail Out", choose_bail},
                    {"But_Court", "Court", choose_court},
                    {"But_Street", "Street", Choose_Street_After_Case}},
        .triggers = {{tl_Charges, false}},
        .corner_buttons = false,
        .corner_labels = false,
        .opened = opened,
    });
}

}  // namespace zv
