/*
 * Rolls prices and pounds for the strain list in Products.ini and reorders its names. A position,
 * used as the key in each section, is what ties a name to its price and pounds. The four writing
 * routines share one shape: open the guard, read the names, write by position, return what
 * commit() says. Prices take the premium of the name at that position at the time, and the two
 * reordering routines move names only, so the order has to be settled before prices are rolled.
 */
#include "market/market_roll.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "market/money.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"

namespace zv {

namespace {

struct Place_Base {
    std::string_view name;
    Region region;
    double base;
};

constexpr auto places = std::to_array<Place_Base>({
    {"Downtown LA", Region::los_angeles, 1},
    {"Beverly Hills", Region::los_angeles, 1.6},
    {"Hollywood", Region::los_angeles, 1},
    {"Manhattan Bch", Region::los_angeles, 1.5},
    {"Pasadena", Region::los_angeles, 1.2},
    {"Santa Monica", Region::los_angeles, 1.3},
    {"Humboldt Co.", Region::northern_california, 0.7},
    {"Lake Co.", Region::northern_california, 0.9},
    {"Marin Co.", Region::northern_california, 0.95},
    {"Mendocino Co.", Region::northern_california, 0.7},
    {"Nevada Co.", Region::northern_california, 0.8},
    {"Trinity Co.", Region::northern_california, 0.75},
});

struct Premium {
    std::string_view strain;
    double factor;
};

constexpr auto premiums = std::to_array<Premium>({
    {"Bubba Kush", 1.25},
    {"GrandDaddy Purp", 1.1},
    {"Jack Herrer", 1.25},
    {"OG", 1.2},
    {"Sour Diesel", 1.25},
    {"Trainwreck", 1.25},
});

// Matches the whole name exactly, case included. The pointer is into the constant table, so it
// stays valid; null means an unknown place, and callers must test for it.
const Place_Base* find_place(std::string_view name) {
    for (const Place_Base& p : places)
        if (p.name == name) return &p;
    return nullptr;
}

std::string position_key(std::size_t p) { return std::to_string(p); }

// A price bound from the record as a whole number that a draw can take.
std::int64_t whole_bound(double v) {
    // Converting NaN or an out-of-range double to an integer is undefined, and clamp would let NaN
    // through. Infinities also become 0 here, not the limit.
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int64_t>(std::clamp(v, -1e15, 1e15));
}

// The strain names from "0" up to the first missing position.
std::vector<std::string> read_names(const Ini_Store& ini) {
    std::vector<std::string> names;
    for (std::size_t p = 0;; ++p) {
        std::string key = position_key(p);
        // A gap ends the list: with keys 0, 1 and 3 only two names are read, and position 3 is
        // neither rolled nor moved.
        if (!ini.key_exists(dopes_section, key)) break;
        names.push_back(ini.read_string(dopes_section, key, ""));
    }
    return names;
}

}  // namespace

Market_Row market_row(double difficulty) {
    if (difficulty == 1) return {16, 1.25, 1.5};
    if (difficulty == 3) return {8, 0.9, 0.9};
    if (difficulty == 4) return {6, 0.8, 0.75};
    return {12, 1, 1};
}

Region region_of(std::string_view place) {
    const Place_Base* p = find_place(place);
    return p ? p->region : Region::none;
}

double location_factor(std::string_view place, double difficulty) {
    const Place_Base* p = find_place(place);
    if (!p) return 1;
    const double roll = market_row(difficulty).roll_factor;
    // A roll factor above 1 widens the gap between the regions: at difficulty 1 Beverly Hills gets
    // 1.6 * 1.25 = 2, Humboldt Co. 0.7 / 1.25 = 0.56.
    return p->region == Region::los_angeles ? p->base * roll : p->base / roll;
}

double strain_factor(std::string_view strain) {
    for (const Premium& p : premiums)
        if (p.strain == strain) return p.factor;
    return 1;
}

double price_from_rolls(std::int64_t base_roll, double strain_f, double location_f, std::int64_t chance_roll) {
    double price = static_cast<double>(base_roll);
    price = price * strain_f;
    price = price * location_f;
    price = ceil_to(price, 10);
    // The bonus comes before the floor below: 750 with a roll of 6 becomes 800 and stays, while
    // with a roll of 5 it ends at 825.
    if (chance_roll > 5) price = price + 50;
    // 825, not 800: a price of exactly 800 stays as it is.
    if (price < 800) price = 825;
    return price;
}

double pounds_from_rolls(std::int64_t quantity_roll, std::int64_t cut_roll) {
    std::int64_t q = quantity_roll;
    // The q > 5 test keeps the result at 1 or more: 6 is cut to 1, but 5 stays 5.
    if (cut_roll > 10 && q > 5) q -= 5;
    return static_cast<double>(q);
}

bool Randomize_Prices(Game& g) {
    Guarded_Write products(g, products_ini);
    if (!products) return false;
    const Game_State& s = g.state;
    const double location_f = location_factor(s.cur_cty, s.difficulty);
    const std::int64_t low = whole_bound(s.low_price);
    const std::int64_t high = whole_bound(s.high_price);
    const std::vector<std::string> names = read_names(g.ini);
    for (std::size_t p = 0; p < names.size(); ++p) {
        // Separate statements fix the order of the two draws; as arguments of one call their order
        // would be unspecified.
        const std::int64_t base = g.random().whole(low, high);
        const std::int64_t chance = g.random().whole(1, 10);
        g.ini.write_number(prices_section, position_key(p),
                           price_from_rolls(base, strain_factor(names[p]), location_f, chance));
    }
    return products.commit();
}

bool Randomize_Pounds(Game& g) {
    Guarded_Write products(g, products_ini);
    if (!products) return false;
    const std::size_t n = read_names(g.ini).size();
    for (std::size_t p = 0; p < n; ++p) {
        const std::int64_t q = g.random().whole(1, 50);
        const std::int64_t r = g.random().whole(1, 20);
        g.ini.write_number(pounds_section, position_key(p), pounds_from_rolls(q, r));
    }
    return products.commit();
}

bool Shuffle_Products(Game& g) {
    Guarded_Write products(g, products_ini);
    if (!products) return false;
    std::vector<std::string> names = read_names(g.ini);
    g.random().shuffle(names);
    for (std::size_t p = 0; p < names.size(); ++p) g.ini.write_string(dopes_section, position_key(p), names[p]);
    return products.commit();
}

bool Alphabetize_Products(Game& g) {
    Guarded_Write products(g, products_ini);
    if (!products) return false;
    std::vector<std::string> names = read_names(g.ini);
    // Only the shown names are sorted, so the same strains stay on show; sorting all of them could
    // bring hidden ones forward. The min keeps the sort's end inside a list shorter than
    // product_count.
    const auto shown = std::min(names.size(), static_cast<std::size_t>(market_row(g.state.difficulty).product_count));
    // std::string compares by unsigned character codes, which is the order wanted.
    std::sort(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(shown));
    for (std::size_t p = 0; p < shown; ++p) g.ini.write_string(dopes_section, position_key(p), names[p]);
    return products.commit();
}

}  // namespace zv
