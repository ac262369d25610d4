/*
 * Lists the treatments of Clinic.ini, sells them, pays for plasma and wipes the bill when the
 * visit ends. A treatment's number is its key in three sections and its row in both lists, so the
 * row chosen on screen leads straight back to the file. Sales and plasma change the cash in the
 * state first and then save it through write_cash.
 */
#include "services/clinic.h"

#include <cmath>

#include "engine/runtime/number_text.h"
#include "engine/store/ini_file.h"
#include "services/counter_screen.h"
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

constexpr std::string_view points_section = "Health", prices = "HealthPrices", bought = "PlayerHealth";

// Saves the cash as it stands in the state, so callers change it beforehand. False when the guard
// does not open or the commit fails.
bool write_cash(Game& g) {
    Guarded_Write tally(g, tally_ini);
    if (!tally) return false;
    g.ini.write_number(tally_section, "CASH", g.state.cash);
    return tally.commit();
}

}  // namespace

std::string treatment_label(double points) { return "+" + num_text(points) + " Health"; }

std::optional<Clinic_Lists> Read_Clinic_Lists(Game& g) {
    Guarded_Read clinic(g, clinic_ini);
    if (!clinic) return std::nullopt;
    Clinic_Lists lists;
    // Stops at the first missing number, so keys must run from 0 without a gap: with 0, 1 and 3
    // only two treatments are listed.
    for (int n = 0; g.ini.key_exists(points_section, std::to_string(n)); ++n) {
        const std::string key = std::to_string(n);
        std::vector<std::string> row{treatment_label(g.ini.read_number(points_section, key, 0)), "",
                                     g.ini.read_string(prices, key, "0")};
        // A treatment not bought gets an empty row, which keeps row n of both lists on treatment
        // n. This copies the row, so it has to come before the move below.
        lists.bill.push_back(g.ini.read_number(bought, key, 0) == 1 ? row : std::vector<std::string>{"", "", ""});
        lists.care.push_back(std::move(row));
    }
    return lists;
}

void Clinic_Pay(Game& g) {
    Game_State& s = g.state;
    const int n = chosen_row(g.rt(), counter_routine);
    if (n < 0) return;
    const std::string key = std::to_string(n);
    Guarded_Read care(g, clinic_ini);
    if (!care) return;
    const bool listed = g.ini.key_exists(points_section, key);
    const double points = g.ini.read_number(points_section, key, 0);
    const double price = g.ini.read_number(prices, key, 0);
    const bool had = g.ini.read_number(bought, key, 0) == 1;
    // What is needed now sits in locals, so the read ends before a dialog opens or the same file
    // is opened for writing.
    care.close();
    if (!listed) return;
    if (had) return g.dialogs().message("Sorry, only one " + num_text(points) + " per visit and you already have one.");

    if (s.cash >= price) {
        Guarded_Write clinic(g, clinic_ini);
        if (!clinic) return;
        g.ini.write_number(bought, key, 1);
        // The purchase is on file before any money moves: a failed commit leaves cash and health
        // as they were.
        if (!clinic.commit()) return;
        add_money(s.cash, -price);
        Ledger_Note(g, Ledger_Kind::purchase, "treatment (" + num_text(points) + " health)", price);
        Check_Health(g, points);
        if (!write_cash(g)) return;
    } else {
        g.dialogs().message(std::string(store_text::no_cash));
    }
    g.rt().restart_screen();
}

void Sell_Plasma(Game& g) {
    Game_State& s = g.state;
    if (g.dialogs().question(std::string(clinic_text::plasma_question), Escape_Means::no)) {
        // Rounds down to whole points: 55 becomes 49, and 1 becomes 0.
        s.health = std::floor(s.health * 0.9);
        // The amount is also spelled out in plasma_question, so the two must change together.
        add_money(s.cash, plasma_price);
        if (!write_cash(g)) return;
        g.dialogs().message(std::string(clinic_text::juice));
        g.dialogs().message(std::string(clinic_text::week));
    }
    g.rt().restart_screen();
}

bool Settle_Clinic(Game& g) {
    Guarded_Write clinic(g, clinic_ini);
    if (!clinic) return false;
    for (int n = 0; g.ini.key_exists(points_section, std::to_string(n)); ++n)
        g.ini.write_string(bought, std::to_string(n), "0");
    // The heartbeat stops only once the cleared bill is committed; on failure it plays on and the
    // caller gets false.
    if (!clinic.commit()) return false;
    g.sounds.stop(Sound_Role::heartbeat);
    return true;
}

std::string nurse_speech() {
    return "Get comfortable, hon. I'm going to step out, wait until you've finally dozed off, then come back "
           "and stick you with a needle. Every two hours. All night long. Trust me, you'll be wanting to leave "
           "in no time.##Oh, and before I forget: do ask me whether I remembered to wash my hands.";
}

std::string nurse_greeting() { return "Hi, I'm Rhonda, your night nurse."; }

std::string nurse_joke(Game&) {
    return "A hospital is no place for a sick person: you can't sleep for the beeping and the food is worse "
           "than the diner's.";
}

}  // namespace zv
