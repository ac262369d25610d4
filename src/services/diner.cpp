/*
 * Lists the menu of Diner.ini, takes orders, settles their effect on health at the way out and
 * words the loan shark's lines. An item's number is its key in three sections and its row in both
 * lists. Diner_Order marks an item as ordered and takes the money; Settle_Diner later reads those
 * marks, clears them and only then changes the health. The greeting depends on the debt held in
 * the state.
 */
#include "services/diner.h"

#include <array>

#include "engine/store/ini_file.h"
#include "services/counter_screen.h"
#include "market/money.h"
#include "market/travel.h"
#include "services/store_trade.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {

namespace {

constexpr std::string_view names = "Diner", prices = "DinerPrices", ordered = "PlayerDiner";

std::string digits_of(std::string_view text) {
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// Prices are read by their digits alone, so "$1,250" costs 1250 and a text without digits costs 0.
// Only the first 15 digits count, which a double still holds exactly and std::stod takes without
// overflow.
double price_of(const Ini_Store& ini, const std::string& key) {
    const std::string d = digits_of(ini.read_string(prices, key, ""));
    return d.empty() ? 0 : std::stod(d.substr(0, 15));
}

}  // namespace

std::optional<Diner_Lists> Read_Diner_Lists(Game& g) {
    Guarded_Read diner(g, diner_ini);
    if (!diner) return std::nullopt;
    Diner_Lists lists;
    // The first missing number ends the menu, so an item behind a gap in the keys would not be
    // listed.
    for (int n = 0; g.ini.key_exists(names, std::to_string(n)); ++n) {
        const std::string key = std::to_string(n);
        std::vector<std::string> row{g.ini.read_string(names, key, missing_text), "",
                                     g.ini.read_string(prices, key, "0")};
        // An item not ordered leaves an empty row, so that row n means item n in both lists.
        lists.ordered.push_back(g.ini.read_string(ordered, key, "0") == "1" ? row : std::vector<std::string>{"", "", ""});
        lists.menu.push_back(std::move(row));
    }
    return lists;
}

// Reads the item under one guard, closes it, then writes under others: first the order to
// Diner.ini, then the cash to Tally.ini. An item already ordered or not on the menu ends the call
// without a restart; a sale or a lack of cash rebuilds the screen.
void Diner_Order(Game& g) {
    Game_State& s = g.state;
    // Only a line seen chosen on the menu here: a number left from another screen orders nothing.
    const int n = chosen_row(g.rt(), counter_routine);
    if (n < 0) return;
    const std::string key = std::to_string(n);
    Guarded_Read menu(g, diner_ini);
    if (!menu) return;
    const bool listed = g.ini.key_exists(names, key);
    const std::string name = g.ini.read_string(names, key, missing_text);
    const double price = price_of(g.ini, key);
    const bool had = g.ini.read_string(ordered, key, "0") == "1";
    menu.close();
    if (!listed) return;
    if (had) return g.dialogs().message(already_owned_message(name));

    // Cash equal to the price is enough: with 10 in hand a "$10" dish leaves 0.
    if (s.cash >= price) {
        Guarded_Write diner(g, diner_ini);
        if (!diner) return;
        g.ini.write_string(ordered, key, "1");
        // Nothing is charged until the order is on file, so a failed commit here costs the player
        // nothing.
        if (!diner.commit()) return;
        add_money(s.cash, -price);
        Ledger_Note(g, Ledger_Kind::purchase, name, price);
        Guarded_Write tally(g, tally_ini);
        if (!tally) return;
        g.ini.write_number(tally_section, "CASH", s.cash);
        if (!tally.commit()) return;
        // Reached only after both files are committed, so a failed save hands out no sushi.
        if (n == diner_sushi_item) s.sushi_to_go = 1;
    } else {
        g.dialogs().message(std::string(store_text::no_cash));
    }
    g.rt().restart_screen();
}

// Collects what was eaten in two flags while clearing the orders. With items 0, 3 and 12 ordered,
// 0 sets fruit, 3 sets sick and 12 sets neither; the health then gains fruit_points and loses one
// random amount, however many dishes made the player sick.
bool Settle_Diner(Game& g, double fruit_points) {
    Guarded_Write diner(g, diner_ini);
    if (!diner) return false;
    bool fruit = false, sick = false;
    for (int n = 0; g.ini.key_exists(names, std::to_string(n)); ++n) {
        const std::string key = std::to_string(n);
        if (g.ini.read_string(ordered, key, "0") != "1") continue;
        g.ini.write_string(ordered, key, "0");
        if (n == diner_good_item)
            fruit = true;
        else if (n != diner_sushi_item)
            sick = true;
    }
    // Health changes wait for this commit; otherwise a failed write would leave the orders
    // standing and a later settling would count them again.
    if (!diner.commit()) return false;
    if (fruit) Check_Health(g, fruit_points);
    if (sick) {
        Check_Health(g, -static_cast<double>(g.random().whole(5, 15)));
        g.dialogs().message(std::string(diner_text::sick));
    }
    return true;
}

std::string Diner_Greeting(Game& g) {
    Game_State& s = g.state;
    static constexpr std::array<std::string_view, 6> diner_words = {"dead presidents", "paperwork", "cheddar",
                                                                      "cash",            "scratch",   "coin"};
    // Overwrites the first six words and appends where the list is shorter: a list of 4 grows to
    // 6, while one of 9 keeps its last three.
    for (std::size_t i = 0; i < diner_words.size(); ++i) {
        if (i < s.money.size())
            s.money[i] = std::string(diner_words[i]);
        else
            s.money.emplace_back(diner_words[i]);
    }
    // The index is used unchecked, so Money_Array must return one inside the list; the loop above
    // ensures at least six words.
    const std::string word = s.money[static_cast<std::size_t>(Money_Array(g))];
    return s.debt > 0 ? diner_threat(word) : diner_welcome();
}

std::string diner_threat(std::string_view money_word) {
    return "\"Well, well. You got my " + std::string(money_word) + ", kid? Don't you be late with it, or you "
           "might just stay late, permanent-like. Meantime, sit. I'm gonna cut you a slice of pie. "
           "Wouldn't want to have to cut you a slice of anything else.\"";
}

std::string diner_welcome() {
    return "\"Hey, it's the kid! What can I get for ya? You gotta order something, there's paying customers "
           "in here. Today's special is the Chicken a la Cardiac: it's chicken, it's fried, and then they "
           "fry it again.\"";
}

std::string butcher_grumble() {
    return "What are you still doing in my booth? You should be out there on the street making back the money "
           "you owe me, not breathing on my pie.";
}

}  // namespace zv
