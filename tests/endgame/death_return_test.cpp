// Where the game goes on after a death: Downtown LA, whatever killed the player and wherever.
#include <gtest/gtest.h>

#include <functional>

#include "encounters/encounter_fixture.h"
#include "market/money.h"
#include "support/shots.h"
#include "ui/screen_button.h"

namespace zv {
namespace {

using Fixture = test::Encounter_Fixture;

// The ways a trip north ends in a death, each played through its screens from the moment it starts.
void die_in_a_gang_shoot_out(Fixture& e) {
    e.s().difficulty = 3;
    e.l.tally("WEAPON", 2);
    e.l.open("rm_gangs");
    e.l.f.h().answer_yes();
    e.choose("But_Fight");
    e.frames(6);
    e.l.f.g().random().force({6, 0});  // hit, and bleeding out
    e.go_on();
    e.go_on();
}

void die_in_a_police_shoot_out(Fixture& e) {
    e.s().difficulty = 3;
    e.s().weapon_id = 2;
    e.l.open("rm_cops");
    e.l.f.g().random().force({0});  // shot dead
    e.l.f.h().answer_yes();
    e.choose("But_Fight");
    e.frames(5);
    e.go_on();
}

void die_to_a_guilty_verdict(Fixture& e) {
    e.s().busted_stash = 1;
    e.l.open("rm_court");
    e.choose("But_Trial_Verdict");
    e.frames(4);
    e.go_on();
}

void die_picking_at_the_wound(Fixture& e) {
    e.l.open("rm_main_counties");
    e.s().health = 5;
    e.choose("Bar_Health");
}

// Frames until the life is taken and the game has gone on past the death screen.
void until_back(Fixture& e) {
    for (int i = 0; i < 60 && (e.s().lives == 3 || e.screen() != "rm_main_cities"); ++i) e.frames(1);
    e.frames(2);
}

// From the county, a look at LA's screen, which shows no market for a player who is not there.
void die_picking_while_looking_at_la(Fixture& e) {
    e.l.open("rm_main_counties");
    e.choose("But_Switch");
    e.frames(3);
    ASSERT_EQ(e.s().inbetween, 1);
    e.s().health = 5;
    e.choose("Bar_Health");
}

TEST(Death_Return, ADeathUpNorthGoesOnInDowntownLAWithItsServicesAndAMarketPricedThere) {
    const struct {
        const char* how;
        void (*die)(Fixture&);
    } cases[] = {
        {"gang shoot-out", die_in_a_gang_shoot_out},
        {"police shoot-out", die_in_a_police_shoot_out},
        {"guilty verdict", die_to_a_guilty_verdict},
        {"picking at the wound", die_picking_at_the_wound},
        {"picking at it on a look at LA", die_picking_while_looking_at_la},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Fixture e;
        e.l.tally("CUR_CTY", "Humboldt Co.");
        e.l.tally("PRV_CTY", "Downtown LA");
        e.s().cur_cty = "Humboldt Co.";
        // The county's market, marked so that a price left from it shows.
        for (int p = 0; p < 12; ++p) e.l.set(products_ini, "DopesCurLocPrices", std::to_string(p), 1);
        c.die(e);
        until_back(e);
        ASSERT_EQ(e.screen(), "rm_main_cities");
        EXPECT_EQ(e.s().lives, 2);
        EXPECT_EQ(e.s().health, 100);
        EXPECT_EQ(e.s().cur_cty, "Downtown LA");
        EXPECT_EQ(e.tally("CUR_CTY"), "Downtown LA");
        EXPECT_EQ(e.tally("PRV_CTY"), "Humboldt Co.");
        auto* here = dynamic_cast<Screen_Button*>(e.l.f.h().find("But_City1"));
        ASSERT_NE(here, nullptr);
        EXPECT_TRUE(here->selected()) << "Downtown LA is marked as the place the player is";
        for (const char* b : {"But_Sell", "But_Bank", "But_Real_Estate", "But_Wheels", "But_Store", "But_Diner"})
            EXPECT_TRUE(e.shown(b)) << b;
        auto* market = dynamic_cast<ui_listbox_ext_Diner*>(e.l.f.h().find("ui_listbox_ext_Diner", 3));
        ASSERT_NE(market, nullptr);
        ASSERT_FALSE(market->table.empty());
        EXPECT_FALSE(market->table[0][0].empty()) << "the market of the place the player is in is shown";
        for (int p = 0; p < 12; ++p) {
            const std::string price = e.l.ini(city_ini, "Price", std::to_string(p));
            if (!price.empty()) {
                EXPECT_NE(price, Money(1)) << "row " << p << " kept the county's price";
            }
        }
        if (c.die == die_in_a_gang_shoot_out) {
            EXPECT_TRUE(e.l.f.h().screenshot(test::shot_path("death_up_north_then_downtown.png").string()));
        }
    }
}

TEST(Death_Return, ADeathInDowntownLAKeepsItsMarket) {
    Fixture e;
    e.l.open("rm_main_cities");
    const std::string price = e.l.ini(products_ini, "DopesCurLocPrices", "0");
    e.s().health = 5;
    e.choose("Bar_Health");
    until_back(e);
    ASSERT_EQ(e.screen(), "rm_main_cities");
    EXPECT_EQ(e.s().lives, 2);
    EXPECT_EQ(e.l.ini(products_ini, "DopesCurLocPrices", "0"), price);
    EXPECT_EQ(e.tally("PRV_CTY"), "None") << "no trip was made";
}

}  // namespace
}  // namespace zv
