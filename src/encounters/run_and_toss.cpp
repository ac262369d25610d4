// Run & Toss, on rm_cops and rm_gangs: pounds thrown out behind the runner buy the time to get away.
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "encounters/police_stop.h"
#include "encounters/police_words.h"
#include "market/trade.h"
#include "state/boot.h"
#include "state/game.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

bool on_gangs(Game& g) { return g.rt().screen() == rm_gangs; }

// One sequence serves two screens, so the memo is chosen by the screen showing at the time of the
// call.
void say(Game& g, std::string text) {
    Memo_Say(g, on_gangs(g) ? g.state.gangs_memo : g.state.cops_memo, std::move(text));
}

// The flag is cleared before the screen restarts, so the restarted screen does not find a toss
// still under way.
void refuse(Game& g, std::string_view message) {
    g.dialogs().message(std::string(message));
    g.state.run_and_toss = 0;
    g.rt().restart_screen();
}

}  // namespace

std::string_view Choose_Run_and_Toss(Game& g) {
    if (g.state.stash <= 0) {
        g.dialogs().message(std::string(nothing_to_toss));
        return "";
    }
    g.state.run_and_toss = 1;
    return "Run_and_Toss";
}

const Sequence& tl_Run_and_Toss() {
    static const Sequence s = encounter_sequence("tl_Run_and_Toss", {
        {0, [](Game& g, Sequence_Owner& self) {
             if (!g.state.run_and_toss) return;
             Begin_Encounter(g, "tl_Run_and_Toss");
             const std::optional<std::string> a = g.dialogs().text(toss_prompt(g.state.stash), "", Entry::amount);
             // A cancelled prompt is passed on as null. The amount is kept on the owner because
             // step 1 runs later and cannot see this step's locals.
             self.carried = amount_of(a ? &*a : nullptr);
             // Asked again from the top: the counter is back at 0 for the next frame.
             if (self.carried < 2 && !g.dialogs().question(std::string(toss_not_enough_question), Escape_Means::no))
                 Timeline(self, tl_Run_and_Toss(), 0, true);
         }},
        {1, [](Game& g, Sequence_Owner& self) {
             if (!g.state.run_and_toss) return;
             const double toss = self.carried;
             const std::optional<double> stash = Read_Tally_Number(g, "STASH", 0);
             if (!stash) return;
             // Checked against the saved stash, not the copy in memory that the prompt quoted.
             // With 10 saved, a toss of 10 passes and 11 is refused.
             if (*stash < toss) return refuse(g, toss_too_many);
             if (toss < 1) return refuse(g, toss_cancelled);
             switch (Take_From_Stash(g, toss)) {
                 case Stash_Take::taken: break;
                 case Stash_Take::too_many: return refuse(g, toss_too_many);
                 case Stash_Take::too_few: return refuse(g, toss_cancelled);
                 case Stash_Take::stopped: return;
             }
             Show_Stash(g);
             say(g, toss_story(toss, on_gangs(g)));
             Offer_Continue(g);
             g.state.run_and_toss = 0;
             // Raised only after a toss that worked. Step 3 needs it to let the player go, so a
             // refused or stopped toss does not lead to the main screen from there.
             g.state.freedom_rat = 1;
         }},
        {2, Wait_Here},
        {3, [](Game& g, Sequence_Owner&) {
             if (!g.state.freedom_rat) return;
             g.state.freedom_rat = 0;
             Back_To_Main(g);
         }},
    });
    return s;
}

}  // namespace zv
