/*
 * Checks how amounts are written, how far apart the places lie, what a trip costs, and what making
 * it does to the day, health, debt, files and next screen. A trip is set up by putting the vehicle
 * in the files and the state, and the destination in nxt_loc. Fuel_Per_Trip then prices it,
 * Cty_Change makes or refuses it, and Danger makes it and may send the player to another screen.
 * Several tests lean on a new game's own values, such as the start in Downtown LA, and write only
 * what they change.
 */
#include <gtest/gtest.h>

#include <limits>

#include "market/location_screens.h"
#include "market/money.h"
#include "market/travel.h"
#include "location_fixture.h"

namespace zv {
namespace {

using test::Location_Fixture;

// Rounding to cents comes before the choice of form: 999999999999.99 keeps all its digits, while
// 999999999999.996 rounds up to 1e12 and is written in words. From there four significant digits
// are kept, so 1234567890123 gives 1.235 trillion, and 999.96e15 moves up to the next word instead
// of showing 1,000 quadrillion. Past the named sizes an exponent is used, and infinity is written
// as $0.
TEST(Market_Money, OneWayOfWritingAnAmount) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {20000, "$20,000"},
        {2.99, "$2.99"},
        {0.5, "$0.50"},
        {999, "$999"},
        {1000, "$1,000"},
        {1930, "$1,930"},
        {19380, "$19,380"},
        {278154, "$278,154"},
        {100000, "$100,000"},
        {1234567.5, "$1,234,567.50"},
        {-25000, "-$25,000"},
        {-999, "-$999"},
        {-0.25, "-$0.25"},
        {0, "$0"},
        {-0.0, "$0"},
        {-0.001, "$0"},  // no "-$0"
        {7.000000000000001, "$7"},
        {0.00999999999839929, "$0.01"},
        {0.30000000000000004, "$0.30"},
        {26875.000000000004, "$26,875"},
        {34866.859500000006, "$34,866.86"},
        {1.999, "$2"},
        {999999999999, "$999,999,999,999"},
        {999999999999.99, "$999,999,999,999.99"},
        {999999999999.996, "$1 trillion"},
        {1e12, "$1 trillion"},
        {1234567890123, "$1.235 trillion"},
        {-1.303e17, "-$130.3 quadrillion"},
        {12.5e15, "$12.5 quadrillion"},
        {999.96e15, "$1 quintillion"},
        {4.2e33, "$4.2 decillion"},
        {1e308, "$1e308"},
        {-1.7976931348623157e308, "-$1.798e308"},
        {std::numeric_limits<double>::infinity(), "$0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Money(c.v), c.text) << c.v;
    // The text form groups the thousands but does not pad the cents, so "1234.5" keeps one decimal
    // where the number 1234.5 would get two. An empty text leaves just the sign.
    EXPECT_EQ(Money(std::string_view("1234.5")), "$1,234.5") << "a text is taken as it is";
    EXPECT_EQ(Money(std::string_view("")), "$");
}

TEST(Market_Money, SlangIndexStaysInTheList) {
    Location_Fixture l;
    // One call shows only one index, hence the loop. The upper bound is the length of the list
    // held in the state, so an index equal to that length fails too.
    for (int i = 0; i < 50; ++i) {
        const int k = Money_Array(l.f.g());
        EXPECT_GE(k, 0);
        EXPECT_LT(k, static_cast<int>(l.f.state().money.size()));
    }
}

TEST(Market_Travel, PlacesAndTheirUnevenRoad) {
    EXPECT_EQ(place_index("Humboldt Co."), 6);
    // The lookup minds upper and lower case, and a miss is nullopt, not an index that could pass
    // for a real place.
    EXPECT_EQ(place_index("humboldt co."), std::nullopt);
    // The mileage depends on the direction: 128 miles from 7 to 6 but 138 back. Swapping the
    // arguments, or filling one half of the table from the other, would change trip prices.
    EXPECT_EQ(road_miles(7, 6), 128);
    EXPECT_EQ(road_miles(6, 7), 138);
    EXPECT_EQ(road_miles(11, 2), 524);
    EXPECT_EQ(road_miles(2, 11), 523);
    // The wording differs by place in more than the name: Downtown LA has two spaces after the
    // full stop, and Mendocino Co. is spelled out as County.
    EXPECT_EQ(already_in_message("Downtown LA"), "You are already in Downtown LA.  Please select another location.");
    EXPECT_EQ(already_in_message("Mendocino Co."),
              "You are already in Mendocino County. Please select another location.");
    EXPECT_EQ(already_in_message("Hollywood"), "You are already in Hollywood. Please select another location.");
}

class Market_Trip : public ::testing::Test {
  protected:
    // Marks the vehicle in Stock.ini as the car lot would, keeping key 0.
    void drive(int key) {
        // Key 0 is skipped, so drive(0) clears the other marks and leaves key 0 as the new game
        // wrote it. The mark, TRANSPORT and transport_id are set together so that files and state
        // name the same vehicle.
        for (int k = 1; k < vehicle_count; ++k) l.set("Stock.ini", "PlayerTransport", std::to_string(k), k == key ? 1 : 0);
        l.tally("TRANSPORT", key);
        l.f.state().transport_id = key;
    }
    // Fuel_Per_Trip takes both places from the state and leaves its results in trip_miles,
    // travel_time and fuel_cost_per_trip, where the tests read them. A failed ASSERT here ends
    // only this helper, not the test that called it.
    void price(const std::string& from, const std::string& to) {
        l.f.state().cur_cty = from;
        l.f.state().nxt_loc = to;
        ASSERT_TRUE(Fuel_Per_Trip(l.f.g()));
    }
    Location_Fixture l;
    // Refers into l, so it must stay declared after it: members are initialised in the order of
    // declaration.
    Game_State& s = l.f.state();
};

TEST_F(Market_Trip, PricesTheTripByVehicle) {
    const struct {
        int vehicle;
        double hours, cost;
    } cases[] = {{0, 29, 23}, {10, 17, 162}, {2, 8, 46}};
    for (const auto& c : cases) {
        drive(c.vehicle);
        price("Downtown LA", "Humboldt Co.");
        EXPECT_EQ(s.trip_miles, 568);
        EXPECT_EQ(s.travel_time, c.hours) << c.vehicle;
        EXPECT_EQ(s.fuel_cost_per_trip, c.cost) << c.vehicle;
    }
    // For a short hop the time is one hour whatever the vehicle, and the cost never drops to zero,
    // not even for the shared ride.
    for (int v = 0; v < vehicle_count; ++v) {
        drive(v);
        price("Downtown LA", "Beverly Hills");
        EXPECT_EQ(s.travel_time, 1) << v;
        EXPECT_GE(s.fuel_cost_per_trip, 1) << v;
        EXPECT_LE(s.fuel_cost_per_trip, 3) << v;
    }
    // Standing nowhere keeps the last miles; staying put takes half an hour and costs nothing.
    s.trip_miles = 77;
    // An unknown start is no failure: price() still requires Fuel_Per_Trip to return true.
    price("Giggity", "Lake Co.");
    EXPECT_EQ(s.trip_miles, 77);
    price("Lake Co.", "Lake Co.");
    EXPECT_EQ(s.travel_time, 0.5);
    EXPECT_EQ(s.fuel_cost_per_trip, 0);
    // The vehicle is still the last one of the loop above, so the label says Fuel Cost; after
    // drive(0) it says Share Cost. Part hours get two decimals, whole hours none.
    EXPECT_EQ(trip_label_text(l.f.g()), "Travel Time = 0.50 Hrs  Fuel Cost = $0");
    drive(0);
    price("Downtown LA", "Humboldt Co.");
    EXPECT_EQ(trip_label_text(l.f.g()), "Travel Time = 29 Hrs  Share Cost = $23");
}

TEST_F(Market_Trip, AVehicleLeftUnmarkedMeansSharingARide) {
    for (int k = 0; k < vehicle_count; ++k) l.set("Stock.ini", "PlayerTransport", std::to_string(k), 0);
    // The only mark set is under a key that is no vehicle number, and it must not be taken for
    // one.
    l.set("Stock.ini", "PlayerTransport", "junk", 1);
    EXPECT_EQ(Trip_Vehicle(l.f.g()), 0);
}

TEST_F(Market_Trip, DaysOnTheRoadCostHealthAndInterest) {
    s.difficulty = 2;
    s.vigorish = 0.075;
    l.tally("DEBT", 25000);
    s.hours_driven = 0;
    s.nxt_loc = "Lake Co.";  // 22 hours by shared ride: two days and 6 hours
    ASSERT_EQ(Cty_Change(l.f.g(), "Lake Co.", "rm_main_cities"), Trip_Result::made);
    EXPECT_EQ(s.day, 3);
    // Interest is added and rounded up once for each of the two days. The expected value repeats
    // that sum in doubles, so an error in the last digit of a product moves both sides alike.
    EXPECT_EQ(s.debt, std::ceil(std::ceil(25000 * 1.075) * 1.075));
    EXPECT_EQ(s.health, 92);
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "DEBT"), num_text(s.debt));
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "CUR_CTY"), "Lake Co.");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "PRV_CTY"), "Downtown LA");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "HOURS"), "6");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "MILES"), "431");
    EXPECT_EQ(l.f.rt().requested_screen(), "rm_main_cities");
}

// At this difficulty hours count double and a day holds 8. The 5 hours behind and the 1 of this
// trip make 12, that is one day and 4 hours. Doubling only the new hour would give 7 and no new
// day.
TEST_F(Market_Trip, TheHoursFactorAppliesToTheWholeDay) {
    s.difficulty = 4;
    drive(6);
    s.hours_driven = 5;
    s.nxt_loc = "Beverly Hills";
    const double day = s.day;
    ASSERT_EQ(Cty_Change(l.f.g(), "Beverly Hills", "rm_main_cities"), Trip_Result::made);
    EXPECT_EQ(s.day, day + 1);
    EXPECT_EQ(s.hours_driven, 4);
    EXPECT_EQ(s.health, 94);
}

// The 22 hours of the ride count one and a half times here: 33 hours are four days of 8 with 1
// left over.
TEST_F(Market_Trip, DifficultyThreeBySharedRideToLakeCounty) {
    s.difficulty = 3;
    s.nxt_loc = "Lake Co.";
    const double day = s.day;
    ASSERT_EQ(Cty_Change(l.f.g(), "Lake Co.", "rm_main_counties"), Trip_Result::made);
    EXPECT_EQ(s.day, day + 4);
    EXPECT_EQ(s.hours_driven, 1);
    EXPECT_EQ(s.health, 100 - 32);
    EXPECT_EQ(l.f.rt().requested_screen(), "rm_main_counties");
}

TEST_F(Market_Trip, NoCashForFuelChangesNothing) {
    s.cash = 5;
    l.tally("CASH", 5);
    s.nxt_loc = "Humboldt Co.";
    // Both files are compared as whole texts, so a change to any key in them would show. The
    // shared ride to Humboldt costs $23, more than the $5 in hand.
    const std::string tally = *l.f.g().store.read("Tally.ini");
    const std::string products = *l.f.g().store.read("Products.ini");
    EXPECT_EQ(Cty_Change(l.f.g(), "Humboldt Co.", "rm_main_cities"), Trip_Result::refused);
    EXPECT_EQ(l.last_message(), "Sorry, but you do not have enough cash to buy fuel for the trip.");
    EXPECT_EQ(*l.f.g().store.read("Tally.ini"), tally);
    EXPECT_EQ(*l.f.g().store.read("Products.ini"), products);
    EXPECT_EQ(s.cur_cty, "Downtown LA");
    EXPECT_EQ(s.cash, 5);
    EXPECT_EQ(l.f.rt().requested_screen(), "");
}

// 95 + 10 stops at 100, but 105 - 2 stays at 103, because the cap belongs to gains alone. There is
// no floor either: 3 - 12 is left at -9.
TEST(Market_Health, CheckHealthCapsOnlyGains) {
    Location_Fixture l;
    Game_State& s = l.f.state();
    s.health = 95;
    Check_Health(l.f.g(), 10);
    EXPECT_EQ(s.health, 100);
    s.health = 105;
    Check_Health(l.f.g(), -2);
    EXPECT_EQ(s.health, 103) << "a loss has no cap applied";
    s.health = 3;
    Check_Health(l.f.g(), -12);
    EXPECT_EQ(s.health, -9);
}

// Danger: the screen the player ends up on, by where the trip starts and the state on arrival.
TEST(Market_Danger, DivertsByDayVehicleDebtAndRoll) {
    // With a vehicle, rolls 2 and 3 bring the cops, 5 and 6 the gangs, and 4 nothing. The sharks'
    // row has no vehicle, so an overdue debt catches a shared ride as well.
    const struct {
        const char* from_screen;
        const char* from;
        const char* to;
        double day, debt, vehicle, difficulty;
        std::int64_t roll;
        const char* expected;
    } cases[] = {
        {"rm_main_cities", "Beverly Hills", "Hollywood", 2, 0, 6, 4, 2, "rm_main_cities"},        // too early
        {"rm_main_cities", "Beverly Hills", "Hollywood", 5, 0, 6, 4, 2, "rm_cops"},
        {"rm_main_cities", "Beverly Hills", "Hollywood", 5, 0, 6, 4, 3, "rm_cops"},
        {"rm_main_cities", "Beverly Hills", "Hollywood", 5, 0, 6, 4, 5, "rm_gangs"},
        {"rm_main_cities", "Beverly Hills", "Hollywood", 5, 0, 6, 4, 6, "rm_gangs"},
        {"rm_main_cities", "Beverly Hills", "Hollywood", 5, 0, 6, 4, 4, "rm_main_cities"},
        {"rm_main_cities", "Beverly Hills", "Hollywood", 5, 0, 0, 4, 2, "rm_main_cities"},        // no vehicle
        {"rm_main_cities", "Beverly Hills", "Downtown LA", 10, 100, 0, 2, 2, "rm_sharks"},       // overdue
        {"rm_main_cities", "Beverly Hills", "Downtown LA", 10, 0, 6, 4, 5, "rm_gangs"},          // paid off
        {"rm_main_cities", "Downtown LA", "Beverly Hills", 12, 5000, 0, 2, 1, "rm_main_cities"}, // not downtown
        {"rm_main_cities", "Beverly Hills", "Hollywood", 5, 0, 11, 4, 2, "rm_cops"},             // produce truck in LA
        {"rm_main_counties", "Lake Co.", "Marin Co.", 5, 0, 11, 4, 2, "rm_main_counties"},       // but not north
        {"rm_main_counties", "Lake Co.", "Marin Co.", 5, 0, 6, 4, 5, "rm_gangs"},
        {"rm_main_counties", "Lake Co.", "Marin Co.", 5, 0, 0, 4, 3, "rm_main_counties"},
    };
    for (const auto& c : cases) {
        Location_Fixture l;
        Game_State& s = l.f.state();
        l.tally("CUR_CTY", c.from);
        l.open(c.from_screen);
        s.difficulty = c.difficulty;
        s.day = c.day;
        // Hours carried over could tip even a short trip into the next day, as 5 hours do in the
        // hours factor test, and the day on arrival would no longer be the row's.
        s.hours_driven = 0;
        l.tally("DEBT", c.debt);
        l.tally("TRANSPORT", c.vehicle);
        for (int k = 1; k < vehicle_count; ++k)
            l.set("Stock.ini", "PlayerTransport", std::to_string(k), k == c.vehicle ? 1 : 0);
        s.nxt_loc = c.to;
        l.f.h().force({c.roll});
        Danger(l.f.g(), c.to);
        EXPECT_EQ(l.f.rt().last_requested_screen(), c.expected) << c.from << " -> " << c.to << " day " << c.day
                                                           << " roll " << c.roll << " vehicle " << c.vehicle;
        EXPECT_EQ(s.cur_cty, c.to) << "the trip is made before any diversion";
    }
}

// Day 11 with a debt, heading downtown, would meet the sharks had the trip been made. The refusal
// comes first, so no screen is requested and the player stays where they were.
TEST(Market_Danger, NoFuelMoneyMeansNoCollectorsEither) {
    Location_Fixture l;
    Game_State& s = l.f.state();
    l.tally("CUR_CTY", "Beverly Hills");
    l.tally("CASH", 0);
    l.tally("DEBT", 30000);
    l.open("rm_main_cities");
    s.day = 11;
    s.nxt_loc = "Downtown LA";
    Danger(l.f.g(), "Downtown LA");
    EXPECT_EQ(l.last_message(), "Sorry, but you do not have enough cash to buy fuel for the trip.");
    EXPECT_EQ(l.f.rt().requested_screen(), "");
    EXPECT_EQ(s.cur_cty, "Beverly Hills");
}

TEST(Market_Columns, QuoteFontAndColumnOffsets) {
    // Both sides of each limit are tried: size 18 up to 79 characters, 16 from 80 to 110, and 14
    // from 111.
    EXPECT_EQ(quote_font(std::string(79, 'a')), 18);
    EXPECT_EQ(quote_font(std::string(80, 'a')), 16);
    EXPECT_EQ(quote_font(std::string(110, 'a')), 16);
    EXPECT_EQ(quote_font(std::string(111, 'a')), 14);
    // Which lengths are drawn; where they end is looked at on the screens.
    EXPECT_EQ(market_pounds_end(0), 0);
    // An end of 0 means the text is not drawn: market pounds fit up to 5 characters, market prices
    // up to 12.
    EXPECT_EQ(market_pounds_end(6), 0);
    EXPECT_GT(market_pounds_end(5), 0);
    EXPECT_GT(stash_pounds_end(7), 0) << "the stash's pounds are always drawn";
    EXPECT_GT(market_price_end(12), 0);
    EXPECT_EQ(market_price_end(13), 0);
    EXPECT_GT(stash_price_end(13), 0) << "and so are its prices";
    EXPECT_LT(generic_price_end(1, "rm_clinic"), generic_price_end(1, "rm_diner"));
    EXPECT_EQ(generic_price_end(13, "rm_diner"), 0);
}

}  // namespace
}  // namespace zv
