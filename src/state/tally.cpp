#include "state/tally.h"

#include "state/cents.h"
#include "state/difficulty.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "ui/ui_text.h"

namespace zv {

double new_game_debt(double difficulty) {
    if (difficulty == 1) return 22000;
    if (difficulty == 3) return 28000;
    if (difficulty == 4) return 32000;
    return 25000;
}

std::optional<double> Read_Tally_Number(Game& g, std::string_view key, double def) {
    if (!Guarded_Ini_Open(g, tally_ini)) return std::nullopt;
    const double v = g.ini.read_number(tally_section, key, def);
    g.ini.close();
    return v;
}

bool Write_Tally_Number(Game& g, std::string_view key, double value) {
    if (!Guarded_Ini_Open(g, tally_ini)) return false;
    g.ini.write_number(tally_section, key, value);
    return Guarded_Ini_Close(g, tally_ini);
}

bool Init_Tally(Game& g) {
    Game_State& s = g.state;
    set_money(s.cash, new_game_cash);
    set_money(s.debt, new_game_debt(s.difficulty));
    s.day = 1;
    s.hours_driven = s.odometer = 0;
    set_money(s.banked, 0);
    s.weapon_id = s.transport_id = s.threads_id = 0;
    s.stash = s.pockets = 0;
    s.cur_room = "rm_main_cities";
    s.prv_cty = "None";
    s.cur_cty = "Downtown LA";
    s.nxt_loc.clear();
    // The length is a number already: the title screen parses its picker's digits.

    if (!Guarded_Ini_Open(g, tally_ini)) return false;
    Ini_Store& ini = g.ini;
    ini.write_number(tally_section, "GAMELENGTH", s.length);
    ini.write_number(tally_section, "DAY", s.day);
    ini.write_number(tally_section, "CASH", s.cash);
    ini.write_number(tally_section, "LIVES", s.lives);
    ini.write_number(tally_section, "HEALTH", s.health);
    ini.write_number(tally_section, "HOURS", s.hours_driven);
    ini.write_number(tally_section, "MILES", s.odometer);
    ini.write_number(tally_section, "BANK", s.banked);
    ini.write_number(tally_section, "DEBT", s.debt);
    ini.write_number(tally_section, "WEAPON", s.weapon_id);
    ini.write_number(tally_section, "TRANSPORT", s.transport_id);
    ini.write_number(tally_section, "THREADS", s.threads_id);
    ini.write_number(tally_section, "STASH", s.stash);
    ini.write_number(tally_section, "POCKETS", s.pockets);
    // Screens are named, not numbered, so the room to come back to is kept as its name.
    ini.write_string(tally_section, "CUR_ROOM", s.cur_room);
    ini.write_string(tally_section, "PRV_CTY", s.prv_cty);
    ini.write_string(tally_section, "CUR_CTY", s.cur_cty);
    return Guarded_Ini_Close(g, tally_ini);
}

namespace {

// What the title screen does with a difficulty, done here too: a game entered straight from start-up (a new
// game whose splash was cut short) never passes that screen, and would run with no interest and a stale name.
void name_the_difficulty(Game_State& s) {
    s.level = level_of(s.difficulty);
    s.vigorish = vigorish_of(s.difficulty);
}

}  // namespace

std::string fit_player_name(const std::string& name) {
    if (utf8_count(name) <= player_name_chars) return name;
    return utf8_head(name, player_name_chars - 1) + "\u2026";
}

bool Init_Start(Game& g) {
    Game_State& s = g.state;
    if (g.store.exists(start_ini)) {
        if (!Guarded_Ini_Open(g, start_ini)) return false;
        // A hand-edited number outside 1 to 4 is taken as the default, like a missing one.
        s.difficulty = known_difficulty(g.ini.read_number(start_section, "Difficulty", 2));
        s.player_name = fit_player_name(g.ini.read_string(start_section, "Player", "Strawberry"));
        name_the_difficulty(s);
        return Guarded_Ini_Close(g, start_ini);
    }
    // No Level is written: the title screen names the level from the difficulty.
    if (!Guarded_Ini_Open(g, start_ini)) return false;
    g.ini.write_number(start_section, "Difficulty", 2);
    g.ini.write_string(start_section, "Player", "Strawberry");
    s.player_name = "Strawberry";
    s.difficulty = 2;
    name_the_difficulty(s);
    return Guarded_Ini_Close(g, start_ini);
}

bool Save_Start(Game& g) {
    Game_State& s = g.state;
    s.cur_room = g.rt().screen();
    if (!Guarded_Ini_Open(g, start_ini)) return false;
    g.ini.write_number(start_section, "Difficulty", s.difficulty);
    g.ini.write_string(start_section, "Level", s.level);
    g.ini.write_string(start_section, "Player", s.player_name);
    return Guarded_Ini_Close(g, start_ini);
}

}  // namespace zv
