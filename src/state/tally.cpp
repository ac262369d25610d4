#include "state/tally.h"

#include "state/cents.h"
#include "engine/dialogs/dialog_box.h"
#include "engine/gfx/utf8.h"
#include "engine/store/ini_file.h"
#include "state/difficulty.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "ui/ui_text.h"
#include "state/screen_names.h"

namespace zv {

double new_game_debt(double difficulty) {
    if (difficulty == 1) return 22000;
    if (difficulty == 3) return 28000;
    if (difficulty == 4) return 32000;
    return 25000;
}

std::optional<double> Read_Tally_Number(Game& g, std::string_view key, double def) {
    Guarded_Read tally(g, tally_ini);
    if (!tally) return std::nullopt;
    const double v = g.ini.read_number(tally_section, key, def);
    return v;
}

bool Write_Tally_Number(Game& g, std::string_view key, double value) {
    Guarded_Write tally(g, tally_ini);
    if (!tally) return false;
    g.ini.write_number(tally_section, key, value);
    return tally.commit();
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
    s.cur_room = rm_main_cities;
    s.prv_cty = "None";
    s.cur_cty = "Downtown LA";
    s.nxt_loc.clear();
    // The length is a number already: the title screen parses its picker's digits.

    Guarded_Write tally(g, tally_ini);
    if (!tally) return false;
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
    return tally.commit();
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

namespace {

// Start.ini as the game writes it: well-formed text with a START section holding a difficulty of 1 to 4 and
// a name. Keys the game does not know yet (or no longer) are left to whoever reads them.
bool sound_start_file(const std::string& bytes) {
    if (!utf8_code_points(bytes)) return false;
    const Ini_Doc doc = Ini_Doc::parse(bytes);
    const auto difficulty = doc.find(start_section, "Difficulty");
    const auto number = difficulty ? ini_parse_number(*difficulty) : std::nullopt;
    if (!number || (*number != 1 && *number != 2 && *number != 3 && *number != 4)) return false;
    return doc.has_key(start_section, "Player");
}

// Tells the player that the settings start again, keeping a damaged file where it can be found. False when
// the damaged file could not be moved: it is then left as it is, and the settings are the defaults for now.
bool report_lost_settings(Game& g, bool missing) {
    const std::string start = "Start.ini, where your name and difficulty are kept, was ";
    const std::string again = ", so they start again as Strawberry at Midnight Toker.";
    if (missing) {
        g.dialogs().message(start + "missing" + again);
        return true;
    }
    std::string err;
    const auto aside = g.store.set_aside(start_ini, &err);
    if (aside)
        g.dialogs().message(literal_text(start + "damaged" + again + " The damaged file was kept as " +
                                         g.store.working_path(*aside).string() + "."));
    else
        g.dialogs().message(literal_text(start + "damaged" + again + " It could not be moved aside (" + err +
                                         "), so it stays as it is."));
    return aside.has_value();
}

}  // namespace

bool Init_Start(Game& g) {
    Game_State& s = g.state;
    if (g.store.exists(start_ini)) {
        auto bytes = g.store.read(start_ini);
        // One that cannot be read now is the guard's to report, below.
        const bool damaged = bytes && !sound_start_file(*bytes);
        if (!damaged) {
            Guarded_Write start(g, start_ini);
            if (!start) return false;
            s.difficulty = known_difficulty(g.ini.read_number(start_section, "Difficulty", 2));
            s.player_name = fit_player_name(g.ini.read_string(start_section, "Player", "Strawberry"));
            // The player's last word on the music; only a plain 0 turns it off, so an older file plays on.
            s.music_on = g.ini.read_number(start_section, music_key, 1) == 0 ? 0 : 1;
            name_the_difficulty(s);
            return start.commit();
        }
        if (!report_lost_settings(g, false)) {
            s.player_name = "Strawberry";
            s.difficulty = 2;
            name_the_difficulty(s);
            return true;
        }
    } else if (g.store.exists(hiscore_dat)) {
        // The game has run here before (its first start made the table), so the settings were lost.
        report_lost_settings(g, true);
    }
    // No Level is written: the title screen names the level from the difficulty.
    Guarded_Write start(g, start_ini);
    if (!start) return false;
    g.ini.write_number(start_section, "Difficulty", 2);
    g.ini.write_string(start_section, "Player", "Strawberry");
    s.player_name = "Strawberry";
    s.difficulty = 2;
    name_the_difficulty(s);
    return start.commit();
}

bool Save_Start(Game& g) {
    Game_State& s = g.state;
    s.cur_room = g.rt().screen();
    Guarded_Write start(g, start_ini);
    if (!start) return false;
    g.ini.write_number(start_section, "Difficulty", s.difficulty);
    g.ini.write_string(start_section, "Level", s.level);
    g.ini.write_string(start_section, "Player", s.player_name);
    return start.commit();
}

bool Save_Music_Choice(Game& g) {
    Guarded_Write start(g, start_ini);
    if (!start) return false;
    g.ini.write_number(start_section, music_key, g.state.music_on == 1 ? 1 : 0);
    return start.commit();
}

}  // namespace zv
