// The gang's alley through the real screens, with the draws forced where the story turns: meeting the gang,
// the fist fight broken up and lost, the shoot-out round by round, and running on foot, on a bike and by car.
#include <gtest/gtest.h>

#include "encounters/gang_story.h"
#include "frontend/corner_controls.h"
#include "services/service_fixture.h"

namespace zv {
namespace {

// Plays the gang's screen by pressing its buttons and then reads the memo, the tallies, the
// inventory and the health. meet() sets up the player's goods and opens the screen; a test then
// queues its answers and draws, presses a button, and goes on with Continue until the street or
// the death screen appears. Answers and draws have to be queued before the press or Continue that
// uses them. Draws left unforced, such as the strength of a blow, are checked by range only.
class Gangs : public test::Service_Fixture {
  protected:
    // Standing before the gang with some of everything to lose.
    void meet(double difficulty = 1) {
        // Neither cash, weapon in hand nor transport is set here, so a test that depends on them
        // must set them before calling this.
        f.state().difficulty = difficulty;
        slot(0, "Maui Wowie", 6, 900);
        tally("STASH", 6);
        tally("POCKETS", 40);
        set(stock_ini, "PlayerThreads", "3", 1);
        set(stock_ini, "PlayerWeapons", "2", 1);
        go("rm_gangs");
        // Set after the screen has opened, so that every comparison with health starts from
        // exactly this value.
        f.state().health = health;
    }
    void armed() {
        // The same number as the weapon meet() puts in the inventory, so being stripped has to
        // clear both the tally and the stock row.
        tally("WEAPON", 2);
    }
    void go_on() { press("But_Continue"); }
    bool shown(const std::string& kind) { return f.h().find(kind) != nullptr; }
    void until_left(int limit = 40) {
        // Running out of frames is not a failure here; the caller's check of the screen name
        // afterwards reports it.
        for (int i = 0; i < limit && f.h().screen() == "rm_gangs"; ++i) f.h().frames(1);
    }
    // Everything gone but the basic clothes.
    void expect_stripped() {
        EXPECT_EQ(tally_number("CASH"), 0);
        EXPECT_EQ(tally_number("STASH"), 0);
        EXPECT_EQ(tally_number("WEAPON"), 0);
        EXPECT_EQ(ini(products_ini, "DopesStash", "0"), "Empty");
        // Row 0 is the clothing that must survive, while row 3, given by meet(), must go.
        EXPECT_EQ(ini(stock_ini, "PlayerThreads", "0"), "1");
        EXPECT_EQ(ini(stock_ini, "PlayerThreads", "3"), "0");
        EXPECT_EQ(ini(stock_ini, "PlayerWeapons", "2"), "0");
    }
    double health = 90;
};

TEST_F(Gangs, ARideOnDayFourCanMeetThemAndTheyAskForFive) {
    tally("TRANSPORT", 5);
    tally("DAY", 4);
    tally("CUR_CTY", "Beverly Hills");
    go("rm_main_cities");
    f.h().force({5});
    press("But_City3");
    ASSERT_EQ(f.h().screen(), "rm_gangs");
    EXPECT_EQ(f.state().cur_cty, "Hollywood");
    EXPECT_EQ(memo(), flat(gang_text::demand()));
    EXPECT_NE(gang_text::demand().find("five dollars"), std::string::npos);
    for (const char* b : {"But_Fight", "But_Run", "But_Run_and_Toss"}) EXPECT_TRUE(shown(b)) << b;
    shot("rm_gangs.png");
}

TEST_F(Gangs, AtDifficultyOneAPassingPatrolCarMostlyBreaksTheFistFightUp) {
    meet(1);
    f.h().answer_yes();
    // 10 is the lowest draw that breaks the fight up; at difficulty 1 the range is 100, so 91
    // draws of 100 end this way.
    f.h().force({10});
    press("But_Fight");
    EXPECT_EQ(f.dialogs().log().back(), "question: Are you sure you want to get into a fist fight with several gang-bangers?");
    EXPECT_EQ(memo(), flat(gang_text::police_chirp()));
    EXPECT_TRUE(f.g().sounds.playing(Sound_Role::siren_chirp));
    EXPECT_EQ(f.state().fight_gangs, 0);
    EXPECT_EQ(f.state().fight_finished, 1);
    f.h().frames(6);  // the player reads the memo
    go_on();
    until_left();
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.state().health, health);
    EXPECT_EQ(tally_number("CASH"), 20000);
    EXPECT_EQ(tally_number("STASH"), 6);
}

TEST_F(Gangs, AFistFightLostIsFiveBlowsAndEverythingTaken) {
    meet(1);
    f.h().answer_yes();
    // 9 is the highest draw that still leads to the fight, one below the draw in the test before.
    f.h().force({9});
    press("But_Fight");
    f.h().frames(6);
    EXPECT_EQ(memo(), flat(gang_text::beaten_and_stripped()));
    expect_stripped();
    // The blows are not forced, so from 90 the health may end anywhere between 70 and 90.
    EXPECT_LE(f.state().health, health);
    EXPECT_GE(f.state().health, health - 20) << "five blows of at most 4";
    EXPECT_EQ(text_of("ui_Label_Cash"), "CASH: $0");
    go_on();
    until_left();
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
}

TEST_F(Gangs, AnUnhurtShootOutTakesThreeContinuesTheFirstTimeAndTwoAfterAGangFight) {
    for (double finished : {0.0, 1.0}) {
        // Both rounds share one game, so the flag is set afresh before each; the first round would
        // otherwise leave it changed for the second.
        f.state().fight_finished = finished;
        armed();
        meet(2);
        f.h().answer_yes();
        press("But_Fight");
        EXPECT_EQ(f.dialogs().log().back(), "question: Are you sure you want to shoot it out with several gang-bangers?");
        f.h().frames(3);
        EXPECT_EQ(memo(), flat(gang_text::they_shoot_back()));
        f.h().force({5});  // not above 5: nobody hits
        int continues = 0;
        // The cap of 5 ends the loop if the screen is never left, and the count below then fails.
        while (f.h().screen() == "rm_gangs" && continues < 5) {
            ASSERT_TRUE(shown("But_Continue"));
            go_on();
            ++continues;
            // The frames let the next memo and button appear, or the screen change, before the
            // loop looks again.
            f.h().frames(3);
            if (f.h().screen() == "rm_gangs" && continues == 1) {
                EXPECT_EQ(memo(), flat(gang_text::all_missed()));
            }
        }
        EXPECT_EQ(continues, finished ? 2 : 3);
        EXPECT_EQ(f.h().screen(), "rm_main_cities");
        EXPECT_EQ(f.state().health, health);
        EXPECT_EQ(f.state().gunfight_gangs, 0);
        EXPECT_EQ(f.state().fire_3, 1);
    }
}

TEST_F(Gangs, AWoundCostsItsHealthAndTwoContinuesAndTheWorstKillsAndStrips) {
    const struct {
        int severity;
        double health_after;
    } cases[] = {{2, 40}, {3, 75}, {5, 85}, {8, 89}, {0, 0}};
    // From 90, the severities cost 50, 15, 5 and 1, leaving 40, 75, 85 and 89; the fatal row comes
    // last.
    for (const auto& c : cases) {
        armed();
        tally("TRANSPORT", 5);
        set(stock_ini, "PlayerTransport", "5", 1);
        meet(3);
        f.h().answer_yes();
        press("But_Fight");
        f.h().frames(3);
        // The order matters: 6 is above 5 and so a hit, and the second number is taken as the
        // severity. They are queued only after the opening exchange, so that they serve the
        // Continue below.
        f.h().force({6, c.severity});  // hit, and how badly
        go_on();
        EXPECT_EQ(memo(), flat(gang_text::wounded(c.severity))) << c.severity;
        EXPECT_EQ(f.state().fight_finished, 1);
        go_on();
        until_left();
        // Killed, the player is on the street only for the frame in which the check takes a life.
        EXPECT_EQ(f.h().screen(), c.severity == 0 ? "rm_death" : "rm_main_cities") << c.severity;
        if (c.severity == 0) {
            EXPECT_LT(f.state().health, 1);
            expect_stripped();
            EXPECT_EQ(tally_number("TRANSPORT"), 0);
        } else {
            EXPECT_EQ(f.state().health, c.health_after) << c.severity;
        }
        // meet() sets the health only once the screen is open, so it is put back here for the next
        // row's way in.
        f.state().health = health;
    }
}

TEST_F(Gangs, OnFootTheyCatchSixInTenAndBeatThePlayerSenseless) {
    meet(1);
    // 5 is caught and the 4 used further down gets away, which pins both sides of the boundary.
    f.h().force({5});
    press("But_Run");
    EXPECT_EQ(memo(), flat(gang_text::caught_on_foot()));
    go_on();
    f.h().frames(10);
    expect_stripped();
    // The beating takes a fixed 50 and then up to 28 more, so from 90 the health ends between 12
    // and 40.
    EXPECT_LE(f.state().health, health - 50);
    EXPECT_GE(f.state().health, health - 50 - 28) << "seven blows of at most 4";
    go_on();
    until_left();
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.state().run_from_gangs, 0);

    // The first half stripped the player, so the stash, clothes and weapon are laid out again
    // before the second run.
    meet(1);
    f.h().force({4});
    press("But_Run");
    EXPECT_EQ(memo(), flat(gang_text::lost_on_foot()));
    go_on();
    until_left();
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.state().health, health);
}

TEST_F(Gangs, ABikeCaughtAtTheStarterIsLostAndThenTheBeating) {
    tally("TRANSPORT", 2);
    set(stock_ini, "PlayerTransport", "2", 1);
    meet(1);
    // The same 4 that gets a player on foot away is a failed start on a bike, so the two ways of
    // running read the draw differently.
    f.h().force({4});
    press("But_Run");
    EXPECT_EQ(memo(), flat(gang_text::caught_at_the_starter("Crotch Rocket")));
    EXPECT_EQ(tally_number("TRANSPORT"), 0);
    // The pockets are read back instead of assuming the 40 from meet(), because losing the bike
    // changes them.
    EXPECT_EQ(text_of("ui_Label_Stash"), stash_label_text(6, tally_number("POCKETS"))) << "the bike's pockets are gone";
    go_on();
    f.h().frames(10);
    EXPECT_LE(f.state().health, health - 50);
    // The labels say what the beating left while the story is read.
    EXPECT_EQ(text_of("ui_Label_Cash"), "CASH: $0");
    EXPECT_EQ(text_of("ui_Label_Stash"), stash_label_text(0, tally_number("POCKETS")));
    go_on();
    until_left();
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
}

TEST_F(Gangs, ACarAlwaysGetsAwayForThreeHundredFiftyFiveHundredFiftyOrAHundred) {
    const struct {
        std::vector<std::int64_t> draws;
        double cost;
    } cases[] = {{{4}, 350}, {{3, 3}, 550}, {{1, 2}, 100}};
    // A first draw of 4 settles the stereo alone; otherwise a second draw chooses, as with 3, 3
    // for the wheels and 1, 2 for the protection. Starting from 200, the cash ends at -150, -350
    // and 100.
    for (const auto& c : cases) {
        tally("TRANSPORT", 5);
        tally("CASH", 200);
        meet(1);
        f.h().force(c.draws);
        press("But_Run");
        EXPECT_EQ(tally_number("CASH"), 200 - c.cost) << "it may go below zero";
        go_on();
        until_left();
        EXPECT_EQ(f.h().screen(), "rm_main_cities");
        EXPECT_EQ(f.state().health, health);
    }
}

TEST_F(Gangs, RunAndTossAsOnThePoliceScreenButTheGangGoesForTheWeed) {
    meet(2);
    // The amount to toss: 4 of the 6 held leaves 2, which both the tally and the stash slot must
    // show.
    f.h().answer("4");
    press("But_Run_and_Toss");
    EXPECT_EQ(tally_number("STASH"), 2);
    EXPECT_EQ(ini(products_ini, "DopesStashPounds", "0"), "2");
    EXPECT_NE(memo().find("The gang-bangers dive on it"), std::string::npos) << memo();
    EXPECT_EQ(memo().find("off the street"), std::string::npos) << "a gang cleans up no street: " << memo();
    go_on();
    until_left();
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.state().health, health);
}

}  // namespace
}  // namespace zv
