#include "state/save_check.h"

#include <array>
#include <cmath>
#include <functional>
#include <tuple>

#include "engine/runtime/number_text.h"
#include "engine/store/data_store.h"
#include "engine/store/ini_file.h"
#include "state/difficulty.h"
#include "state/game_files.h"
#include "state/save_load.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

// Checked against the title screen's entries and the screens themselves by the tests.
constexpr auto rooms = std::to_array<std::string_view>({
    rm_main_cities, rm_main_counties, rm_bank, rm_atm, rm_diner, rm_clinic, rm_realty_homes,
    rm_realty_business, rm_store_threads, rm_store_weapons, rm_wheels, rm_cops, rm_gangs, rm_sharks,
    rm_tiger, rm_help,
});

// The fields that only ever hold 0 or 1.
constexpr auto flags = std::to_array<std::string_view>({
    "bitten_by_police_dog", "bribe_cops", "busted_cash", "busted_fight", "busted_running", "busted_shooting",
    "busted_stash", "cooperate", "fight_cops", "fight_finished", "fight_gangs", "fight_sharks", "freedom_bribe",
    "freedom_coop", "freedom_rat", "gunfight_cops", "gunfight_gangs", "inbetween", "jolt", "judge_rigged",
    "jury_rigged", "msg_ok", "music_on", "no_bribe_judge", "notguilty", "pay_debt", "pay_later", "pay_now",
    "punched", "read_verdict", "run_from_cops", "run_from_gangs", "run_from_sharks", "run_and_toss", "samelist",
    "search", "shot_by_cops", "shot_by_gangs", "shot_dead", "stabbed_by_gangs", "sushi_to_go", "tasered", "taxed",
    "tiger_fed", "tiger_kill",
});

// Never below 0: what is owed, banked, carried, driven and paid.
constexpr auto never_negative = std::to_array<std::string_view>({
    "banked", "debt", "stash", "pockets", "odometer", "bail", "fined", "real_value", "price_gas", "trip_miles",
    "travel_time", "fuel_cost_per_trip", "itemIndex", "picked", "loan_due_date",
});

// A trip ends the days it drives through even past the last one; the check that ends the game comes a
// frame later, so a save made in that frame holds a day a little past the length.
constexpr double days_past_the_end = 14;
// Hours driven are what is left of a day after a trip.
constexpr double hours_per_day = 8;
// Sums of money kept to the cent may differ by rounding in each line of the bank's log.
constexpr double cent_slack = 0.005;
// The pounds are kept to a millionth.
constexpr double pound_slack = 1e-6;

bool whole(double v) { return v == std::floor(v); }

bool offered_length(double days) {
    for (std::string_view entry : length_entries) {
        double offered = 0;
        if (parse_number(std::string(entry.substr(0, entry.find(' '))), offered) && offered == days) return true;
    }
    return false;
}

class Checker {
  public:
    Checker(const Value_Map& globals, const std::vector<std::pair<std::string_view, std::string>>& files,
            bool (*is_place)(std::string_view))
        : globals_(globals), is_place_(is_place) {
        for (const auto& [name, bytes] : files) docs_.emplace_back(name, Ini_Doc::parse(bytes));
        for (const auto& [name, bytes] : files)
            if (name == transactions_dat) log_ = split_lines(bytes);
    }

    std::optional<Save_Fault> run() {
        // In the order a save walks its files, so the first file at fault is named.
        if (auto f = products()) return f;
        if (auto f = tally()) return f;
        if (auto f = stock()) return f;
        if (auto f = lists()) return f;
        if (auto f = bank_log()) return f;
        return globals();
    }

  private:
    const Ini_Doc* doc(std::string_view file) const {
        for (const auto& [name, d] : docs_)
            if (name == file) return &d;
        return nullptr;
    }
    std::optional<double> global(std::string_view name) const {
        auto it = globals_.find(std::string(name));
        if (it == globals_.end()) return std::nullopt;
        if (const double* v = std::get_if<double>(&it->second)) return *v;
        return std::nullopt;
    }
    static Save_Fault fault(std::string_view file, std::string what) { return {file, std::move(what)}; }

    double difficulty() const { return global("difficulty").value_or(2); }

    std::optional<Save_Fault> products() {
        const Ini_Doc* p = doc(products_ini);
        if (!p) return fault(products_ini, "no copy");
        // The strain list is what every market is drawn from.
        if (p->keys(dopes_section).empty()) return fault(products_ini, "no strains");
        held_ = 0;
        for (std::string_view section : {stash_pounds_section, stash_paids_section}) {
            for (const std::string& k : p->keys(section)) {
                const std::string_view text = p->find(section, k).value_or("");
                // An empty slot reads as 0, as the trade routines read it.
                auto v = text.empty() ? std::optional<double>(0) : ini_parse_number(text);
                if (!v || *v < 0) return fault(products_ini, std::string(section) + " " + k + "=" + std::string(text));
                if (section == stash_pounds_section) held_ += *v;
            }
        }
        return std::nullopt;
    }

    std::optional<Save_Fault> tally() {
        const Ini_Doc* t = doc(tally_ini);
        if (!t) return fault(tally_ini, "no copy");
        const auto number = [&](std::string_view key) -> std::optional<double> {
            auto text = t->find(tally_section, key);
            return text ? ini_parse_number(*text) : std::nullopt;
        };
        // Every key the screens read from it; a fresh game writes them all.
        for (std::string_view key : {"GAMELENGTH", "DAY", "CASH", "HOURS", "MILES", "BANK", "DEBT", "WEAPON",
                                     "TRANSPORT", "THREADS", "STASH", "POCKETS"})
            if (!number(key)) return fault(tally_ini, std::string(key) + " missing or not a number");
        for (std::string_view key : {"LIVES", "HEALTH"})
            if (t->has_key(tally_section, key) && !number(key)) return fault(tally_ini, std::string(key));

        const double length = *number("GAMELENGTH"), day = *number("DAY"), hours = *number("HOURS");
        if (!offered_length(length)) return fault(tally_ini, "GAMELENGTH " + num_text(length));
        if (!whole(day) || day < 1 || day > length + days_past_the_end) return fault(tally_ini, "DAY " + num_text(day));
        if (hours < 0 || hours >= hours_per_day) return fault(tally_ini, "HOURS " + num_text(hours));
        // Cash may go below nothing (a court's fine, a getaway's fuel); the rest may not.
        for (std::string_view key : {"MILES", "BANK", "DEBT", "STASH", "POCKETS"})
            if (*number(key) < 0) return fault(tally_ini, std::string(key) + " below 0");
        if (*number("STASH") > held_ + pound_slack * (1 + held_)) return fault(tally_ini, "STASH beyond the slots");
        bank_ = *number("BANK");
        for (const auto& [key, id] : {std::pair{"WEAPON", &weapon_}, {"TRANSPORT", &transport_}, {"THREADS", &threads_}}) {
            *id = *number(key);
            if (!whole(*id) || *id < 0) return fault(tally_ini, std::string(key) + " " + num_text(*id));
        }

        const auto cty = t->find(tally_section, "CUR_CTY");
        if (!cty || !is_place_(*cty)) return fault(tally_ini, "CUR_CTY " + std::string(cty.value_or("missing")));
        // A fresh game names no place before its first trip.
        const auto prv = t->find(tally_section, "PRV_CTY");
        if (prv && *prv != "None" && !is_place_(*prv)) return fault(tally_ini, "PRV_CTY " + std::string(*prv));
        const auto room = t->find(tally_section, "CUR_ROOM");
        if (!room || !is_save_room(*room)) return fault(tally_ini, "CUR_ROOM " + std::string(room.value_or("missing")));
        return std::nullopt;
    }

    // The catalogue, and in it what Tally.ini says the player owns.
    std::optional<Save_Fault> stock() {
        const Ini_Doc* s = doc(stock_ini);
        if (!s) return fault(stock_ini, "no copy");
        for (const auto& [section, key, id] :
             {std::tuple{"Weapons", "WEAPON", weapon_}, {"Transports", "TRANSPORT", transport_}, {"Threads", "THREADS", threads_}}) {
            // Item 0 of each is what everybody has.
            if (!s->has_key(section, "0")) return fault(stock_ini, std::string(section) + " missing");
            if (!s->has_key(section, num_text(id))) return fault(tally_ini, std::string(key) + " " + num_text(id));
        }
        return std::nullopt;
    }

    // The market lists hold what the screens show, in the screens' own words: only their frame is checked.
    std::optional<Save_Fault> lists() {
        const auto check = [&](std::string_view file,
                               std::initializer_list<std::string_view> sections) -> std::optional<Save_Fault> {
            const Ini_Doc* d = doc(file);
            if (!d) return fault(file, "no copy");
            for (std::string_view section : sections)
                if (!d->has_section(section)) return fault(file, std::string(section) + " missing");
            return std::nullopt;
        };
        if (auto f = check(city_ini, {"City", "Units", "Price"})) return f;
        return check(county_ini, {"Counties", "Units", "Cost"});
    }

    // Transactions.dat: a line per deposit or withdrawal, the amount between the first two bars; together
    // they make what the bank holds.
    std::optional<Save_Fault> bank_log() {
        if (!doc(transactions_dat)) return fault(transactions_dat, "no copy");
        double sum = 0;
        for (const std::string& line : log_) {
            const auto bar = line.find('|');
            const auto next = bar == std::string::npos ? bar : line.find('|', bar + 1);
            double v = 0;
            if (next == std::string::npos || !parse_number(line.substr(bar + 1, next - bar - 1), v) || !std::isfinite(v))
                return fault(transactions_dat, "line " + line.substr(0, 40));
            sum += v;
        }
        if (log_.empty()) return fault(transactions_dat, "empty");
        if (std::fabs(bank_ - sum) > cent_slack * static_cast<double>(log_.size()) + 1e-9 * std::fabs(sum))
            return fault(transactions_dat, "sums to " + num_text(sum) + ", the bank holds " + num_text(bank_));
        return std::nullopt;
    }

    std::optional<Save_Fault> globals() const {
        for (const auto& [key, value] : globals_)
            if (const double* v = std::get_if<double>(&value); v && !std::isfinite(*v)) return fault(globals_dat, key);
        const double d = difficulty();
        if (d != 1 && d != 2 && d != 3 && d != 4) return fault(globals_dat, "difficulty " + num_text(d));
        const double length = global("length").value_or(30);
        if (!offered_length(length)) return fault(globals_dat, "length " + num_text(length));
        if (auto day = global("day"); day && (!whole(*day) || *day < 1 || *day > length + days_past_the_end))
            return fault(globals_dat, "day " + num_text(*day));
        if (auto lives = global("lives"); lives && (!whole(*lives) || *lives < 1 || *lives > 3))
            return fault(globals_dat, "lives " + num_text(*lives));
        // Below 1 is a death the next location screen takes; a save can be made in the frame before it.
        if (auto health = global("health"); health && *health > 100) return fault(globals_dat, "health " + num_text(*health));
        if (auto hours = global("hours_driven"); hours && (*hours < 0 || *hours >= hours_per_day))
            return fault(globals_dat, "hours_driven " + num_text(*hours));
        for (std::string_view name : flags)
            if (auto v = global(name); v && *v != 0 && *v != 1) return fault(globals_dat, std::string(name) + " " + num_text(*v));
        for (std::string_view name : never_negative)
            if (auto v = global(name); v && *v < 0) return fault(globals_dat, std::string(name) + " " + num_text(*v));
        for (std::string_view name : {"weapon_id", "threads_id", "transport_id"})
            if (auto v = global(name); v && !whole(*v)) return fault(globals_dat, std::string(name) + " " + num_text(*v));
        const auto text = [&](std::string_view name) -> std::optional<std::string> {
            auto it = globals_.find(std::string(name));
            if (it == globals_.end()) return std::nullopt;
            if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
            return std::nullopt;
        };
        // The ATM's way back is a screen that opens it, or none yet.
        if (auto room = text("atm_return_room"); room && !room->empty() && !is_save_room(*room))
            return fault(globals_dat, "atm_return_room " + *room);
        return std::nullopt;
    }

    const Value_Map& globals_;
    bool (*is_place_)(std::string_view);
    std::vector<std::pair<std::string_view, Ini_Doc>> docs_;
    std::vector<std::string> log_;
    double held_ = 0, bank_ = 0;
    double weapon_ = 0, transport_ = 0, threads_ = 0;
};

}  // namespace

std::span<const std::string_view> save_rooms() { return rooms; }

bool is_save_room(std::string_view screen) {
    for (std::string_view r : rooms)
        if (r == screen) return true;
    return false;
}

std::optional<Save_Fault> Check_Saved_Game(const Value_Map& globals,
                                           const std::vector<std::pair<std::string_view, std::string>>& files,
                                           bool (*is_place)(std::string_view)) {
    return Checker(globals, files, is_place).run();
}

}  // namespace zv
