#pragma once
// The one record of game-wide variables. Every screen, routine and sequence reads and writes it directly;
// between screens the data files are the truth and this is the working copy.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zv {

class Instance;
class Runtime;

// A control that a screen hands to the routines (the cash label, a memo box). It holds the instance's serial,
// not a pointer, so a reference left over from a screen that has gone finds nothing instead of freed memory.
struct Instance_Ref {
    std::uint64_t serial = 0;

    void set(const Instance* i);
    void clear() { serial = 0; }
    explicit operator bool() const { return serial != 0; }
    // The live instance, or nullptr when it has gone (or none was set).
    Instance* get(const Runtime& rt) const;
};

// Field names are the game's own names, so they read like the rest of the game's code.
struct Game_State {
    // Economy and possessions
    double cash = 0;
    double debt = 0;
    double banked = 0;
    double vigorish = 0;  // set by the title screen and by a load, never by a reset
    double loan_due_date = 10;
    double stash = 0;
    double pockets = 0;
    double weapon_id = 0;
    double threads_id = 0;
    double transport_id = 0;
    std::string weapon;
    std::string threads;
    std::string transport;
    double real_value = 0;
    double trans_value = 0;
    double total_price = 0;
    double low_price = 1000;
    double high_price = 1800;
    double price_gas = 2.99;
    double fined = 0;
    double bail = 0;
    double taxed = 0;
    // 1 from a trip's arrival until the next location screen's levy check: only a trip is audited.
    double trip_arrival = 0;

    // Location, travel and time
    std::string cur_cty;
    std::string prv_cty;
    std::string nxt_loc;
    double inbetween = 0;
    double samelist = 0;
    double day = 0;
    double length = 30;
    double hours_driven = 0;
    double odometer = 0;
    double trip_miles = 0;
    double travel_time = 0;
    double fuel_cost_per_trip = 0;
    std::string cur_room;  // a screen name; empty is none
    std::string prv_room;
    // The bank or county screen that opened the ATM, for its "Back": cur_room also follows saves and the
    // help screen, which would send the ATM back to itself.
    std::string atm_return_room;

    // Player and settings
    std::string player_name;
    double difficulty = 2;
    std::string level = "Midnight Toker";
    double lives = 3;
    double health = 100;
    double score = 0;
    std::string gamename = "Zorvane";
    double music_on = 1;
    double vibration = 0;

    // Screen and interaction state
    double itemIndex = 0;
    double game_ended = 0;
    double msg_ok = 1;
    double new_high_score = 0;
    double picked = 0;
    double wiggle = 0;
    double mouseover_quit = 0;
    double mouseover_save = 0;
    double mouseover_help = 0;
    double mouseover_music = 0;
    // The screen the help screen was opened from, for its Back: unlike cur_room, no save or sequence
    // rewrites it. Empty once Back has used it.
    std::string help_from;
    // The rows picked on the title's two pickers (-1 none), kept while the player reads the help: the title
    // is built anew on the way back. A new game's reset and a load forget them.
    int title_difficulty_pick = -1;
    int title_length_pick = -1;
    std::vector<std::string> money{"cabbage", "chalupas", "cheddar", "gouda", "paperwork",
                                   "scratch", "bread",    "dough",   "moolah"};
    std::string tl;  // the running sequence, by its tl_ name
    Instance_Ref cash_label;
    Instance_Ref titlebar_label;
    Instance_Ref bank_memo;
    Instance_Ref cops_memo;
    Instance_Ref court_memo;
    Instance_Ref diners_memo;
    Instance_Ref gangs_memo;
    Instance_Ref irs_memo;
    Instance_Ref jail_memo;
    Instance_Ref loansharks_memo;

    // Encounter flags: police stop
    double cooperate = 0;
    double bribe_cops = 0;
    double punched = 0;
    double search = 0;
    double run_from_cops = 0;
    double run_and_toss = 0;
    double fight_cops = 0;
    double gunfight_cops = 0;
    double shot_by_cops = 0;
    double shot_dead = 0;
    double bitten_by_police_dog = 0;
    double freedom_bribe = 0;
    double freedom_coop = 0;
    double freedom_rat = 0;
    // charges, court and jail
    double busted_cash = 0;
    double busted_stash = 0;
    double busted_fight = 0;
    double busted_shooting = 0;
    double busted_running = 0;
    double jail = 0;
    double judge_rigged = 0;
    double jury_rigged = 0;
    double no_bribe_judge = 0;
    double read_verdict = 0;
    double notguilty = 0;
    double jolt = 0;
    // gang attack
    double fight_gangs = 0;
    double gunfight_gangs = 0;
    double run_from_gangs = 0;
    double fight_finished = 0;
    double fire_3 = 0;
    double shot_by_gangs = 0;
    double stabbed_by_gangs = 0;
    // loan shark collection
    double fight_sharks = 0;
    double run_from_sharks = 0;
    double pay_debt = 0;
    double pay_later = 0;
    double pay_now = 0;
    double tasered = 0;
    double beaten_by_sharks = 0;
    double beaten_by_bigal = 0;
    // the store's tiger
    double sushi_to_go = 0;
    double tiger_fed = 0;
    double tiger_kill = 0;

    // The digests of the guarded files (see Digest_Registry); empty until one is taken.
    std::string init_hash;
    std::string tally_hash;
    std::string products_hash;
    std::string stock_hash;
    std::string city_hash;
    std::string county_hash;
    std::string real_hash;
    std::string diner_hash;
    std::string club_hash;
    std::string clinic_hash;
    std::string trans_hash;
};

// Every field back to its start value, except the three that outlive a start-up pass: the player's name
// (Start.ini brings it back), the chosen length and the interest rate.
void Reset_Game_State(Game_State& s);

// The fields by name, so that scripts, tests and the saved game can reach them without a chain of ifs.
using Field_Member = std::variant<double Game_State::*, std::string Game_State::*, Instance_Ref Game_State::*,
                                  std::vector<std::string> Game_State::*>;
struct Game_Field {
    std::string_view name;
    Field_Member member;
};

std::span<const Game_Field> game_fields();
const Game_Field* find_game_field(std::string_view name);

// A field as text: numbers in the default number-to-text form, texts as they are, a control reference as its
// serial ("" for none), a list as its entries joined by ",". nullopt for an unknown name.
std::optional<std::string> game_field_text(const Game_State& s, std::string_view name);

// Sets a number field from a number text or a text field from any text. False, with nothing changed, for an
// unknown name, a number field given text that is not a number, and the fields that cannot be set from text
// (control references and lists).
bool set_game_field(Game_State& s, std::string_view name, std::string_view text);

}  // namespace zv
