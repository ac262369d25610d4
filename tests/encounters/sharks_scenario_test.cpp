// The loan shark's collectors through the real screens: arriving with the debt due, paying now (a dollar
// short and in full), paying later, fighting and running, with the draws forced where the story turns.
#include <gtest/gtest.h>

#include "encounters/shark_story.h"
#include "services/service_fixture.h"

namespace zv {
namespace {

// A new game: $20,000 in hand and a debt of $25,000, the collectors waiting.
class Sharks : public test::Service_Fixture {
  protected:
    // Tests write their tallies before calling this. Health is set after the screen has opened,
    // and the same 90 is kept in the fixture as the baseline for later losses and gains.
    void meet() {
        go("rm_sharks");
        health = f.state().health = 90;
    }
    void choose(const std::string& button) { press(button); }
    void go_on() { press("But_Continue"); }
    bool shown(const std::string& kind) { return f.h().find(kind) != nullptr; }
    // Frames until the screen has changed, at most `limit`.
    void until_left(int limit = 40) {
        for (int i = 0; i < limit && f.h().screen() == "rm_sharks"; ++i) f.h().frames(1);
    }
    double health = 90;
};

// The trip starts in Beverly Hills so that pressing Downtown is a real move. The city has already
// changed when the collectors appear, so the player meets them at the destination.
TEST_F(Sharks, TheyWaitInDowntownOnceTheDebtIsDue) {
    tally("CUR_CTY", "Beverly Hills");
    tally("DAY", 10);
    go("rm_main_cities");
    f.h().force({1});  // the danger roll itself finds nothing
    press("But_City1");
    EXPECT_EQ(f.h().screen(), "rm_sharks");
    EXPECT_EQ(f.state().cur_cty, "Downtown LA");
    EXPECT_EQ(memo().rfind("Where's my money?", 0), 0u);
    for (const char* b : {"But_Pay_Now", "But_Pay_Later", "But_Fight", "But_Run"}) EXPECT_TRUE(shown(b)) << b;
    EXPECT_FALSE(shown("But_Continue"));
    shot("rm_sharks.png");
}

// With 24999 against 25000 nothing is taken in part: the cash stays whole and the debt grows at
// once to 25000 x 1.0215 = 25537.50. The punch comes after Continue, and its flag is cleared by
// the time the city screen is back.
TEST_F(Sharks, PayNowADollarShortAddsADaysVigOnTheSpotAndAPunch) {
    tally("CASH", 24999);
    meet();
    choose("But_Pay_Now");
    EXPECT_EQ(f.state().tl, "tl_Pay_Now");
    EXPECT_NEAR(tally_number("DEBT"), 25000 * 1.0215, 1e-9);
    EXPECT_EQ(tally_number("CASH"), 24999);
    EXPECT_EQ(f.state().beaten_by_sharks, 1);
    EXPECT_NE(memo().find("another day's vig"), std::string::npos);
    for (const char* b : {"But_Pay_Now", "But_Pay_Later", "But_Fight", "But_Run", "But_Save", "But_Help"})
        EXPECT_FALSE(shown(b)) << b;
    go_on();
    EXPECT_FALSE(shown("But_Continue")) << "it hides as it is released on this screen";
    until_left();
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    // The punch is a random draw that is not forced here, so the test checks a range: from 90,
    // health must end between 87 and 89.
    EXPECT_LE(f.state().health, health - 1);
    EXPECT_GE(f.state().health, health - 3) << "one punch of 1 to 3";
    EXPECT_EQ(f.state().beaten_by_sharks, 0);
}

TEST_F(Sharks, ADebtGrownOnTheSpotIsKeptToTheCent) {
    tally("CASH", 100);
    tally("DEBT", 34133);
    meet();
    choose("But_Pay_Now");
    // The file's text and the field in memory are both compared, so rounding just one of them
    // would fail here.
    EXPECT_EQ(ini(tally_ini, "TALLY", "DEBT"), "34866.86") << "34133 x 1.0215 = 34866.8595";
    EXPECT_EQ(f.state().debt, 34866.86);
}

// Cash equal to the debt is enough to pay it, the other side of the boundary from the dollar-short
// test. Health stays at 90 because no blow follows a full payment.
TEST_F(Sharks, PayNowWithExactlyTheDebtPaysInFullAndLeavesNothing) {
    tally("CASH", 25000);
    meet();
    choose("But_Pay_Now");
    EXPECT_EQ(tally_number("CASH"), 0);
    EXPECT_EQ(tally_number("DEBT"), 0);
    EXPECT_EQ(memo(), flat(shark_text::pay_now_paid()));
    EXPECT_EQ(text_of("ui_Label_Cash"), "CASH: $0");
    go_on();
    until_left();
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.state().health, health);
    EXPECT_EQ(f.state().pay_now, 0);
}

TEST_F(Sharks, PayLaterIsFiveBlowsAndTheDebtStaysAsItWas) {
    meet();
    choose("But_Pay_Later");
    EXPECT_EQ(memo(), flat(shark_text::pay_later()));
    go_on();
    until_left();
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_LE(f.state().health, health);
    // Five blows of at most 4 take no more than 20, so health ends no lower than 70. The blows are
    // not forced, hence the range.
    EXPECT_GE(f.state().health, health - 20);
    EXPECT_EQ(tally_number("DEBT"), 25000);
    EXPECT_EQ(f.state().pay_later, 0);
}

TEST_F(Sharks, AFightCostsTwentyFourBlowsTheGunAndFromTheFlushTwoHundred) {
    const struct {
        // The cash threshold lies above 9999: 10000 loses 200 and leaves 9800, while 9999 is left
        // alone. Weapon 0 has an empty name, so the story is also checked for a player with no
        // gun.
        double cash, weapon, cash_after;
        const char* weapon_name;  // as the store sells it
    } cases[] = {{10000, 1, 9800, "Switchblade"}, {9999, 4, 9999, "9mm Semi-Auto"}, {10000, 0, 9800, ""}, {500, 0, 500, ""}};
    // One game runs through all four cases. Cash, weapon and health are set afresh each time, but
    // the debt is not, so it must come through every fight unchanged.
    for (const auto& c : cases) {
        tally("CASH", c.cash);
        tally("WEAPON", c.weapon);
        meet();
        f.h().answer_yes();
        choose("But_Fight");
        EXPECT_EQ(f.dialogs().log().back(), "question: Are you sure you want to start a fight with your bruiser of a loanshark?");
        // Twenty of the twenty-four blows are charged as a flat 20 when the fight starts, 90 to
        // 70. The last four land after Continue and can bring it down to 54.
        EXPECT_EQ(f.state().health, health - 20);
        go_on();
        f.h().frames(10);
        EXPECT_LE(f.state().health, health - 20);
        EXPECT_GE(f.state().health, health - 36) << "four blows of at most 4";
        go_on();
        EXPECT_EQ(memo(), flat(shark_text::fight_robbed(c.cash > 9999, c.weapon_name, c.cash_after, 25000)));
        EXPECT_EQ(tally_number("CASH"), c.cash_after) << c.cash;
        EXPECT_EQ(tally_number("WEAPON"), 0);
        EXPECT_EQ(tally_number("DEBT"), 25000);
        go_on();
        until_left();
        EXPECT_EQ(f.h().screen(), "rm_main_cities") << c.cash;
        EXPECT_EQ(f.state().fight_sharks, 0);
    }
}

// At difficulty 4 the fight is refused by a message before any question is asked. The second half
// goes on without reopening the screen, so the refusal must leave the Fight button usable.
TEST_F(Sharks, AHolyManDoesNotFightAndANoStartsNothing) {
    f.state().difficulty = 4;
    meet();
    choose("But_Fight");
    EXPECT_EQ(last_message(), "Sorry, but Ascetic Holy Men such as the Samhu of India, do not believe in violence.");
    f.state().difficulty = 2;
    f.h().answer_no();
    choose("But_Fight");
    f.h().frames(5);
    EXPECT_TRUE(shown("But_Fight"));
    EXPECT_EQ(f.state().health, health);
    EXPECT_EQ(f.state().fight_sharks, 0);
}

TEST_F(Sharks, RunningAwayGainsEightHealthAndOneContinue) {
    meet();
    // The forced draw decides how the run ends: 7 escapes here, while the tests below use 6 for
    // tripping and 3 for the taser.
    f.h().force({7});
    choose("But_Run");
    EXPECT_EQ(f.state().health, 98);
    EXPECT_EQ(memo(), flat(shark_text::run_outcome(Shark_Run::escaped)));
    go_on();
    f.h().frames(3);
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
}

// Tripping takes 25 at once, 90 to 65, and then eight blows of at most 4 follow. The floor is
// therefore 65 - 32 = 33.
TEST_F(Sharks, TrippingCostsTwentyFiveAndEightBlowsAndTheGun) {
    tally("WEAPON", 2);
    meet();
    f.h().force({6});
    choose("But_Run");
    EXPECT_EQ(f.state().health, health - 25);
    go_on();
    f.h().frames(14);
    EXPECT_LE(f.state().health, health - 25);
    EXPECT_GE(f.state().health, health - 25 - 32);
    EXPECT_NE(memo().find("Nice toy"), std::string::npos);
    EXPECT_EQ(tally_number("WEAPON"), 0);
    go_on();
    until_left();
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.state().beaten_by_sharks, 0);
}

TEST_F(Sharks, TheTaserBlacksTheScreenOutShakesItLongAndTheSharkWakesThePlayer) {
    tally("WEAPON", 1);
    meet();
    f.h().force({3});
    choose("But_Run");
    EXPECT_EQ(f.state().tasered, 1);
    EXPECT_EQ(f.state().health, health - 15);
    ASSERT_TRUE(f.h().click("But_Continue"));
    // Frames are stepped one at a time until the taser appears, because the checks below depend on
    // the exact frame counted from that moment.
    for (int i = 0; i < 10 && !shown("Taser"); ++i) f.h().frames(1);
    ASSERT_TRUE(shown("Taser"));
    f.h().frames(1);  // its first step blacks the screen out
    // The blackout hides the backgrounds, the market list and the cash label together. Three
    // frames later the picture and the list must be back, while Save stays hidden as it is
    // throughout the encounter.
    for (const Background_Layer& l : f.rt().backgrounds()) EXPECT_FALSE(l.visible);
    EXPECT_FALSE(shown("ui_listbox_ext_Diner"));
    EXPECT_FALSE(shown("ui_Label_Cash"));
    f.h().frames(1);  // the sparks start
    shot("rm_sharks_taser.png");
    f.h().frames(2);
    EXPECT_TRUE(f.rt().backgrounds()[0].visible);
    EXPECT_TRUE(shown("ui_listbox_ext_Diner"));
    EXPECT_FALSE(shown("But_Save")) << "the game buttons stay hidden";
    ASSERT_TRUE(shown("Buzz"));
    shot("rm_sharks_sparks.png");
    f.h().frames(10);
    EXPECT_NE(memo().find("LIKE having fingers"), std::string::npos);
    EXPECT_NE(memo().find("Nice toy"), std::string::npos) << "the gun taken is mentioned to the end";
    EXPECT_EQ(tally_number("WEAPON"), 0);
    ASSERT_TRUE(shown("But_Continue"));
    go_on();
    until_left();
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.state().tasered, 0);
    EXPECT_EQ(f.state().run_from_sharks, 0);
}

}  // namespace
}  // namespace zv
