// A police stop played through rm_cops, with the draws forced.
#include <gtest/gtest.h>

#include "assets/police_art.h"
#include "encounter_fixture.h"
#include "encounters/effects.h"
#include "encounters/encounter_screen.h"
#include "encounters/police_stop.h"
#include "encounters/police_words.h"
#include "support/shots.h"

namespace zv {
namespace {

// A stop at difficulty 2 with $20,000 and nothing in the trunk, on the way into Downtown LA.
class Police_Stop : public ::testing::Test, protected test::Encounter_Fixture {
  protected:
    // The trunk is empty by default, so a test that wants weed found must fill the slots as well
    // as the STASH tally.
    void SetUp() override {
        l.tally("CASH", 20000);
        l.tally("STASH", 0);
        l.tally("POCKETS", 40);
    }
    // Opening the room again starts a new stop, which lets one test play several in a row with the
    // state carried over between them.
    void stop() {
        l.open("rm_cops");
        ASSERT_EQ(screen(), "rm_cops");
    }
    // Declaring memo here hides the fixture's own function of that name, so this one calls it by
    // its full name and the overload below passes any other box on to it.
    std::string memo() { return Encounter_Fixture::memo(s().cops_memo); }
    std::string memo(const Instance_Ref& box) { return Encounter_Fixture::memo(box); }
    // Cooperating: the stop opens, the draw that decides the search is forced, and the search is allowed or
    // declined.
    void cooperate(std::int64_t draw, bool decline_search) {
        // The room is opened before the draw is forced, so nothing drawn on entering can use it
        // up.
        stop();
        l.f.h().force({draw});
        // The question is put so that yes declines the search and no allows it.
        if (decline_search) l.f.h().answer_yes();
        else l.f.h().answer_no();
        choose("But_Cooperate");
        frames(3);
    }
    // The deal for what they found, answered, and the story goes on.
    void deal(bool take) {
        // The answer must be waiting before Continue, since the deal is offered as the story moves
        // on.
        if (take) l.f.h().answer_yes();
        else l.f.h().answer_no();
        go_on();
    }
    // This is the stop waiting for a decision. Tests use it after a refusal or a cancelled choice
    // to show that the player is back at the start and not stuck on Continue.
    void five_choices_shown() {
        for (const char* b : {"But_Cooperate", "But_Bribe_Cops", "But_Fight", "But_Run", "But_Run_and_Toss"})
            EXPECT_TRUE(shown(b)) << b;
        EXPECT_FALSE(shown("But_Continue"));
    }
};

// The stop shows the vehicle the player drives, in its own picture, and hides it under a flash like the
// rest of the scene.
TEST_F(Police_Stop, ShowsTheVehicleThePlayerDrives) {
    // Whole ids pick the picture of the same number; 3.5 matches no vehicle and falls back to
    // picture 0.
    const struct {
        double transport_id;
        int frame;
    } cases[] = {{4, 4}, {10, 10}, {2, 2}, {11, 11}, {3.5, 0}};
    std::vector<std::vector<RGBA_Pixel>> seen;
    const Rect& box = stop_vehicle_box;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transport_id);
        s().transport_id = c.transport_id;
        stop();
        auto* vehicle = dynamic_cast<Stop_Vehicle*>(l.f.rt().first_of("Stop_Vehicle"));
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->key(), c.frame);
        frames(1);
        // The pixels come as one flat array of rows 960 wide, so the pixel at x, y sits at y * 960
        // + x. Only the vehicle's box is cut out, so that changes elsewhere on the screen don't
        // count.
        const auto screen = l.f.g().canvas().read_screen();
        std::vector<RGBA_Pixel> part;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x)
                part.push_back(screen[static_cast<std::size_t>(y) * 960 + static_cast<std::size_t>(x)]);
        // Each picture is compared with all the earlier ones and must differ in more than a
        // twentieth of its pixels: in a box of 1,000 pixels, at least 51. A few stray pixels are
        // therefore not enough to pass.
        for (const auto& other : seen) {
            std::size_t differ = 0;
            for (std::size_t i = 0; i < part.size(); ++i)
                differ += part[i].r != other[i].r || part[i].g != other[i].g || part[i].b != other[i].b;
            EXPECT_GT(differ, part.size() / 20) << "each vehicle has its own picture";
        }
        seen.push_back(part);
        if (c.transport_id == 10) {
            EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_cops_school_bus.png").string()));
        }
    }
    Turn_BG_Red(l.f.g());
    // The flash shows only once a frame has been drawn.
    frames(1);
    const auto flashed = l.f.g().canvas().read_screen();
    const auto middle = static_cast<std::size_t>(box.y + box.h / 2) * 960 + static_cast<std::size_t>(box.x + box.w / 2);
    const RGBA_Pixel& p = flashed[middle];
    EXPECT_TRUE(p.r == 255 && p.g == 0 && p.b == 0) << "the flash covers the vehicle too";
}

TEST_F(Police_Stop, OpensWithTheGreetingTheFiveChoicesAndTheSiren) {
    stop();
    EXPECT_NE(memo().find("License, registration and proof of insurance"), std::string::npos);
    five_choices_shown();
    EXPECT_TRUE(l.f.g().sounds.playing(Sound_Role::siren));
    // Without this the siren of the first stop could still be playing and the check after the
    // second would fail for the wrong reason.
    l.f.g().audio().stop_all();
    s().gunfight_cops = 1;
    stop();
    EXPECT_FALSE(l.f.g().sounds.playing(Sound_Role::siren)) << "after a shoot-out the siren is not heard again";
}

TEST_F(Police_Stop, ABribeAtOrAboveTheFloorIsTakenAndBelowItCostsAPunch) {
    // With the floor forced to 300, the rows sit on it, just above, just below and at all the
    // cash. The negative offer is treated as too small, not as a cancelled bribe.
    const struct {
        const char* bribe;
        bool taken;
        const char* cash_after;
    } cases[] = {{"300", true, "19700"}, {"301", true, "19699"}, {"20000", true, "0"}, {"299", false, "20000"},
                 {"-5", false, "20000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bribe);
        // Cash and health are put back for each row, so every amount is reckoned from 20,000 and
        // 100.
        l.tally("CASH", 20000);
        s().health = 100;
        stop();
        // The floor, then (for a refusal) the punch's pain level 1.
        l.f.h().force({300, 0});
        l.f.h().answer(c.bribe);
        choose("But_Bribe_Cops");
        frames(2);
        EXPECT_EQ(tally("CASH"), c.cash_after);
        if (c.taken) {
            // The player reads that it worked before driving on.
            frames(4);
            EXPECT_EQ(screen(), "rm_cops");
            EXPECT_NE(memo().find("stopped the wrong car"), std::string::npos) << memo();
            // The story writes amounts with a thousands comma, so only the row of 20000 needs
            // another spelling; the rest have no comma to add.
            EXPECT_NE(memo().find("$" + std::string(c.bribe == std::string("20000") ? "20,000" : c.bribe)),
                      std::string::npos);
            ASSERT_TRUE(shown("But_Continue"));
            go_on(3);
            EXPECT_EQ(screen(), "rm_main_cities");
            EXPECT_EQ(s().bribe_cops, 0);
            EXPECT_EQ(s().freedom_bribe, 0);
            // The checks below are for a refused bribe, and a paid one has already left the stop.
            continue;
        }
        frames(3);
        EXPECT_NE(memo().find("wouldn't buy doughnuts"), std::string::npos);
        EXPECT_EQ(s().health, 97) << "a punch at pain level 1";
        ASSERT_TRUE(shown("But_Continue"));
        go_on(3);
        EXPECT_EQ(screen(), "rm_cops");
        five_choices_shown();
        EXPECT_EQ(s().punched, 0);
        // Drops whatever forced draw is still waiting, so that none slips from this row into the
        // next.
        l.f.g().random().clear_forced();
    }
}

TEST_F(Police_Stop, ABribeOfNothingOrMoreThanTheCashStartsTheStopAgainAndTakesNothing) {
    stop();
    const std::string tally_before = file("Tally.ini");
    const std::string nines(400, '9');
    // The words that aren't a number and the plain 0 count as no bribe. 20001 is one dollar over
    // the cash, 1e300 still fits a double, and 1e309 and the nines do not; those four must all be
    // refused as too large.
    for (const char* answer : {"0", "", "lots", "20001", "1e300", "1e309", nines.c_str()}) {
        SCOPED_TRACE(answer);
        l.f.h().answer(answer);
        // The stop is not reopened between answers, so each one also proves that the one before it
        // gave the choices back.
        choose("But_Bribe_Cops");
        frames(3);
        const bool none = std::string(answer) == "0" || *answer == 0 || std::string(answer) == "lots";
        EXPECT_EQ(l.last_message(), none ? std::string(bribe_cancelled) : std::string(bribe_too_large));
        EXPECT_EQ(screen(), "rm_cops");
        five_choices_shown();
    }
    // The whole file is compared, so a change to any tally would show, not just one to the cash.
    EXPECT_EQ(file("Tally.ini"), tally_before);
    EXPECT_FALSE(l.f.g().sounds.playing(Sound_Role::siren) && s().bribe_cops == 0);
}

TEST_F(Police_Stop, CooperatingWithTenThousandIsFreeAndWithOneDollarMoreTheCashIsFound) {
    // Nothing in the trunk, and the player lets them search.
    l.tally("CASH", 10000);
    cooperate(5, false);
    EXPECT_NE(memo().find("bold career move"), std::string::npos);
    go_on();
    EXPECT_NE(memo().find("fossilized french fry"), std::string::npos);
    go_on();
    EXPECT_EQ(screen(), "rm_main_cities");
    EXPECT_EQ(tally("CASH"), "10000");

    l.tally("CASH", 10001);
    cooperate(5, false);
    go_on();
    EXPECT_NE(memo().find("$10,001 in cash"), std::string::npos);
    EXPECT_EQ(s().busted_cash, 1);
    deal(true);
    EXPECT_EQ(screen(), "rm_main_cities");
    // Half of 10,001 is 5,000.5, and the half dollar is dropped.
    EXPECT_EQ(tally("CASH"), "5000") << "half, rounded down";
    EXPECT_EQ(s().busted_cash, 0);
}

TEST_F(Police_Stop, DecliningTheSearchMostlyWorksAndTheDealTakesTheStash) {
    // Declined, and the draw above 2: they give up.
    cooperate(3, true);
    EXPECT_NE(memo().find("doughnut shop"), std::string::npos);
    go_on();
    EXPECT_EQ(screen(), "rm_main_cities");

    // Declined with a 2: they smell it anyway, find 12 lbs, and the deal is taken.
    l.slot(0, "Alpha Kush", 7, 900);
    l.slot(1, "Beta Bud", 5, 1100);
    // The tally has to match the slots, 7 and 5 making 12, since the story gives the total and the
    // deal empties both slots.
    l.tally("STASH", 12);
    cooperate(2, true);
    EXPECT_NE(memo().find("probable cause"), std::string::npos);
    go_on();
    EXPECT_NE(memo().find("12 lbs of weed"), std::string::npos);
    EXPECT_NE(memo().find("$20,000"), std::string::npos);
    deal(true);
    const auto& log = l.f.dialogs().log();
    // The question is still the last entry after the drive away, so no other dialog followed the
    // deal.
    EXPECT_NE(log.back().find("half of the cash"), std::string::npos);
    EXPECT_NE(log.back().find("Will you take their deal?"), std::string::npos);
    EXPECT_EQ(screen(), "rm_main_cities");
    EXPECT_EQ(tally("STASH"), "0");
    EXPECT_EQ(tally("CASH"), "10000");
    EXPECT_EQ(l.ini("Products.ini", "DopesStash", "0"), "Empty");
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "1"), "0");
}

TEST_F(Police_Stop, RefusingTheDealGoesToJail) {
    l.slot(0, "Alpha Kush", 7, 900);
    l.tally("STASH", 7);
    // 500 is far under the 10,000 that passes without notice, so only the weed is charged.
    l.tally("CASH", 500);
    cooperate(1, false);
    go_on();
    deal(false);
    EXPECT_EQ(screen(), "rm_jail");
    EXPECT_EQ(s().busted_stash, 1);
    EXPECT_EQ(s().busted_cash, 0);
    // A refused deal takes nothing, and jail has not touched the stash by this point.
    EXPECT_EQ(tally("STASH"), "7");
}

TEST_F(Police_Stop, RefusingTheDealWithOnlyCashFoundWalksOutWithTheLawyer) {
    l.tally("CASH", 10001);
    cooperate(1, false);
    go_on();
    deal(false);
    ASSERT_EQ(screen(), "rm_jail");
    go_on(3);
    EXPECT_NE(memo(s().jail_memo).find("15% fee"), std::string::npos);
    choose("But_Street");
    frames(2);
    EXPECT_EQ(screen(), "rm_main_cities");
    // Refusing pays here: the lawyer leaves 8,500 of the 10,001, where the deal would have left
    // 5,000.
    EXPECT_EQ(tally("CASH"), "8500");
    EXPECT_EQ(s().busted_cash, 0);
}

TEST_F(Police_Stop, TheHolyManDoesNotFightAndNoOneFightsWithoutSayingYes) {
    // At difficulty 4 the refusal comes before any question, so no answer is set for it.
    s().difficulty = 4;
    stop();
    choose("But_Fight");
    frames(2);
    EXPECT_EQ(l.last_message(), holy_man_refusal);
    five_choices_shown();
    // Back at difficulty 2 in the same stop, the question is asked, and a no must bring the
    // choices back as well.
    s().difficulty = 2;
    l.f.h().answer_no();
    choose("But_Fight");
    frames(3);
    EXPECT_EQ(l.last_box(), "question: " + std::string(fists_question));
    five_choices_shown();
}

TEST_F(Police_Stop, AFistFightEndsInJailWithTheStashCharged) {
    l.slot(0, "Alpha Kush", 3, 900);
    l.tally("STASH", 3);
    stop();
    // Taken after the stop has opened, so only the fight itself could change it.
    const double health = s().health;
    l.f.h().answer_yes();
    choose("But_Fight");
    frames(2);
    EXPECT_NE(memo().find("possession for sale of the 3 lbs"), std::string::npos);
    EXPECT_EQ(s().busted_fight, 1);
    EXPECT_EQ(s().busted_stash, 1);
    go_on();
    EXPECT_EQ(screen(), "rm_jail");
    EXPECT_EQ(s().health, health) << "the beating costs no health";
}

TEST_F(Police_Stop, AShootOutAtDifficultyThreeNeverGetsAway) {
    // The forced severity decides the end: 0 kills, 1 and 2 cost half the health and lead to jail.
    // For the deadly row the screen and health columns are not compared, because the loss of a
    // life has been dealt with by the time Continue returns.
    const struct {
        std::int64_t severity;
        const char* screen;
        double health;
    } cases[] = {{0, "rm_death", 0}, {1, "rm_jail", 50}, {2, "rm_jail", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.severity);
        s().difficulty = 3;
        s().weapon_id = 2;
        s().health = 100;
        s().busted_shooting = 0;
        l.tally("CASH", 20000);
        stop();
        l.f.h().force({c.severity});
        l.f.h().answer_yes();
        choose("But_Fight");
        EXPECT_EQ(l.last_box(), "question: " + std::string(guns_question));
        frames(5);
        ASSERT_TRUE(shown("But_Continue"));
        // Three lives before the death make the message say that two are left.
        s().lives = 3;
        go_on();
        if (c.severity == 0) {
            // On the street only for the frame in which the check takes the life.
            EXPECT_EQ(s().lives, 2);
            EXPECT_EQ(l.last_message(), "You died! You lose one life. You have two lives left.");
            EXPECT_EQ(tally("CASH"), "10000") << "shot dead on rm_cops: half the cash";
            EXPECT_EQ(l.ini("Stock.ini", "PlayerThreads", "0"), "1");
            EXPECT_EQ(s().shot_dead, 0);
        } else {
            EXPECT_EQ(screen(), c.screen);
            EXPECT_EQ(s().busted_shooting, 1);
        }
        // Health is checked before the location screen's own check can act on it.
        if (c.severity != 0) {
            EXPECT_EQ(s().health, c.health);
        }
        // This marks that a shoot-out has happened and would otherwise carry over into the stop of
        // the next row.
        s().gunfight_cops = 0;
    }
}

TEST_F(Police_Stop, RunningAndCaughtRidingMeetsTheSpikeStripOnFootTheDog) {
    // An id of 2 means riding and 0 on foot; the expected story switches on the same value.
    for (double transport : {2.0, 0.0}) {
        SCOPED_TRACE(transport);
        s().transport_id = transport;
        s().busted_running = s().bitten_by_police_dog = 0;
        l.tally("CASH", 12000);
        stop();
        // Set after the stop has opened, so the 80 below shows exactly the 20 lost in being
        // caught.
        s().health = 100;
        // Not hit (6), not away (14).
        l.f.h().force({6, 14});
        choose("But_Run");
        frames(7);
        EXPECT_NE(memo().find(transport > 1 ? "spike strip" : "four-legged cop"), std::string::npos);
        EXPECT_NE(memo().find("$12,000 under the seat"), std::string::npos);
        EXPECT_EQ(s().health, 80);
        EXPECT_EQ(s().busted_running, 1);
        // 12,000 is over the 10,000 allowed, so the cash is charged along with the running.
        EXPECT_EQ(s().busted_cash, 1);
        go_on(2);
        EXPECT_EQ(screen(), "rm_police_dog");
        l.f.g().random().clear_forced();
    }
}

TEST_F(Police_Stop, ARunnerWhoGetsAwayPressesContinueTwice) {
    // The first draw settles the wound: 6 misses, 7 costs 5 health and 10 costs 10. The second
    // settles the escape: after a miss 15 gets away, while the 14 of the test before was caught.
    const struct {
        std::vector<std::int64_t> draws;
        double health;
        const char* story;
    } cases[] = {{{6, 15}, 100, "The cops missed"}, {{7, 2}, 95, "big bleeding hole"}, {{10, 9}, 90, "still walk"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        s().health = 100;
        stop();
        l.f.h().force(c.draws);
        choose("But_Run");
        frames(7);
        EXPECT_NE(memo().find(c.story), std::string::npos);
        EXPECT_EQ(s().health, c.health);
        go_on(3);
        EXPECT_EQ(screen(), "rm_cops") << "a second Continue";
        // The first Continue only moves the story on; leaving the stop takes this second one.
        go_on(3);
        EXPECT_EQ(screen(), "rm_main_cities");
        EXPECT_EQ(s().run_from_cops, 0);
        EXPECT_EQ(s().busted_running, 0);
    }
}

TEST_F(Police_Stop, TheDogBitesTwentyTwoTimesAndTheRunnerGoesToJail) {
    s().busted_running = s().bitten_by_police_dog = s().run_from_cops = 1;
    // Bites 1 to 20, then the two of the last round: all of the hardest kind but the third, which only
    // jolts, for a look at the dog.
    std::vector<std::int64_t> picks(22, 0);
    picks[2] = 4;
    l.f.h().force(picks);
    // The room is entered directly, so the flags set above stand in for the run that would
    // normally lead here.
    l.f.rt().goto_screen("rm_police_dog");
    frames(1);
    s().health = 100;
    ASSERT_EQ(screen(), "rm_police_dog");
    EXPECT_FALSE(shown("But_Save")) << "no saving with a dog on the leg";
    frames(4);
    EXPECT_EQ(shown_layer(l.f.g()), layer_scene);
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_police_dog.png").string()));
    // One frame later the red layer replaces the scene, which fixes the timing of the flash: plain
    // at the fifth frame, red at the sixth.
    frames(1);
    EXPECT_EQ(shown_layer(l.f.g()), layer_red);
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_police_dog_bite.png").string()));
    frames(19);
    EXPECT_EQ(screen(), "rm_jail");
    // Each hard bite costs 3, so 21 of them take 63 and leave 37.
    EXPECT_EQ(s().health, 100 - 21 * 3) << "21 hard bites and one that missed";
    EXPECT_EQ(s().run_from_cops, 0);
    // Nothing left over means that all 22 forced draws were used, so the dog did not stop early.
    EXPECT_EQ(l.f.g().random().forced_left(), 0u);
}

TEST_F(Police_Stop, ScreenshotMidFlash) {
    stop();
    // A refused bribe: the punch's red flash over the stop.
    l.f.h().force({300, 0});
    // An offer of 10 is under the forced floor of 300, so it brings the punch.
    l.f.h().answer("10");
    choose("But_Bribe_Cops");
    frames(3);
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_cops_flash.png").string()));
    go_on(3);
    // Ten more frames let the flash pass, so the second picture shows the stop as the player finds
    // it again.
    frames(10);
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_cops.png").string()));
}

}  // namespace
}  // namespace zv
