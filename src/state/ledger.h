#pragma once
// The player's ledger: how a game went, day by day and deal by deal, for the chart and the story told at its
// end. It is kept in memory while the game runs and goes into the save as a copy of its own (Ledger.dat),
// which older saves do not have: a game loaded from one keeps its ledger from the day it was loaded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class Game;

struct Ledger_Day {
    int day = 1;
    // Property is the real estate at what it cost and the vehicle at half, as the score counts them; the load
    // is the stash at what it cost.
    double cash = 0, bank = 0, debt = 0, property = 0, load = 0;
    double worth() const { return cash + bank + property + load - debt; }
    bool operator==(const Ledger_Day&) const = default;
};

// What an entry tells of.
enum class Ledger_Kind { trip, bought, sold, purchase, property_sold, encounter, death, jail };

struct Ledger_Entry {
    int day = 1;
    Ledger_Kind kind = Ledger_Kind::trip;
    std::string what;     // "Humboldt Co. to Downtown LA", "Purple Haze", "police: got away"
    double amount = 0;    // money paid or taken in
    double quantity = 0;  // pounds, or miles
    bool operator==(const Ledger_Entry&) const = default;
};

struct Ledger {
    int first_day = 1;               // 1, or the day a save without a ledger was loaded
    std::vector<Ledger_Day> days;    // one a day from first_day: the last seen of each
    std::vector<Ledger_Entry> entries;
    bool operator==(const Ledger& o) const { return first_day == o.first_day && days == o.days && entries == o.entries; }

    // The encounter under way: what the player had going in (not saved).
    std::string encounter;
    double in_cash = 0, in_stash = 0, in_health = 0, in_lives = 0, in_debt = 0;
    bool jailed = false;
};

// A fresh ledger from the current day.
void Ledger_Begin(Game& g);
// Today's figures, with the load at what it cost; a day skipped by a long trip keeps the day before's.
void Ledger_Note_Day(Game& g, double load);
void Ledger_Note(Game& g, Ledger_Kind kind, std::string what, double amount = 0, double quantity = 0);
// An encounter begins ("police", "gang", "collectors"); it ends, with what it came to, on the next location
// screen or at a death.
void Ledger_Encounter_Begins(Game& g, std::string_view kind);
void Ledger_Jailed(Game& g);
void Ledger_Encounter_Ends(Game& g);

// The ledger as the lines of its file, and back. A text that is not one a game could have written gives
// nullopt: numbers that are not finite, days out of order or far past the game's length, kinds unknown.
std::string ledger_text(const Ledger& l);
std::optional<Ledger> ledger_from_text(std::string_view text, double length);

}  // namespace zv
