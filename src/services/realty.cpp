/*
 * Buys and sells properties against the catalogue in Real.ini and builds the two lists an office
 * screen shows. A row's position is its item number and so its key in the names, prices and owned
 * sections; Read_Realty_Lists and chosen_property both depend on that. Realty_Buy and Realty_Sell
 * read the chosen property afresh, store its ownership, then change cash, ledger and real_value,
 * and store the cash last.
 */
#include "services/realty.h"

#include <cmath>
#include <optional>

#include "engine/runtime/number_text.h"
#include "engine/store/ini_file.h"
#include "market/money.h"
#include "services/counter_screen.h"
#include "services/store_trade.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {

namespace {

struct Property {
    bool listed = false;
    std::string name;
    double price = 0;
    bool owned = false;
};

// The price goes through realty_price, so text such as "$250,000" becomes 250000. An owned value
// above 0 counts as owned; a missing one does not.
Property read_property(const Ini_Store& ini, const Realty_Sections& sec, const std::string& key) {
    Property p;
    p.listed = ini.key_exists(sec.names, key);
    p.name = ini.read_string(sec.names, key, missing_text);
    p.price = realty_price(ini.read_string(sec.prices, key, ""));
    p.owned = ini.read_number(sec.owned, key, 0) > 0;
    return p;
}

bool set_owned(Game& g, const Realty_Sections& sec, const std::string& key, bool owned) {
    Guarded_Write real(g, real_ini);
    if (!real) return false;
    g.ini.write_string(sec.owned, key, owned ? "1" : "0");
    return real.commit();
}

bool write_cash(Game& g) {
    Guarded_Write tally(g, tally_ini);
    if (!tally) return false;
    g.ini.write_number(tally_section, "CASH", g.state.cash);
    return tally.commit();
}

}  // namespace

const Realty_Sections& realty_sections(Realty_Kind kind) {
    static constexpr Realty_Sections homes{"Houses", "HousesPrices", "PlayerHouses", "homes"};
    static constexpr Realty_Sections businesses{"Businesses", "BusinessesPrices", "PlayerBusinesses", "businesses"};
    return kind == Realty_Kind::homes ? homes : businesses;
}

std::optional<Realty_Kind> realty_kind_of(std::string_view screen) {
    if (screen == rm_realty_homes) return Realty_Kind::homes;
    if (screen == rm_realty_business) return Realty_Kind::businesses;
    return std::nullopt;
}

std::optional<Realty_Lists> Read_Realty_Lists(Game& g, Realty_Kind kind) {
    const Realty_Sections& sec = realty_sections(kind);
    Guarded_Read real(g, real_ini);
    if (!real) return std::nullopt;
    Realty_Lists lists;
    for (int n = 0; g.ini.key_exists(sec.names, std::to_string(n)); ++n) {
        const std::string key = std::to_string(n);
        std::vector<std::string> row{g.ini.read_string(sec.names, key, missing_text), "",
                                     g.ini.read_string(sec.prices, key, "0")};
        // A property not owned leaves a blank row, so row n of both lists remains item n. The row
        // is copied here because the next statement moves it away.
        lists.owned.push_back(g.ini.read_number(sec.owned, key, 0) > 0 ? row : std::vector<std::string>{"", "", ""});
        lists.for_sale.push_back(std::move(row));
    }
    return lists;
}

// Leading zeros are dropped before the cut to 15 digits, so they don't use up places. A number of
// 15 digits is below 2^53 and fits a double exactly.
double realty_price(std::string_view text) {
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9') d += c;
    const auto first = d.find_first_not_of('0');
    // No digits, or nothing but zeros, ends here; std::stod would throw on an empty string.
    if (first == std::string::npos) return 0;
    // A price no bank could count is still just very dear.
    return std::stod(d.substr(first, 15));
}

// With the factors Realty_Sell draws, a price of 333 brings from 167 (333 * 0.5 = 166.5, rounded
// up) to about 500.
double realty_offer(double price, double factor) { return std::ceil(price * factor); }

std::string realty_question(std::string_view name, double offer) {
    return "We'll buy your " + std::string(name) + " back for " + Money(offer) + ".  Now how'd that be?";
}

namespace {

struct Chosen_Property {
    // Refers to a static table in realty_sections, so it stays valid after chosen_property
    // returns.
    const Realty_Sections& sec;
    std::string key;
    Property p;
};

// The property chosen in this realty screen's lists, as Real.ini has it; nothing when no row is seen chosen
// here or the guard stopped the read.
std::optional<Chosen_Property> chosen_property(Game& g) {
    const auto kind = realty_kind_of(g.rt().screen());
    const int n = chosen_row(g.rt(), counter_routine);
    if (!kind || n < 0) return std::nullopt;
    const Realty_Sections& sec = realty_sections(*kind);
    std::string key = std::to_string(n);
    Guarded_Read real(g, real_ini);
    if (!real) return std::nullopt;
    Property p = read_property(g.ini, sec, key);
    // Ends the read before the caller opens Real.ini for writing in set_owned; p already holds its
    // own values.
    real.close();
    return Chosen_Property{sec, std::move(key), std::move(p)};
}

}  // namespace

void Realty_Buy(Game& g) {
    Game_State& s = g.state;
    const auto chosen = chosen_property(g);
    if (!chosen) return;
    const auto& [sec, key, p] = *chosen;
    if (!p.listed) return;
    if (p.owned) return g.dialogs().message(already_owned_message(p.name));

    if (s.cash >= p.price) {
        // Ownership is stored before cash is touched: if this write is stopped, nothing has been
        // paid or noted in the ledger.
        if (!set_owned(g, sec, key, true)) return;
        add_money(s.cash, -p.price);
        Ledger_Note(g, Ledger_Kind::purchase, p.name, p.price);
        s.real_value += p.price;
        if (!write_cash(g)) return;
    } else {
        g.dialogs().message(std::string(store_text::no_cash));
    }
    g.rt().restart_screen();
}

void Realty_Sell(Game& g) {
    Game_State& s = g.state;
    const auto chosen = chosen_property(g);
    if (!chosen) return;
    const auto& [sec, key, p] = *chosen;
    if (!p.owned) return g.dialogs().message("Sorry, you don't own any " + std::string(sec.plural) + " to sell.");

    // Drawn once, before the question, so the sum shown is the sum paid. Another press draws a new
    // one.
    const double offer = realty_offer(p.price, g.random().real(0.5, 1.5));
    if (g.dialogs().question(realty_question(p.name, offer), Escape_Means::no)) {
        if (!set_owned(g, sec, key, false)) return;
        add_money(s.cash, offer);
        Ledger_Note(g, Ledger_Kind::property_sold, p.name, offer);
        // Takes off the catalogue price, not the offer, to undo what Realty_Buy added. Bought at
        // 200000 and sold for 240000, a property leaves cash 40000 up and real_value where it was
        // before the purchase.
        s.real_value -= p.price;
        if (!write_cash(g)) return;
    } else {
        g.dialogs().message(std::string(store_text::return_cancelled));
    }
    g.rt().restart_screen();
}

std::string realtor_pitch(Realty_Kind kind) {
    if (kind == Realty_Kind::homes)
        return "I will find you the perfect home, I promise. Trust me! You're my number one customer!";
    return "I will find the perfect building for your, uh, business. Trust me! You're my number one customer!";
}

std::string realtor_answer(Game&) {
    return "Oh, thank you SO much for stopping by to eat every last one of my chocolate chip cookies. Really. "
           "It's the highlight of my week.";
}

}  // namespace zv
