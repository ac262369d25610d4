#pragma once
// The strain market of the place the player is at: prices and pounds by position in Products.ini, rolled
// on every arrival, and the order of the strain list.
#include <cstdint>
#include <string_view>

#include "state/game_files.h"

namespace zv {

class Game;

// Products.ini's sections (dopes_section, prices_section, ...) are in state/game_files.h.

// How a difficulty shapes the market. A difficulty other than 1 to 4 gets the row of 2, the default.
struct Market_Row {
    int product_count;       // strains shown on the location screens
    double roll_factor;      // prices: LA multiplied by it, the counties divided by it
    double la_sale_factor;   // what LA pays, against the rolled price
};
Market_Row market_row(double difficulty);

enum class Region { none, los_angeles, northern_california };

// Which region a place belongs to; Region::none for any text that is not one of the twelve places.
Region region_of(std::string_view place);
inline bool is_county(std::string_view place) { return region_of(place) == Region::northern_california; }
inline bool is_la_city(std::string_view place) { return region_of(place) == Region::los_angeles; }

// The place's price factor: its base times the roll factor in LA, divided by it up north, and 1 for
// anything else (such as the empty place at start-up).
double location_factor(std::string_view place, double difficulty);
// The premium of a strain by its exact name; 1 for every other strain.
double strain_factor(std::string_view strain);

// One position's price from its two draws: the base roll and the 1-to-10 roll of the even chance of +50.
double price_from_rolls(std::int64_t base_roll, double strain_f, double location_f, std::int64_t chance_roll);
// One position's pounds on offer from its two draws: 1 to 50, and 1 to 20 for the cut of 5.
double pounds_from_rolls(std::int64_t quantity_roll, std::int64_t cut_roll);

// Each works on the whole list in one guarded open of Products.ini, and returns false when the guard
// stopped it (nothing is then written).
bool Randomize_Prices(Game& g);
bool Randomize_Pounds(Game& g);
bool Shuffle_Products(Game& g);
bool Alphabetize_Products(Game& g);

}  // namespace zv
