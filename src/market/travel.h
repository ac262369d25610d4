#pragma once
// Driving between the twelve places: the road, the vehicles, the price of a trip, the days it takes, and
// the danger roll that may end it somewhere else.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

class Game;

inline constexpr int place_count = 12;

struct Place {
    std::string_view name;    // the value of cur_cty, and the button's caption
    std::string_view button;  // But_City1..6, But_Cnty1..6
    std::string_view wording; // how "You are already in ..." names it
};
const std::array<Place, place_count>& places();
// Where a game starts, and goes on after a death.
inline constexpr std::string_view home_city = "Downtown LA";
// 0 to 11 in the order of places(), or nullopt for any other text.
std::optional<int> place_index(std::string_view name);
// Road miles; the table is not quite symmetric, so each direction has its own entry.
double road_miles(int from, int to);

inline constexpr int vehicle_count = 12;
struct Vehicle_Figures {
    double mpg;
    double speed_factor;
};
// Key 0 is sharing a ride; any key outside 0..11 gets its figures.
Vehicle_Figures vehicle_figures(int key);

// How a day on the road hurts, by difficulty (anything but 1 to 4 counts as 2).
struct Road_Row {
    double health_with_vehicle;
    double health_without;
    double hours_factor;
    double daily_interest;
};
Road_Row road_row(double difficulty);
inline constexpr double hours_per_day = 8;

// The vehicle Stock.ini marks for the trip: the highest PlayerTransport key whose value is 1; 0 when none
// is marked. nullopt when the guard stopped the read.
std::optional<int> Trip_Vehicle(Game& g);

// Prices the trip from cur_cty to nxt_loc into trip_miles, travel_time and fuel_cost_per_trip.
// False when the guard stopped it.
bool Fuel_Per_Trip(Game& g);

enum class Trip_Result { made, refused, stopped };
// Makes the trip to `destination` from the location screen `screen` and asks for that screen again.
// refused: not enough cash for the fuel (the player was told; nothing changed). stopped: the guard.
Trip_Result Cty_Change(Game& g, std::string_view destination, std::string_view screen);

void Check_Health(Game& g, double amount);
void Increase_Debts(Game& g);

// 1 to this is the roll of Danger; 2 or 3 is the police, 5 or 6 a gang.
int danger_range(double difficulty);

// Starts every trip: rolls, travels, then perhaps diverts to rm_sharks, rm_cops or rm_gangs.
void Danger(Game& g, std::string_view destination);

// "Travel Time = 29 Hrs  Share Cost = $23", from the priced trip.
std::string trip_label_text(const Game& g);
// "You are already in Humboldt County. Please select another location."
std::string already_in_message(std::string_view place);

}  // namespace zv
