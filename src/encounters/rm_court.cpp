// rm_court: the judge and the jury can be bought before the verdict is read.
#include "assets/police_art.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "encounters/justice_rules.h"
#include "encounters/justice_screens.h"
#include "encounters/justice_words.h"
#include "endgame/strip_routines.h"
#include "market/location_screens.h"
#include "market/trade.h"
#include "state/boot.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

void show(Game& g, std::string_view kind, bool on) {
    // The lookup has to reach inactive instances too, since this is also how hidden buttons are
    // brought back.
    for (Instance* i : g.rt().instances_of(kind, true)) i->set_active(on);
}

void say(Game& g, std::string text) { Memo_Say(g, g.state.court_memo, std::move(text)); }

// The bribe typed in, and the cash it is judged against, read afresh; nullopt when the guard stopped it.
std::optional<double> ask_bribe(Game& g, std::string_view prompt) {
    // Unlike at the police stop, 0 is not a cancelled bribe here: it goes back to the caller and
    // is judged like any other offer.
    const std::optional<std::string> a = g.dialogs().text(std::string(prompt), "", Entry::amount);
    const double bribe = amount_of(a ? &*a : nullptr);
    const std::optional<double> cash = Read_Tally_Number(g, "CASH", 20000);
    if (!cash) return std::nullopt;
    set_money(g.state.cash, *cash);
    return bribe;
}

// Does not check that the amount is covered; for bribes the callers have done so. On false the
// caller leaves out the story and the flag that the payment would have earned.
bool pay(Game& g, double amount) {
    add_money(g.state.cash, -amount);
    if (!Write_Tally_Number(g, "CASH", g.state.cash)) return false;
    Show_Cash(g);
    return true;
}

// The buttons are switched off first, and each outcome turns on those that are still open. The
// name returned is empty because the whole matter is settled here, without a timeline.
std::string_view choose_bribe_judge(Game& g) {
    Game_State& s = g.state;
    Toggle_Room_Buttons(g, rm_court, false);
    const Whole_Range range = judge_price_range(s.difficulty);
    const double price = static_cast<double>(g.random().whole(range.lo, range.hi));
    const std::optional<double> bribe = ask_bribe(g, judge_prompt);
    if (!bribe) return "";
    if (*bribe > s.cash) {
        say(g, std::string(court_bribe_short));
        show(g, "But_Bribe_Judge", !s.judge_rigged);
        show(g, "But_Bribe_Jury", true);
        show(g, "But_Trial_Verdict", true);
    } else if (*bribe > price) {
        if (!pay(g, *bribe)) return "";
        say(g, judge_takes_story(*bribe));
        s.judge_rigged = 1;
        show(g, "But_Trial_Verdict", true);
    } else {
        // The fine is taken whatever it leaves.
        if (!pay(g, contempt_fine)) return "";
        g.sounds.play(Sound_Role::gavel);
        say(g, judge_contempt_story());
        // Keeps the judge's button hidden when the jury later refuses a bribe; choose_bribe_jury
        // tests this flag there.
        s.no_bribe_judge = 1;
        show(g, "But_Bribe_Jury", true);
        show(g, "But_Trial_Verdict", true);
    }
    return "";
}

std::string_view choose_bribe_jury(Game& g) {
    Game_State& s = g.state;
    Toggle_Room_Buttons(g, rm_court, false);
    const std::array<double, 5> prices = jury_prices(s.difficulty);
    // Picks one of the five prices, so the bounds 0 and 4 must follow the size of the array.
    const double price = prices[static_cast<std::size_t>(g.random().whole(0, 4))];
    const std::optional<double> bribe = ask_bribe(g, jury_prompt);
    if (!bribe) return "";
    if (*bribe > s.cash) {
        say(g, std::string(court_bribe_short));
        show(g, "But_Bribe_Judge", !s.judge_rigged);
        show(g, "But_Bribe_Jury", true);
        show(g, "But_Trial_Verdict", true);
    } else if (*bribe >= price) {
        if (!pay(g, *bribe)) return "";
        say(g, jury_takes_story(*bribe));
        s.jury_rigged = 1;
        show(g, "But_Trial_Verdict", true);
    } else {
        // A refusal by the jury costs nothing, and the button comes back. Another try draws a new
        // price.
        say(g, jury_refuses_story());
        show(g, "But_Bribe_Judge", !s.no_bribe_judge);
        show(g, "But_Bribe_Jury", true);
        show(g, "But_Trial_Verdict", true);
    }
    return "";
}

// Without read_verdict, step 0 of tl_Verdict returns before judging anything.
std::string_view choose_verdict(Game& g) {
    Toggle_Room_Buttons(g, rm_court, false);
    g.state.read_verdict = 1;
    return "Verdict";
}

void opened(Game& g) {
    // The way out stays hidden until step 2 of tl_Verdict shows it to a player found not guilty.
    show(g, "But_Street", false);
    // The court shows the cash, for the bribes; the stash is the evidence room's business now.
    if (Instance* cash = g.state.cash_label.get(g.rt())) cash->set_active(true);
}

// Takes vehicle, weapons and stash, then cuts the cash. jolt is set before the tally is read, so
// the sentence at step 3 of tl_Verdict is carried out even if the read or the write of the cash
// fails.
void guilty(Game& g) {
    Game_State& s = g.state;
    Strip_Wheels(g);
    s.transport_id = 0;
    Strip_Weapons(g);
    Strip_Weed(g);
    s.jolt = 1;
    const std::optional<double> cash = Read_Tally_Number(g, "CASH", 20000);
    if (!cash) return;
    set_money(s.cash, cash_after_guilty(*cash));
    // Vehicle and cash are written under one guard with one commit, and the cash label is
    // refreshed only after that commit has succeeded.
    Guarded_Write tally(g, tally_ini);
    if (!tally) return;
    g.ini.write_number(tally_section, "TRANSPORT", 0);
    g.ini.write_number(tally_section, "CASH", s.cash);
    if (!tally.commit()) return;
    Show_Cash(g);
}

}  // namespace

// Step 0 decides and leaves either jolt or notguilty. After Continue, step 2 opens the street for
// the one and step 3 carries out the sentence for the other.
const Sequence& tl_Verdict() {
    static const Sequence s = encounter_sequence("tl_Verdict", {
        {0, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             if (!st.read_verdict) return;
             st.tl = "tl_Verdict";
             g.sounds.play(Sound_Role::gavel);
             // Guilty unless someone was bought. The jury is tested first, so with both bought the
             // jury's story is the one told.
             Verdict v = Verdict::guilty;
             if (st.jury_rigged) {
                 v = Verdict::jury_rigged;
             } else if (st.judge_rigged) {
                 v = Verdict::affluenza;
             }
             if (v == Verdict::guilty) {
                 guilty(g);
             } else {
                 st.notguilty = 1;
             }
             say(g, verdict_story(v));
             Toggle_Room_Buttons(g, rm_court, false);
             Offer_Continue(g);
         }},
        {1, Wait_Here},
        {2, [](Game& g, Sequence_Owner&) {
             if (!g.state.notguilty) return;
             Toggle_Room_Buttons(g, rm_court, false);
             show(g, "But_Street", true);
         }},
        {3, [](Game& g, Sequence_Owner&) {
             Game_State& st = g.state;
             if (!st.jolt) return;
             // Done only after the wait at step 1, so the player has read the verdict before his
             // health drops to 0.
             st.health = 0;
             End_Case(st);
             Back_To_Main(g);
         }},
    });
    return s;
}

// The corner labels are turned off for this screen, and opened then switches the cash label back
// on alone.
void add_court_screen(Game& g) {
    add_encounter_screen(g, {
        .name = rm_court,
        .scene = make_courtroom,
        .memo = &Game_State::court_memo,
        .memo_text = c_white,
        .opening = [](Game&) { return court_opening(); },
        .choices = {{"But_Bribe_Judge", "Bribe Judge", choose_bribe_judge},
                    {"But_Bribe_Jury", "Bribe Jury", choose_bribe_jury},
                    {"But_Trial_Verdict", "Trial Verdict", choose_verdict},
                    {"But_Street", "Street", Choose_Street_After_Case}},
        .triggers = {{tl_Verdict}},
        .corner_buttons = false,
        .corner_labels = false,
        .opened = opened,
    });
}

}  // namespace zv
