#include "market/travel.h"

#include <cmath>
#include <limits>

#include "engine/runtime/number_text.h"
#include "engine/store/ini_file.h"
#include "market/market_roll.h"
#include "market/money.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

// A place's position here is the index place_index returns, and miles_table uses it for both its
// rows (from) and columns (to), so the tables must change together.
constexpr std::array<Place, place_count> place_table{{
    {"Downtown LA", "But_City1", "Downtown LA"},
    {"Beverly Hills", "But_City2", "Beverly Hills"},
    {"Hollywood", "But_City3", "Hollywood"},
    {"Manhattan Bch", "But_City4", "Manhattan Bch"},
    {"Pasadena", "But_City5", "Pasadena"},
    {"Santa Monica", "But_City6", "Santa Monica"},
    {"Humboldt Co.", "But_Cnty1", "Humboldt County"},
    {"Lake Co.", "But_Cnty2", "Lake County"},
    {"Marin Co.", "But_Cnty3", "Marin County"},
    {"Mendocino Co.", "But_Cnty4", "Mendocino County"},
    {"Nevada Co.", "But_Cnty5", "Nevada County"},
    {"Trinity Co.", "But_Cnty6", "Trinity County"},
}};

constexpr double miles_table[place_count][place_count] = {
    {0, 9, 5, 14, 9, 13, 568, 431, 362, 447, 391, 529},
    {9, 0, 5, 13, 16, 6, 561, 425, 355, 440, 386, 523},
    {5, 5, 0, 15, 11, 10, 563, 426, 357, 442, 386, 523},
    {14, 13, 15, 0, 23, 10, 572, 436, 365, 451, 398, 535},
    {9, 16, 11, 23, 0, 21, 566, 429, 361, 445, 387, 525},
    {13, 6, 10, 10, 21, 0, 563, 426, 356, 441, 388, 525},
    {568, 561, 563, 572, 566, 563, 0, 138, 213, 125, 198, 65},
    {431, 425, 426, 436, 429, 426, 128, 0, 77, 18, 102, 117},
    {362, 355, 357, 365, 361, 356, 213, 77, 0, 89, 121, 192},
    {447, 440, 442, 451, 445, 441, 125, 18, 89, 0, 117, 111},
    {391, 386, 386, 398, 387, 388, 198, 102, 121, 117, 0, 144},
    {529, 523, 524, 535, 525, 525, 65, 117, 192, 111, 144, 0},
};

// Indexed by PlayerTransport key. The second figure multiplies the hours and divides the cost:
// sharing a ride, key 0, takes three times as long for a third of the fuel money.
constexpr std::array<Vehicle_Figures, vehicle_count> vehicle_table{{
    {25, 3}, {65, 2}, {50, 0.75}, {35, 0.8}, {15, 0.9}, {12, 0.9},
    {14, 1}, {8, 1.2}, {14, 1.2}, {6, 1.5}, {6, 1.75}, {14, 0.9},
}};

// Days of a trip whose hours were edited into something absurd are not walked one by one for ever.
constexpr int most_days_per_trip = 100000;

}  // namespace

const std::array<Place, place_count>& places() { return place_table; }

std::optional<int> place_index(std::string_view name) {
    for (int i = 0; i < place_count; ++i)
        if (place_table[static_cast<std::size_t>(i)].name == name) return i;
    return std::nullopt;
}

double road_miles(int from, int to) {
    if (from < 0 || from >= place_count || to < 0 || to >= place_count) return 0;
    return miles_table[from][to];
}

Vehicle_Figures vehicle_figures(int key) {
    if (key < 0 || key >= vehicle_count) key = 0;
    return vehicle_table[static_cast<std::size_t>(key)];
}

// The comparisons are exact, so 2, 2.5 and 7 all reach the last row. Cty_Change adds the health
// figure once a day: five days at difficulty 3 without a vehicle cost 40 health.
Road_Row road_row(double difficulty) {
    if (difficulty == 1) return {0, 0, 1, 0.05};
    if (difficulty == 3) return {-4, -8, 1.5, 0.08};
    if (difficulty == 4) return {-6, -12, 2, 0.09};
    return {-2, -4, 1, 0.075};
}

std::optional<int> Trip_Vehicle(Game& g) {
    Guarded_Read stock(g, stock_ini);
    if (!stock) return std::nullopt;
    int best = -1;
    for (const std::string& key : g.ini.keys("PlayerTransport")) {
        const auto k = ini_parse_number(key);
        if (!k || *k != std::floor(*k) || *k < 0 || *k >= vehicle_count) continue;
        if (g.ini.read_number("PlayerTransport", key, 0) == 1 && *k > best) best = static_cast<int>(*k);
    }
    return best < 0 ? 0 : best;
}

bool Fuel_Per_Trip(Game& g) {
    const auto v = Trip_Vehicle(g);
    if (!v) return false;
    Game_State& s = g.state;
    const auto from = place_index(s.cur_cty), to = place_index(s.nxt_loc);
    if (from && to) s.trip_miles = road_miles(*from, *to);
    const Vehicle_Figures f = vehicle_figures(*v);
    double hours = 0, cost = 0;
    if (s.trip_miles != 0) {
        hours = s.trip_miles / 60;
        cost = s.trip_miles / f.mpg * s.price_gas;
    }
    // Both figures round up. Downtown LA to Humboldt Co. on a shared ride with gas at 3: 568 / 60
    // * 3 = 28.4 gives 29 hours, and 568 / 25 * 3 / 3 = 22.72 gives $23. A trip of zero miles
    // still takes half an hour.
    s.travel_time = std::ceil(hours * f.speed_factor);
    if (s.travel_time < 1) s.travel_time = 0.5;
    s.fuel_cost_per_trip = std::ceil(cost / f.speed_factor);
    return true;
}

void Check_Health(Game& g, double amount) {
    double& h = g.state.health;
    h += amount;
    // Only a gain is capped; a loss has no floor here, so health can fall below 0.
    if (amount > 0 && h > 100) h = 100;
}

void Increase_Debts(Game& g) {
    const double d = g.state.debt;
    set_money(g.state.debt, ceil_to(d + d * g.state.vigorish, 1));
}

Trip_Result Cty_Change(Game& g, std::string_view destination, std::string_view screen) {
    Game_State& s = g.state;
    if (!Fuel_Per_Trip(g)) return Trip_Result::stopped;
    if (s.cash < s.fuel_cost_per_trip) {
        g.dialogs().message("Sorry, but you do not have enough cash to buy fuel for the trip.");
        return Trip_Result::refused;
    }
    add_money(s.cash, -s.fuel_cost_per_trip);
    const double miles = s.trip_miles, fuel = s.fuel_cost_per_trip;
    s.hours_driven += s.travel_time;
    s.travel_time = 0;
    s.odometer += s.trip_miles;
    s.trip_miles = 0;
    s.prv_cty = s.cur_cty;
    s.cur_cty = std::string(destination);
    s.inbetween = 0;

    Guarded_Write tally(g, tally_ini);
    if (!tally) return Trip_Result::stopped;
    g.ini.write_number(tally_section, "CASH", s.cash);
    g.ini.write_number(tally_section, "MILES", s.odometer);
    g.ini.write_string(tally_section, "PRV_CTY", s.prv_cty);
    g.ini.write_string(tally_section, "CUR_CTY", s.cur_cty);
    set_money(s.debt, g.ini.read_number(tally_section, "DEBT", 0));
    if (!tally.commit()) return Trip_Result::stopped;

    const Road_Row row = road_row(s.difficulty);
    if (!std::isfinite(s.hours_driven)) s.hours_driven = 0;
    s.hours_driven = std::ceil(s.hours_driven * row.hours_factor);
    const double health_per_day = s.transport_id < 1 ? row.health_without : row.health_with_vehicle;
    int days = 0;
    while (s.hours_driven >= hours_per_day && days < most_days_per_trip) {
        s.hours_driven -= hours_per_day;
        s.day += 1;
        Check_Health(g, health_per_day);
        Increase_Debts(g);
        ++days;
    }
    if (s.hours_driven >= hours_per_day) s.hours_driven = std::fmod(s.hours_driven, hours_per_day);

    Guarded_Write days_on_road(g, tally_ini);
    if (!days_on_road) return Trip_Result::stopped;
    g.ini.write_number(tally_section, "DEBT", s.debt);
    g.ini.write_number(tally_section, "HOURS", s.hours_driven);
    g.ini.write_number(tally_section, "DAY", s.day);
    if (!days_on_road.commit()) return Trip_Result::stopped;

    Ledger_Note(g, Ledger_Kind::trip, s.prv_cty + " to " + s.cur_cty, fuel, miles);
    if (!Randomize_Pounds(g) || !Randomize_Prices(g)) return Trip_Result::stopped;
    s.trip_arrival = 1;
    g.rt().goto_screen(screen == rm_main_cities ? rm_main_cities : rm_main_counties);
    return Trip_Result::made;
}

// Police and gangs hold two numbers each, so a smaller range means more danger: 2 in 32 for each
// at difficulty 1, 2 in 8 at difficulty 4.
int danger_range(double difficulty) {
    if (difficulty == 1) return 32;
    if (difficulty == 3) return 16;
    if (difficulty == 4) return 8;
    return 24;
}

void Danger(Game& g, std::string_view destination) {
    Game_State& s = g.state;
    g.random().reseed();
    Guarded_Read tally(g, tally_ini);
    if (!tally) return;
    s.transport_id = g.ini.read_number(tally_section, "TRANSPORT", 0);
    tally.close();
    const auto roll = g.random().whole(1, danger_range(s.difficulty));

    const std::string screen = g.rt().screen();
    const bool from_la = screen == rm_main_cities;
    if (Cty_Change(g, destination, screen) != Trip_Result::made) return;
    if (from_la && s.day >= s.loan_due_date && s.debt > 0 && s.cur_cty == "Downtown LA") {
        g.rt().goto_screen(rm_sharks);
        return;
    }
    const bool exposed = from_la ? s.transport_id > 0 : s.transport_id != 0 && s.transport_id != 11;
    if (s.day <= 3 || !exposed) return;
    if (roll == 2 || roll == 3) g.rt().goto_screen(rm_cops);
    if (roll == 5 || roll == 6) g.rt().goto_screen(rm_gangs);
}

std::string trip_label_text(const Game& g) {
    const Game_State& s = g.state;
    std::string t = "Travel Time = " + num_text(s.travel_time) + " Hrs  ";
    t += s.transport_id < 1 ? "Share Cost = " : "Fuel Cost = ";
    return t + Money(s.fuel_cost_per_trip);
}

std::string already_in_message(std::string_view place) {
    std::string wording(place);
    if (const auto i = place_index(place)) wording = std::string(places()[static_cast<std::size_t>(*i)].wording);
    const char* gap = place == "Downtown LA" ? ".  " : ". ";
    return "You are already in " + wording + gap + "Please select another location.";
}

}  // namespace zv
