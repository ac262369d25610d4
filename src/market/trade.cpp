#include "market/trade.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/runtime/number_text.h"
#include "engine/store/ini_file.h"
#include "market/location_screens.h"
#include "market/market_roll.h"
#include "market/money.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {

namespace {

std::string key_of(int n) { return std::to_string(n); }

// The walk over slots while Products.ini is open.
int open_slot_count(const Ini_Store& ini) {
    // Slots are counted up to the first missing key. A used-up slot still counts, because its key
    // stays in the file.
    int n = 0;
    while (ini.key_exists(stash_section, key_of(n))) ++n;
    return n;
}

// Either sign is enough. Selling or tossing everything sets the pounds to 0 but leaves the
// strain's name, so the pounds test is what makes such a slot usable again.
bool slot_is_free(const Ini_Store& ini, int k) {
    return ini.read_string(stash_section, key_of(k), "Empty") == "Empty" ||
           ini.read_number(stash_pounds_section, key_of(k), 0) == 0;
}

// Pounds are kept to a millionth, so that sums and differences of typed fractions come out exact and the
// stash count in Tally.ini stays equal to what the slots hold.
double lbs(double v) { return std::round(v * 1e6) / 1e6; }

// The amount as typed: the checks judge what the player asked for, and only what is stored is rounded.
double answer_amount(Game& g, const std::string& prompt, const std::string& def) {
    const std::optional<std::string> a = g.dialogs().text(prompt, def, Entry::amount);
    return amount_of(a ? &*a : nullptr);
}

}  // namespace

Stash_Take Take_From_Stash(Game& g, double pounds) {
    Game_State& s = g.state;
    Ini_Store& ini = g.ini;
    pounds = lbs(pounds);

    Guarded_Read tally(g, tally_ini);
    if (!tally) return Stash_Take::stopped;
    const double stash = ini.read_number(tally_section, "STASH", 0);
    tally.close();
    Guarded_Read slots(g, products_ini);
    if (!slots) return Stash_Take::stopped;
    std::vector<double> held;
    for (int k = 0, n = open_slot_count(ini); k < n; ++k)
        held.push_back(std::max(0.0, ini.read_number(stash_pounds_section, key_of(k), 0)));
    slots.close();
    double in_slots = 0;
    for (double p : held) in_slots = lbs(in_slots + p);

    if (stash < pounds || in_slots < pounds) return Stash_Take::too_many;
    if (pounds < 1) return Stash_Take::too_few;

    Guarded_Write taking(g, products_ini);
    if (!taking) return Stash_Take::stopped;
    double left_to_take = pounds;
    for (int k = 0; k < static_cast<int>(held.size()) && left_to_take > 0; ++k) {
        if (held[k] <= 0) continue;
        const double taken = std::min(held[k], left_to_take);
        const double left = lbs(held[k] - taken);
        left_to_take = lbs(left_to_take - taken);
        ini.write_number(stash_pounds_section, key_of(k), left);
        if (left <= 0) ini.write_number(stash_paids_section, key_of(k), 0);
    }
    if (!taking.commit()) return Stash_Take::stopped;

    Guarded_Write new_stash(g, tally_ini);
    if (!new_stash) return Stash_Take::stopped;
    s.stash = lbs(stash - pounds);
    ini.write_number(tally_section, "STASH", s.stash);
    if (!new_stash.commit()) return Stash_Take::stopped;
    return Stash_Take::taken;
}

double amount_of(const std::string* answer) {
    if (!answer) return 0;
    double v = 0;
    return parse_amount(*answer, v) ? v : 0;
}

int stash_slot_count(Game& g) {
    Guarded_Read products(g, products_ini);
    if (!products) return 0;
    return open_slot_count(g.ini);
}

double Load_Cost(Game& g) {
    Guarded_Read products(g, products_ini);
    if (!products) return 0;
    double cost = 0;
    for (int k = 0, n = open_slot_count(g.ini); k < n; ++k)
        if (!slot_is_free(g.ini, k))
            cost += std::max(0.0, g.ini.read_number(stash_pounds_section, key_of(k), 0)) *
                    g.ini.read_number(stash_paids_section, key_of(k), 0);
    return cost;
}

void Buy_Released(Game& g) {
    Game_State& s = g.state;
    Ini_Store& ini = g.ini;

    Guarded_Read pockets(g, tally_ini);
    if (!pockets) return;
    const double stash_before = ini.read_number(tally_section, "STASH", 0);
    const double free_pockets = ini.read_number(tally_section, "POCKETS", 0) - stash_before;
    pockets.close();

    // Only a row seen chosen in the market list here: a number left from another screen names none.
    const int row = chosen_row(g.rt(), market_routine);
    if (row < 0 || row >= market_row(s.difficulty).product_count) return;
    const std::string p = key_of(row);
    Guarded_Read market(g, products_ini);
    if (!market) return;
    const std::string strain = ini.read_string(dopes_section, p, "No Dopes");
    const double on_offer = ini.read_number(pounds_section, p, 0);
    const double price = ini.read_number(prices_section, p, 0);
    const int slots = open_slot_count(ini);
    std::optional<int> free_slot, own_slot;
    for (int k = 0; k < slots && !free_slot; ++k)
        if (slot_is_free(ini, k)) free_slot = k;
    double held = 0, paid_total = 0;
    for (int k = 0; k < slots && !own_slot; ++k) {
        const double pounds = ini.read_number(stash_pounds_section, key_of(k), 0);
        if (ini.read_string(stash_section, key_of(k), "Empty") == strain && pounds > 0) {
            own_slot = k;
            held = pounds;
            paid_total = held * ini.read_number(stash_paids_section, key_of(k), 0);
        }
    }
    market.close();

    if (!own_slot && !free_slot) {
        g.dialogs().message(std::string(no_free_slot_message));
        return;
    }

    // A free strain (price 0) is limited only by what is on offer and the pockets.
    const double affordable = price > 0 ? std::floor(s.cash / price) : std::numeric_limits<double>::infinity();
    const double most = std::min({affordable, on_offer, free_pockets});
    const double x = answer_amount(g, strain + " is selling for " + Money(price) + ". " + "You can buy up to " +
                                          num_text(most) + " lbs.  " + "Purchase?",
                                   num_text(most));
    if (x < 1) return g.dialogs().message("Buy cancelled.");
    if (x > on_offer) return g.dialogs().message("Sorry, there are not that many items available.");
    if (x > free_pockets)
        return g.dialogs().message("Sorry, you don't have enough pockets to buy that number of items.");
    if (x > affordable) {
        g.dialogs().message("Sorry, but you do not have enough cash on hand to buy that many items.");
        // Reopened as it was: the stored list, not a fresh roll of the pounds.
        s.samelist = 1;
        g.rt().restart_screen();
        return;
    }

    const double bought = lbs(x);
    add_money(s.cash, -(bought * price));
    Ledger_Note(g, Ledger_Kind::bought, strain, bought * price, bought);
    const double new_held = lbs(held + bought);
    const double new_paid = ceil_to((paid_total + bought * price) / new_held, 1);
    const std::string slot = key_of(own_slot ? *own_slot : *free_slot);
    Guarded_Write products(g, products_ini);
    if (!products) return;
    ini.write_number(pounds_section, p, lbs(on_offer - bought));
    ini.write_string(stash_section, slot, strain);
    ini.write_number(stash_pounds_section, slot, new_held);
    ini.write_number(stash_paids_section, slot, new_paid);
    if (!products.commit()) return;

    Guarded_Write county(g, county_ini);
    if (!county) return;
    if (ini.key_exists("Counties", p)) {
        ini.write_string("Counties", p, strain);
        ini.write_string("Units", p, num_text(lbs(on_offer - bought)));
        ini.write_string("Cost", p, Money(price));
    }
    if (!county.commit()) return;

    Guarded_Write tally(g, tally_ini);
    if (!tally) return;
    s.stash = lbs(stash_before + bought);
    ini.write_number(tally_section, "CASH", s.cash);
    ini.write_number(tally_section, "STASH", s.stash);
    if (!tally.commit()) return;
    s.samelist = 1;
    g.rt().restart_screen();
}

void Sell_Released(Game& g) {
    Game_State& s = g.state;
    Ini_Store& ini = g.ini;
    const int slot = chosen_row(g.rt(), stash_routine);
    if (slot < 0) return;
    const std::string k = key_of(slot);

    Guarded_Read slot_strain(g, products_ini);
    if (!slot_strain) return;
    const std::string strain = ini.read_string(stash_section, k, missing_text);
    slot_strain.close();

    Guarded_Read buyers(g, city_ini);
    if (!buyers) return;
    std::optional<std::string> row;
    for (const std::string& key : ini.keys("City"))
        if (ini.read_string("City", key, "") == strain) {
            row = key;
            break;
        }
    buyers.close();
    if (!row) return g.dialogs().message("Nobody here wants to buy that strain right now.");

    Guarded_Read offer(g, products_ini);
    if (!offer) return;
    const double held = ini.read_number(stash_pounds_section, k, 0);
    const double price =
        std::floor(ini.read_number(prices_section, *row, 0) * market_row(s.difficulty).la_sale_factor);
    offer.close();

    // The holding as it is kept, to the millionth: two decimals would offer less than all of it and leave a
    // crumb behind.
    const std::string holding = ini_number_text(held);
    const double x = answer_amount(g, strain + " is selling for " + Money(price) + ". " + "You can sell up to " +
                                          holding + ".  " + "Sell how many?",
                                   holding);
    // The whole holding may always go, however little is left of it.
    const bool all = held > 0 && x == held;
    if (x < 1 && !all) return g.dialogs().message("Sale cancelled.");
    if (x > held) return g.dialogs().message("Sorry, there are not that many items available.");

    const double sold = all ? held : lbs(x);
    const double left = all ? 0 : lbs(held - sold);
    Guarded_Write products(g, products_ini);
    if (!products) return;
    // Exact, as STASH is: two rounded decimals would leave the slot and the stash count apart.
    ini.write_number(stash_pounds_section, k, left);
    // What is left keeps its price: only an emptied slot forgets it.
    if (left <= 0) ini.write_number(stash_paids_section, k, 0);
    if (!products.commit()) return;

    add_money(s.cash, sold * price);
    Ledger_Note(g, Ledger_Kind::sold, strain, sold * price, sold);
    Guarded_Write tally(g, tally_ini);
    if (!tally) return;
    ini.write_number(tally_section, "CASH", s.cash);
    s.stash = lbs(ini.read_number(tally_section, "STASH", 0) - sold);
    ini.write_number(tally_section, "STASH", s.stash);
    if (!tally.commit()) return;
    s.samelist = 1;
    g.rt().restart_screen();
}

void Toss_Released(Game& g) {
    Game_State& s = g.state;
    Ini_Store& ini = g.ini;
    const int slot = chosen_row(g.rt(), stash_routine);
    if (slot < 0) return;
    const std::string k = key_of(slot);

    Guarded_Read slot_held(g, products_ini);
    if (!slot_held) return;
    const std::string strain = ini.read_string(stash_section, k, missing_text);
    const double held = ini.read_number(stash_pounds_section, k, 0);
    // Closed while the player decides: nothing has been written, and no file stays open behind a box.
    slot_held.close();
    if (!g.dialogs().question("Are you sure you want to toss away all of your " + strain + "?", Escape_Means::no)) return;
    Guarded_Write products(g, products_ini);
    if (!products) return;
    ini.write_number(stash_pounds_section, k, 0);
    ini.write_number(stash_paids_section, k, 0);
    if (!products.commit()) return;

    Guarded_Write tally(g, tally_ini);
    if (!tally) return;
    s.stash = lbs(ini.read_number(tally_section, "STASH", 0) - held);
    ini.write_number(tally_section, "STASH", s.stash);
    if (!tally.commit()) return;
    g.rt().restart_screen();
}

}  // namespace zv
