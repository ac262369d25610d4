/*
 * Carries a run from program start or new game to its first real screen: one pass resets the state
 * record, creates the data files that are missing, rolls the first market and chooses where to go.
 * New_Game does not build a game itself. It leaves a marker file, deletes the working files and
 * goes to the splash screen; the next pass finds the marker and skips the login. A step that fails
 * has already stopped or restarted the program, so its false only travels up and no screen is
 * chosen.
 */
#include "state/boot.h"

#include <string>

#include "engine/store/ini_file.h"
#include "engine/store/protected_map.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/save_load.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

// The market lists keep twelve rows, the longest list a place shows but one.
constexpr int list_rows = 12;

// On failure the player has been told and the program is ending, so callers only need to return
// false.
bool write_file(Game& g, std::string_view name, std::string_view bytes) {
    std::string err;
    if (g.store.write(name, bytes, &err)) return true;
    Stop_For_Write_Failure(g, name, err);
    return false;
}

// Each section gets the keys "0" to "11" with empty values, so City.ini starts with 3 x 12 = 36
// keys.
std::string empty_list(std::initializer_list<std::string_view> sections) {
    Ini_Doc doc;
    for (std::string_view section : sections)
        for (int k = 0; k < list_rows; ++k) doc.set(section, std::to_string(k), "");
    return doc.serialize();
}

void set_active_kind(Game& g, std::string_view kind, bool on) {
    for (Instance* i : g.rt().instances_of(kind, true)) i->set_active(on);
}

}  // namespace

bool Init_Lists(Game& g) {
    if (!write_file(g, city_ini, empty_list({"City", "Units", "Price"}))) return false;
    if (!write_file(g, county_ini, empty_list({"Counties", "Units", "Cost"}))) return false;
    g.state.city_hash = Digest_Of(g, city_ini);
    g.state.county_hash = Digest_Of(g, county_ini);
    return true;
}

// Writes nothing: it records the digests of these four files as the store now presents them. One
// that cannot be read gets an empty digest, which the guarded open accepts as it is.
void Init_the_Rest(Game& g) {
    g.state.clinic_hash = Digest_Of(g, clinic_ini);
    g.state.club_hash = Digest_Of(g, club_ini);
    g.state.diner_hash = Digest_Of(g, diner_ini);
    g.state.real_hash = Digest_Of(g, real_ini);
}

bool Init_Trans(Game& g) {
    if (!write_file(g, transactions_dat, "0|0|\n")) return false;
    g.state.trans_hash = Digest_Of(g, transactions_dat);
    return true;
}

// Hiscore.dat is not in the guard's registry, so no digest is recorded here.
bool Init_HiScore(Game& g) {
    std::string err;
    if (save_protected_map(g.store, hiscore_dat, {}, &err)) return true;
    Stop_For_Write_Failure(g, hiscore_dat, err);
    return false;
}

bool Start_Up_Pass(Game& g) {
    // Nothing may be written anywhere: say why and stop.
    if (!Store_Folder_Ok(g)) return false;
    Game_State& s = g.state;
    // Only a program start sets the length to 30. The reset below keeps the length, so a later new
    // game still has the one the player chose.
    if (g.program_starting) {
        s.length = 30;
        Tidy_Interrupted_Save(g);
    }
    g.program_starting = false;
    g.random().reseed();
    // Must come before the missing files are made, since it also resets the digests those steps
    // record.
    Reset_Game_State(s);
    Ledger_Begin(g);

    if (!Init_Start(g)) return false;
    if (!g.store.exists(tally_ini) && !Init_Tally(g)) return false;
    if (!g.store.exists(products_ini) && !write_file(g, products_ini, "")) return false;
    if (!g.store.exists(stock_ini)) {
        if (!write_file(g, stock_ini, "")) return false;
        s.stock_hash = Digest_Of(g, stock_ini);
    }
    // The two lists are made as a pair: if either is missing, both are written afresh.
    if ((!g.store.exists(city_ini) || !g.store.exists(county_ini)) && !Init_Lists(g)) return false;
    if (!g.store.exists(real_ini)) Init_the_Rest(g);
    if (!g.store.exists(transactions_dat) && !Init_Trans(g)) return false;
    if (!g.store.exists(hiscore_dat) && !Init_HiScore(g)) return false;

    // The first market is priced as nowhere in particular, even though Init_Tally has just put the player in
    // Downtown LA: the place is read back from Tally.ini below.
    s.cur_cty.clear();
    if (!g.hooks.roll_market(g)) return false;

    // Stays in place when Tally.ini cannot be opened; the read falls back to the same text when
    // the key is absent.
    s.cur_cty = std::string(missing_text);
    if (g.ini.open(tally_ini)) {
        s.cur_cty = g.ini.read_string(tally_section, "CUR_CTY", missing_text);
        g.ini.close();
    }

    // The marker is removed as it is used, so it serves one pass and the next program start leads
    // to the login again.
    if (g.store.exists(newgame_dat)) {
        g.store.remove(newgame_dat);
        g.rt().goto_screen(rm_main_cities);
    } else {
        g.rt().goto_screen(rm_login);
    }
    return true;
}

// The ledger is not among the ten names, so it is removed separately. Newg.dat is not either,
// which lets New_Game's marker survive this.
void Remove_Game_Files(Game& g) {
    for (std::string_view name : game_files) g.store.remove(name);
    g.store.remove(ledger_dat);
}

// The marker is written first, so a failed write leaves the current game's files untouched.
void New_Game(Game& g) {
    // The marker is one empty line; only its being there counts.
    if (!write_file(g, newgame_dat, "\n")) return;
    Remove_Game_Files(g);
    g.rt().goto_screen(rm_splash);
}

void Back_To_Main(Game& g) {
    g.rt().goto_screen(g.hooks.is_county(g.state.cur_cty) ? rm_main_counties : rm_main_cities);
}

void Deactivate_Game_Objects(Game& g) {
    for (std::string_view kind : game_button_kinds) set_active_kind(g, kind, false);
}

void Show_Corner_Labels(Game& g, bool show) {
    set_active_kind(g, cash_label_kind, show);
    set_active_kind(g, stash_label_kind, show);
}

Game_Controls_Controller::Game_Controls_Controller(Game& g) : Instance("Game_Controls_Controller"), g_(g) {}

void Game_Controls_Controller::on_create() {
    Show_Corner_Labels(g_, true);
    Deactivate_Game_Objects(g_);
}

// Persistent, so it outlives the screen that creates it and is still there when the program ends.
Control::Control(Game& g) : Instance("Control"), g_(g) { persistent = true; }

void Control::on_program_end() {
    // A store that never worked has nothing of ours in it to remove.
    if (g_.store.ok()) Remove_Game_Files(g_);
}

Control_Flush::Control_Flush() : Instance("Control_Flush") {}

void Control_Flush::on_create() { runtime().canvas().release_cached_textures(); }

}  // namespace zv
