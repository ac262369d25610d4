// Jail and court through their screens: the charges, bail, the bribes and the verdict.
#include <gtest/gtest.h>

#include "encounter_fixture.h"
#include "encounters/justice_words.h"
#include "support/shots.h"

namespace zv {
namespace {

// Plays jail and court through the real screens, by pressing buttons, forcing draws and reading
// the memo, the tally and the state afterwards. A test sets its charge flags and tallies first and
// then opens the room, since the room takes its story from them. In jail the charges come first,
// then a remark or the lawyer, and only then the way out; in court a bribe may come before the
// verdict. case_open tells whether anything of the case is left once the player is back on the
// street.
class Justice_Screens : public ::testing::Test, protected test::Encounter_Fixture {
  protected:
    // Every test starts with $20,000; those that need another amount write it over before opening
    // the room.
    void SetUp() override {
        l.tally("CASH", 20000);
        l.tally("POCKETS", 40);
    }
    // A failed ASSERT in a helper leaves only the helper, so the test itself would run on after a
    // wrong screen.
    void jail() {
        l.open("rm_jail");
        ASSERT_EQ(screen(), "rm_jail");
    }
    void court() {
        l.open("rm_court");
        ASSERT_EQ(screen(), "rm_court");
    }
    // Through the opening line to the charges.
    void read_charges() {
        frames(2);
        go_on(3);
    }
    std::string jail_memo() { return memo(s().jail_memo); }
    std::string court_memo() { return memo(s().court_memo); }
    // Adds up the eight flags that End_Case resets, so one left at 1 keeps the case open. The bail
    // and the bought judge or jury are left out because they outlive a case.
    bool case_open() {
        const Game_State& st = s();
        return st.busted_stash + st.busted_cash + st.busted_fight + st.busted_shooting + st.busted_running +
                   st.bitten_by_police_dog + st.notguilty + st.jolt >
               0;
    }
};

TEST_F(Justice_Screens, JailReadsEachChargeThenTheInmatesHaveTheirSay) {
    // Each row names its flag by a pointer to member, with an optional second flag that is null
    // when one is enough. The charge column packs two expectations around a '#': the name of the
    // charge before it and the years after it.
    const struct {
        double Game_State::*flag;
        double Game_State::*second;
        double stash;
        const char* charge;
        const char* story;  // what the charge's text says happened
        const char* remark;
    } cases[] = {
        {&Game_State::busted_running, nullptr, 0, "Evading the Police#1-2", "no weed and no cash", "Speedy"},
        {&Game_State::busted_running, nullptr, 6, "Evading the Police#1-2", "with 6 pounds of weed", "car full of weed"},
        {&Game_State::busted_running, &Game_State::busted_cash, 6, "Evading the Police#1-2", "bundle of cash",
         "pile of cash"},
        {&Game_State::busted_stash, nullptr, 6, "Possession of Cannabis with Intent to Sell.#2-5", "6 pounds",
         "weed with you"},
        {&Game_State::busted_fight, nullptr, 6, "Assault on a Police officer.#5-8", "bare hands", "black eyes"},
        {&Game_State::busted_shooting, nullptr, 6, "Involuntary Carslaughter.#5-8", "fuel tank", "mad respect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.charge) + " " + c.story);
        s().*c.flag = 1;
        if (c.second) s().*c.second = 1;
        s().stash = c.stash;
        l.tally("STASH", c.stash);  // the jail reads it afresh
        jail();
        EXPECT_NE(jail_memo().find("slammer"), std::string::npos);
        // The ways out stay hidden until the charge and the remark have both been read; they are
        // checked again as shown after the next Continue.
        EXPECT_FALSE(shown("But_Bail_Out"));
        EXPECT_FALSE(shown("But_Court"));
        read_charges();
        const std::string charge(c.charge);
        // For example "Evading the Police#1-2" splits into "Evading the Police" and "1-2", which
        // are then looked for in separate sentences.
        const std::string name = charge.substr(0, charge.find('#')), years = charge.substr(charge.find('#') + 1);
        EXPECT_NE(jail_memo().find("You are charged with: " + name), std::string::npos) << jail_memo();
        EXPECT_NE(jail_memo().find("Sentencing Guideline: " + years + " years Imprisonment"), std::string::npos);
        EXPECT_NE(jail_memo().find(c.story), std::string::npos) << jail_memo();
        // Only the first row has an empty stash; in the others a story denying the weed would
        // contradict the pounds just set.
        if (c.stash > 0) {
            EXPECT_EQ(jail_memo().find("no weed"), std::string::npos) << jail_memo();
        }
        EXPECT_TRUE(shown("But_Continue"));
        EXPECT_FALSE(shown("But_Street"));
        go_on(3);
        EXPECT_NE(jail_memo().find(c.remark), std::string::npos) << jail_memo();
        EXPECT_FALSE(shown("But_Continue"));
        EXPECT_TRUE(shown("But_Bail_Out"));
        EXPECT_TRUE(shown("But_Court"));
        // The rows share one game, so the flags must be cleared here, or a runner's charge would
        // mix with the charge of the next row.
        End_Case(s());
    }
}

TEST_F(Justice_Screens, TheLawyerWinsBackTheCashLessHisFee) {
    s().busted_cash = 1;
    l.tally("CASH", 10001);
    jail();
    read_charges();
    EXPECT_NE(jail_memo().find("15% fee"), std::string::npos);
    // 10001 less 15% is 8500.85, shown as 8500.
    EXPECT_EQ(tally("CASH"), "8500");
    // Cash alone leaves no charge to answer, so the street is offered in place of Continue and
    // leaving closes the case.
    EXPECT_TRUE(shown("But_Street"));
    EXPECT_FALSE(shown("But_Continue"));
    choose("But_Street");
    frames(2);
    EXPECT_EQ(screen(), "rm_main_cities");
    EXPECT_FALSE(case_open());
}

TEST_F(Justice_Screens, WeedAndCashFoundReadTheChargeThenTheLawyerAndKeepTheCaseOpen) {
    s().busted_cash = 1;
    s().busted_stash = 1;
    s().stash = 6;
    jail();
    read_charges();
    // Thirty idle frames show that the lawyer waits for a press of Continue and does not come in
    // by himself after a while.
    frames(30);
    EXPECT_NE(jail_memo().find("You are charged with: Possession of Cannabis"), std::string::npos)
        << "the charge stays until Continue: " << jail_memo();
    EXPECT_EQ(tally("CASH"), "20000") << "the lawyer has not spoken yet";
    EXPECT_TRUE(shown("But_Continue"));
    EXPECT_FALSE(shown("But_Street")) << "no walking out of an open case";
    go_on(3);
    EXPECT_NE(jail_memo().find("15% fee"), std::string::npos) << jail_memo();
    EXPECT_NE(jail_memo().find("charge stands"), std::string::npos);
    // The fee on 20,000 is 3,000. It is taken at this step, not when the charge was read.
    EXPECT_EQ(tally("CASH"), "17000");
    // The cash flag is dropped once the lawyer has dealt with it, but the stash flag stays, which
    // is why the case is still open at the end.
    EXPECT_EQ(s().busted_cash, 0);
    EXPECT_TRUE(shown("But_Continue"));
    EXPECT_FALSE(shown("But_Street"));
    EXPECT_FALSE(shown("But_Court"));
    go_on(3);
    EXPECT_NE(jail_memo().find("weed with you"), std::string::npos);
    EXPECT_TRUE(shown("But_Bail_Out"));
    EXPECT_TRUE(shown("But_Court"));
    EXPECT_FALSE(shown("But_Street"));
    EXPECT_FALSE(shown("But_Continue"));
    EXPECT_TRUE(case_open());
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_jail_weed_and_cash.png").string()));
}

TEST_F(Justice_Screens, BailIsDrawnOnceAndPaidOrRefused) {
    s().busted_fight = 1;
    l.tally("CASH", 1500);
    jail();
    read_charges();
    go_on(3);
    // The third amount: $2,000, more than the cash.
    l.f.h().force({2});
    // The answer is set before the press, because the bail question comes up while the press is
    // being handled.
    l.f.h().answer_yes();
    choose("But_Bail_Out");
    frames(1);
    const auto& log = l.f.dialogs().log();
    // The refusal message is the last entry in the log, so the question that led to it is the one
    // before.
    EXPECT_EQ(log[log.size() - 2], "question: Your bail is set at $2,000.  Do you want to pay your bail now?");
    EXPECT_EQ(l.last_message(), bail_short);
    EXPECT_EQ(screen(), "rm_jail");
    EXPECT_TRUE(shown("But_Bail_Out"));
    EXPECT_TRUE(shown("But_Court"));
    // Saying no costs nothing and leaves the player in jail, free to be asked again.
    l.f.h().answer_no();
    choose("But_Bail_Out");
    frames(1);
    EXPECT_EQ(screen(), "rm_jail");

    // Richer, and arrested again: the same bail.
    l.tally("CASH", 2500);
    jail();
    read_charges();
    go_on(3);
    // No draw is forced this time: the amount comes from the bail kept in the state, so 2,500 less
    // 2,000 leaves 500.
    l.f.h().answer_yes();
    choose("But_Bail_Out");
    frames(2);
    EXPECT_EQ(s().bail, 2000);
    EXPECT_EQ(tally("CASH"), "500");
    EXPECT_EQ(screen(), "rm_main_cities");
    EXPECT_FALSE(case_open());
}

TEST_F(Justice_Screens, ABribedJudgeMustGetMoreThanHisPrice) {
    s().difficulty = 1;
    s().busted_stash = 1;
    court();
    EXPECT_NE(court_memo().find("Court is now in session"), std::string::npos);
    EXPECT_FALSE(shown("But_Street"));
    // The price drawn is 3,000: a bribe of exactly that is contempt.
    l.f.h().force({3000});
    l.f.h().answer("3000");
    choose("But_Bribe_Judge");
    frames(2);
    EXPECT_NE(court_memo().find("contempt of court"), std::string::npos);
    // Contempt costs 500 of the 20,000; the 3,000 offered is not taken on top of it.
    EXPECT_EQ(tally("CASH"), "19500");
    EXPECT_EQ(s().no_bribe_judge, 1);
    // After contempt the judge can't be tried again at once, but the jury still can.
    EXPECT_FALSE(shown("But_Bribe_Judge"));
    EXPECT_TRUE(shown("But_Bribe_Jury"));
    // More than the cash, however it is written: nothing is paid.
    for (const std::string& bribe : {std::string("50000"), std::string("1e309"), std::string(400, '9')}) {
        SCOPED_TRACE(bribe);
        l.f.h().force({0});
        l.f.h().answer(bribe);
        choose("But_Bribe_Jury");
        frames(2);
        EXPECT_NE(court_memo().find(std::string(court_bribe_short)), std::string::npos);
        EXPECT_EQ(tally("CASH"), "19500");
    }
    EXPECT_TRUE(shown("But_Bribe_Judge")) << "offered again while the judge is not bought";
    l.f.h().force({3000});
    // One dollar over the price is enough, and the whole offer is paid: 19,500 less 3,001 is
    // 16,499.
    l.f.h().answer("3001");
    choose("But_Bribe_Judge");
    frames(2);
    EXPECT_NE(court_memo().find("tiny smile"), std::string::npos);
    EXPECT_EQ(tally("CASH"), "16499");
    EXPECT_EQ(s().judge_rigged, 1);
    // With the judge bought there is nothing left to buy from the jury, and the verdict can be
    // called.
    EXPECT_FALSE(shown("But_Bribe_Jury"));
    EXPECT_TRUE(shown("But_Trial_Verdict"));
    choose("But_Trial_Verdict");
    frames(3);
    EXPECT_NE(court_memo().find("affluenza"), std::string::npos);
    go_on(3);
    EXPECT_TRUE(shown("But_Street"));
    EXPECT_FALSE(shown("But_Trial_Verdict"));
    choose("But_Street");
    frames(2);
    EXPECT_EQ(screen(), "rm_main_cities");
    EXPECT_FALSE(case_open());
    EXPECT_EQ(s().judge_rigged, 1) << "bought for the rest of the game";

    // A later trial ends the same way, without a bribe.
    s().busted_fight = 1;
    court();
    // Nothing is forced or answered here, so the verdict can come only from the judge bought in
    // the earlier trial.
    choose("But_Trial_Verdict");
    frames(3);
    EXPECT_NE(court_memo().find("NOT GUILTY"), std::string::npos);
}

TEST_F(Justice_Screens, AJuryTakesItsPriceAndNotADollarLess) {
    s().difficulty = 1;
    s().busted_stash = 1;
    court();
    l.f.h().force({0});
    l.f.h().answer("599");
    choose("But_Bribe_Jury");
    frames(2);
    EXPECT_NE(court_memo().find("not nearly enough"), std::string::npos);
    // A jury that refuses keeps nothing, unlike the judge's contempt, and the judge may still be
    // approached.
    EXPECT_EQ(tally("CASH"), "20000");
    EXPECT_TRUE(shown("But_Bribe_Judge"));
    l.f.h().force({4});
    l.f.h().answer("1800");
    choose("But_Bribe_Jury");
    frames(2);
    EXPECT_NE(court_memo().find("NOT GUILTY verdict"), std::string::npos);
    // The offer is taken in full: 20,000 less 1,800.
    EXPECT_EQ(tally("CASH"), "18200");
    EXPECT_EQ(s().jury_rigged, 1);
    choose("But_Trial_Verdict");
    frames(3);
    EXPECT_NE(court_memo().find("At a loss"), std::string::npos);
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_court.png").string()));
}

TEST_F(Justice_Screens, GuiltyTakesTheWheelsTheGunsTheStashAndTwentyThousand) {
    // The three amounts lie above, at and below the 20,000 taken: 5,000 is left from the first and
    // 0 from the others, never less than nothing.
    const struct {
        double cash;
        const char* left;
    } cases[] = {{25000, "5000"}, {20000, "0"}, {900, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        // The verdict strips the player, so each pass must hand back the stash, the vehicle and
        // the weapon before the next trial. Vehicle and weapon are written both as a tally and as
        // an entry in Stock.ini, and both places are checked afterwards.
        l.slot(0, "Alpha Kush", 7, 900);
        l.tally("STASH", 7);
        l.tally("CASH", c.cash);
        l.tally("TRANSPORT", 3);
        l.tally("WEAPON", 2);
        l.set("Stock.ini", "PlayerTransport", "3", 1);
        l.set("Stock.ini", "PlayerWeapons", "2", 1);
        s().transport_id = 3;
        s().busted_stash = 1;
        s().health = 100;
        court();
        choose("But_Trial_Verdict");
        frames(3);
        EXPECT_NE(court_memo().find("GUILTY"), std::string::npos);
        EXPECT_NE(court_memo().find("dead to the world"), std::string::npos);
        EXPECT_EQ(tally("CASH"), c.left);
        EXPECT_EQ(tally("TRANSPORT"), "0");
        EXPECT_EQ(tally("WEAPON"), "0");
        EXPECT_EQ(tally("STASH"), "0");
        EXPECT_EQ(l.ini("Products.ini", "DopesStash", "0"), "Empty");
        EXPECT_EQ(l.ini("Stock.ini", "PlayerTransport", "3"), "0");
        EXPECT_EQ(l.ini("Stock.ini", "PlayerWeapons", "2"), "0");
        // This flag counts in case_open, so Continue has to end the case before the check below
        // can pass.
        EXPECT_EQ(s().jolt, 1);
        if (c.cash == 25000) {
            EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_court_guilty.png").string()));
        }
        // Set again on each pass, because each one costs a life and the message expects two to be
        // left.
        s().lives = 3;
        go_on(2);
        EXPECT_FALSE(case_open());
        // Dead to the world: the street takes a life, and the game goes on from Downtown LA.
        frames(3);
        EXPECT_EQ(s().lives, 2);
        EXPECT_EQ(l.last_message(), "You died! You lose one life. You have two lives left.");
        frames(3);
        EXPECT_EQ(screen(), "rm_main_cities");
        EXPECT_EQ(s().cur_cty, "Downtown LA");
        EXPECT_EQ(s().health, 100);
    }
}

TEST_F(Justice_Screens, JailScreenshot) {
    s().busted_shooting = 1;
    jail();
    read_charges();
    // One picture shows the charge, the other the choices that appear after Continue.
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_jail.png").string()));
    go_on(3);
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_jail_choices.png").string()));
}

}  // namespace
}  // namespace zv
