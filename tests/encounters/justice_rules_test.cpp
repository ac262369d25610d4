// The charges read from a case's flags, and the law's prices.
#include <gtest/gtest.h>

#include "encounters/justice_rules.h"
#include "state/game_state.h"

namespace zv {
namespace {

// Checks the law's rules without opening a screen: flags go into a Game_State, read_charges and
// read_remark read them back, and the wording and the money are tested by direct calls. The table
// builds a fresh state for each row, so no row can lean on the one before it. The last test fills
// a whole case and checks which fields End_Case clears and which it leaves.
struct Case_Flags {
    bool running, stash, cash, fight, shooting;
};

// The flags are listed in the order running, stash, cash, fight, shooting, and the rows fill them
// by position, so a reordered struct would change what each row means. Fields not copied here keep
// the defaults of a new Game_State.
Game_State with(const Case_Flags& f) {
    Game_State s;
    s.busted_running = f.running;
    s.busted_stash = f.stash;
    s.busted_cash = f.cash;
    s.busted_fight = f.fight;
    s.busted_shooting = f.shooting;
    return s;
}

TEST(Charges, EachCaseAndTheLaterOneWins) {
    using C = Charge_Case;
    const struct {
        Case_Flags flags;
        C last;
        bool cont, street, lawyer;
        bool remark;
        C remark_case;
    } cases[] = {
        {{true, false, false, false, false}, C::running_empty, true, false, false, true, C::running_empty},
        {{true, false, true, false, false}, C::running_with_cash, true, false, false, true, C::running_with_cash},
        // A caught runner's cash is not a case for the lawyer.
        {{true, true, true, false, false}, C::running_with_cash, true, false, false, true, C::running_with_cash},
        {{false, true, false, false, false}, C::stash, true, false, false, true, C::stash},
        {{false, false, true, false, false}, C::lawyer, false, true, true, false, C::stash},
        // Weed and cash: the weed charge is read and the case stays open; the lawyer comes after it.
        {{false, true, true, false, false}, C::stash, true, false, true, true, C::stash},
        {{false, true, false, true, false}, C::fight, true, false, false, true, C::fight},
        {{false, false, true, true, false}, C::fight, true, false, true, true, C::fight},
        {{false, false, false, false, true}, C::shooting, true, false, false, true, C::shooting},
        {{false, true, false, true, true}, C::shooting, true, false, false, true, C::shooting},
    };
    for (const auto& c : cases) {
        const Game_State s = with(c.flags);
        const Charge_Reading r = read_charges(s);
        SCOPED_TRACE(static_cast<int>(c.last));
        EXPECT_TRUE(r.any);
        EXPECT_EQ(r.last, c.last);
        EXPECT_EQ(r.show_continue, c.cont);
        EXPECT_EQ(r.show_street, c.street);
        EXPECT_EQ(r.lawyer, c.lawyer);
        const Remark_Reading m = read_remark(s);
        EXPECT_EQ(m.any, c.remark);
        // The remark's case is compared only where a remark is expected; in the row with cash
        // alone, the last column is just a filler.
        if (c.remark) {
            EXPECT_EQ(m.last, c.remark_case);
        }
    }
    EXPECT_FALSE(read_charges(Game_State{}).any);
}

TEST(Charges, TheClosingLines) {
    EXPECT_EQ(charge_lines(charge_of(Charge_Case::fight)),
              "You are charged with:  Assault on a Police officer.#Sentencing Guideline: 5-8 years Imprisonment");
    EXPECT_EQ(charge_lines(charge_of(Charge_Case::running_empty)),
              "You are charged with:  Evading the Police#Sentencing Guideline: 1-2 years Imprisonment");
    EXPECT_EQ(charge_of(Charge_Case::stash).guideline, "2-5");
    EXPECT_EQ(charge_of(Charge_Case::shooting).charge, "Involuntary Carslaughter.");
}

TEST(Justice, MoneyAfterTheLawyerAndTheVerdict) {
    // The fee is 15%: 85% of 10001 is 8500.85 and comes out as 8500, so the fraction is lost to
    // the player.
    EXPECT_EQ(cash_after_lawyer(10001), 8500);
    EXPECT_EQ(cash_after_lawyer(20000), 17000);
    EXPECT_EQ(cash_after_guilty(20000), 0);
    // A guilty verdict takes 20,000 but never leaves a debt: 25000 leaves 5000, while 19999.5 and
    // even -300 end at 0.
    EXPECT_EQ(cash_after_guilty(19999.5), 0);
    EXPECT_EQ(cash_after_guilty(25000), 5000);
    EXPECT_EQ(cash_after_guilty(-300), 0);
}

TEST(Justice, EndingACaseKeepsWhatLastsTheGame) {
    Game_State s = with({true, true, true, true, true});
    s.bitten_by_police_dog = s.notguilty = s.jolt = 1;
    s.judge_rigged = s.jury_rigged = s.no_bribe_judge = 1;
    s.bail = 2500;
    End_Case(s);
    EXPECT_FALSE(read_charges(s).any);
    EXPECT_EQ(s.bitten_by_police_dog + s.notguilty + s.jolt, 0);
    // Each of the three was set to 1, so a sum of 3 means that none was cleared.
    EXPECT_EQ(s.judge_rigged + s.jury_rigged + s.no_bribe_judge, 3);
    EXPECT_EQ(s.bail, 2500);
}

}  // namespace
}  // namespace zv
