#include "state/save_load.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/dialogs/dialog_box.h"
#include "engine/runtime/number_text.h"
#include "engine/store/base64.h"
#include "engine/store/ini_file.h"
#include "engine/store/protected_map.h"
#include "state/boot.h"
#include "state/difficulty.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/quit.h"
#include "state/save_check.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

// Every copy is needed but those marked optional (see saved_files()).
constexpr auto save_set = std::to_array<Saved_File>({
    {products_ini}, {tally_ini}, {stock_ini}, {diner_ini}, {clinic_ini}, {real_ini}, {club_ini}, {city_ini},
    {county_ini}, {transactions_dat}, {ledger_dat, true},
});

constexpr auto saved_field_names = std::to_array<std::string_view>({
    "lives", "health", "bail", "banked", "bitten_by_police_dog", "bribe_cops", "busted_cash", "busted_fight",
    "busted_running", "busted_shooting", "busted_stash", "cash", "cooperate", "day", "debt", "difficulty",
    "fight_cops", "fight_finished", "fight_gangs", "fight_sharks", "fined", "freedom_bribe", "freedom_coop",
    "freedom_rat", "fuel_cost_per_trip", "gamename", "gunfight_cops", "gunfight_gangs", "hours_driven",
    "inbetween", "itemIndex", "jolt", "judge_rigged", "jury_rigged", "length", "level", "msg_ok", "music_on",
    "no_bribe_judge", "notguilty", "odometer", "pay_debt", "pay_later", "pay_now", "picked", "player_name",
    "pockets", "price_gas", "punched", "read_verdict", "real_value", "run_from_cops", "run_from_gangs",
    "run_from_sharks", "run_and_toss", "samelist", "search", "shot_by_cops", "shot_by_gangs", "shot_dead",
    "stabbed_by_gangs", "stash", "sushi_to_go", "tasered", "taxed", "threads_id", "tiger_fed", "tiger_kill",
    "trans_value", "transport_id", "travel_time", "trip_miles", "weapon_id",
    // A loan's due day and the ATM's way out must outlive a load like the rest of the game.
    "loan_due_date", "atm_return_room",
    "products_hash", "tally_hash", "stock_hash", "clinic_hash", "diner_hash", "real_hash", "club_hash",
    "city_hash", "county_hash", "trans_hash",
});
static_assert(saved_field_names.size() == 85);

Value_Map saved_values(const Game_State& s) {
    Value_Map map;
    for (std::string_view name : saved_field_names) {
        const Game_Field* f = find_game_field(name);
        if (!f) continue;
        if (auto* num = std::get_if<double Game_State::*>(&f->member))
            map[std::string(name)] = s.**num;
        else if (auto* str = std::get_if<std::string Game_State::*>(&f->member))
            map[std::string(name)] = s.**str;
    }
    return map;
}

// The key under which Glob.dat.sav keeps the digest of a file's save copy. Field names have no blank.
std::string manifest_key(std::string_view file) { return "copy " + std::string(file); }

std::vector<std::string_view> names_of(Save_Set set) {
    std::vector<std::string_view> names;
    for (const Saved_File& f : set) names.push_back(f.name);
    return names;
}

bool go_on(const Save_Breakpoint& breakpoint, std::string_view file) { return !breakpoint || breakpoint(file); }

bool stop_on_write(Game& g, std::string_view name, const std::string& err) {
    Stop_For_Write_Failure(g, name, err);
    return false;
}

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A save that cannot be loaded is told of, then taken out of the way whole, into a folder of its own that
// is never deleted: the title screen then offers no broken load, and the next save starts clean. `extra`
// is what the failed load itself moved aside. A save whose copy is whole but could not be moved into place
// (something stands where it belongs) is not damaged, and stays for the next try.
void report_broken_save(Game& g, Save_Set set, std::string_view file, const std::string& extra, bool whole = false) {
    g.dialogs().message("Sorry, no such save file:" + std::string(file) + ".sav exists. Files are corrupted. "
                        "Game over, man.");
    if (whole) {
        g.rt().restart_program();
        return;
    }
    std::vector<std::string> names = {std::string(globals_sav), std::string(globals_dat)};
    if (!extra.empty()) names.push_back(extra);
    for (std::string_view f : names_of(set)) {
        names.push_back(save_copy_name(f));
        names.push_back(pending_copy_name(f));
    }
    const Moment now = g.engine.clock.now();
    const std::string folder = "Damaged save " + std::to_string(now.date.year) + "-" + two_digits(now.date.month) +
                               "-" + two_digits(now.date.day) + " " + two_digits(now.hour) + "." +
                               two_digits(now.minute) + "." + two_digits(now.second);
    std::string err;
    if (auto kept = g.store.move_into_folder(names, folder, &err))
        g.dialogs().message(literal_text("The damaged save was moved to " + kept->string() + "." +
                                         (err.empty() ? "" : " Some of it stayed behind: " + err)));
    else
        g.dialogs().message(literal_text("The damaged save could not be moved aside: " + err));
    g.rt().restart_program();
}

// The saved map as it stands, read without moving anything aside.
std::optional<Value_Map> committed_map(const Game& g) {
    auto text = g.store.read(globals_sav);
    if (!text) return std::nullopt;
    return parse_protected_map(*text);
}

std::optional<std::string> manifest_digest(const Value_Map& map, std::string_view file) {
    auto it = map.find(manifest_key(file));
    if (it == map.end()) return std::nullopt;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::nullopt;
}

// Finishes the renames of a save that counted but was cut short, and drops new copies of a save that never
// counted. After it, each file's copy of the committed set (if it has one) is N.sav. True when it renamed one.
bool settle_save_set(Game& g, Save_Set set, const Value_Map& map) {
    bool renamed = false;
    // One look at the folder: new copies are seldom there.
    const std::vector<std::string> present = g.store.working_names();
    for (std::string_view file : names_of(set)) {
        const std::string pending = pending_copy_name(file);
        if (!std::binary_search(present.begin(), present.end(), pending)) continue;
        if (!g.store.has_working_copy(pending)) continue;
        auto want = manifest_digest(map, file);
        const auto digest = g.store.digest(pending);
        // Unreadable now is not proof that it is not the save's: it stays for the next try.
        if (!digest) continue;
        if (want && *digest == *want) {
            // It may be the only whole copy of the save: a rename that fails keeps it for the next try.
            renamed = g.store.rename(pending, save_copy_name(file)) || renamed;
            continue;
        }
        g.store.remove(pending);
    }
    return renamed;
}

// What the first product-count stash slots cost a pound when bought, not weighted by pounds.
bool add_stash_price(Game& g) {
    Guarded_Write products(g, products_ini);
    if (!products) return false;
    double sum = 0;
    const int count = g.hooks.product_count(g.state.difficulty);
    for (int k = 0; k < count; ++k) {
        const std::string key = std::to_string(k);
        if (g.ini.key_exists(dopes_section, key)) sum += g.ini.read_number(stash_paids_section, key, 0);
    }
    double& total = g.state.total_price;
    total += sum;
    if (total > 0) total /= 2;
    return products.commit();
}

bool write_pending_copies(Game& g, Save_Set set, const Save_Breakpoint& breakpoint) {
    for (std::string_view file : names_of(set)) {
        std::vector<std::string> encoded;
        auto lines = g.store.read_lines(file);
        // A file that is there but unreadable must not be saved as an empty one.
        if (!lines && g.store.exists(file)) {
            Stop_For_Read_Failure(g, file, "the file cannot be opened");
            return false;
        }
        if (lines)
            for (const std::string& line : *lines) encoded.push_back(base64_encode(line));
        const std::string pending = pending_copy_name(file);
        if (!go_on(breakpoint, pending)) return false;
        std::string err;
        // A new copy counts for nothing until the map that lists it is in place: no temporary file is needed.
        std::string text;
        for (const std::string& line : encoded) text += line + '\n';
        if (!g.store.write_in_place(pending, text, &err)) return stop_on_write(g, pending, err);
    }
    return true;
}

bool commit_copies(Game& g, Save_Set set, const Save_Breakpoint& breakpoint) {
    for (std::string_view file : names_of(set)) {
        const std::string copy = save_copy_name(file);
        if (!go_on(breakpoint, copy)) return false;
        std::string err;
        if (!g.store.rename(pending_copy_name(file), copy, &err)) return stop_on_write(g, copy, err);
    }
    return true;
}

// A file of the save that could not be read or written is not a damaged save: the player is told what
// failed and the save stays where it is, to load once the disk is well again.
enum class Save_Read { ok, damaged, stopped };

// `kept_as`, when given, learns where a damaged map was moved.
Save_Read read_globals(Game& g, Value_Map& out, std::string* kept_as = nullptr) {
    if (!g.store.exists(globals_sav)) return Save_Read::damaged;
    auto bytes = g.store.read(globals_sav);
    if (!bytes) {
        Stop_For_Read_Failure(g, globals_sav, "the file cannot be opened");
        return Save_Read::stopped;
    }
    std::string err;
    if (!g.store.write(globals_dat, *bytes, &err)) {
        Stop_For_Write_Failure(g, globals_dat, err);
        return Save_Read::stopped;
    }
    Map_Load_Result r = load_protected_map(g.store, globals_dat);
    if (kept_as) *kept_as = r.kept_as;
    if (r.status == Map_Status::unreadable) {
        Stop_For_Read_Failure(g, globals_dat, "the file cannot be opened");
        return Save_Read::stopped;
    }
    if (!r.ok()) return Save_Read::damaged;
    out = std::move(r.values);
    return Save_Read::ok;
}

void apply_globals(Game& g, const Value_Map& map) {
    Game_State& s = g.state;
    for (std::string_view name : saved_field_names) {
        const Game_Field* f = find_game_field(name);
        auto it = map.find(std::string(name));
        if (!f || it == map.end()) continue;
        if (auto* num = std::get_if<double Game_State::*>(&f->member)) {
            if (const double* v = std::get_if<double>(&it->second)) s.**num = *v;
        } else if (auto* str = std::get_if<std::string Game_State::*>(&f->member)) {
            if (const std::string* v = std::get_if<std::string>(&it->second)) s.**str = *v;
        }
    }
    // Every save is made with no case open: Save is hidden from a stop's first choice until its case ends.
    // A save made before that rule may hold one half-told, which the loaded greeting would charge again.
    for (double Game_State::*flag : {&Game_State::busted_stash, &Game_State::busted_cash, &Game_State::busted_fight,
                                     &Game_State::busted_shooting, &Game_State::busted_running,
                                     &Game_State::bitten_by_police_dog, &Game_State::notguilty, &Game_State::jolt,
                                     &Game_State::shot_dead})
        s.*flag = 0;
    s.game_ended = 0;
    // The name of the level follows from its number, whatever an older save kept beside it.
    s.level = level_of(s.difficulty);
    s.player_name = fit_player_name(s.player_name);
    s.vigorish = vigorish_of(s.difficulty);
    g.hooks.fields_restored(g);
}

// The decoded lines of a file's copy in the set into `bytes`; damaged when the set has no whole copy of it.
Save_Read restored_bytes(Game& g, const Value_Map& map, std::string_view file, std::string& bytes) {
    const std::string copy = save_copy_name(file);
    auto want = manifest_digest(map, file);
    if (!want || !g.store.has_working_copy(copy)) return Save_Read::damaged;
    const auto digest = g.store.digest(copy);
    auto lines = digest ? g.store.read_lines(copy) : std::nullopt;
    if (!lines) {
        Stop_For_Read_Failure(g, copy, "the file cannot be opened");
        return Save_Read::stopped;
    }
    if (*digest != *want) return Save_Read::damaged;
    bytes.clear();
    for (const std::string& line : *lines) {
        auto decoded = base64_decode(line);
        if (!decoded) return Save_Read::damaged;
        bytes += *decoded;
        bytes += '\n';
    }
    return Save_Read::ok;
}

}  // namespace

std::string save_copy_name(std::string_view file) { return std::string(file) + ".sav"; }
std::string pending_copy_name(std::string_view file) { return std::string(file) + ".sav.new"; }

std::span<const std::string_view> saved_fields() { return saved_field_names; }

std::span<const Saved_File> saved_files() { return save_set; }

bool Saved_Game_Exists(const Game& g) {
    if (g.store.exists(globals_sav)) return true;
    // Copies without the map that lists them are a save cut down: it is offered, and its load says so.
    for (const Saved_File& f : save_set)
        if (g.store.has_working_copy(save_copy_name(f.name))) return true;
    return false;
}

std::string Saved_Fields_Now(const Game& g) {
    std::string out;
    for (const auto& [name, value] : saved_values(g.state)) {
        out += name + "=";
        if (const double* v = std::get_if<double>(&value)) out += num_text(*v);
        else out += std::get<std::string>(value);
        out += '\n';
    }
    return out;
}

bool Save_Globals(Game& g, const Save_Breakpoint& breakpoint) { return Save_Globals(g, save_set, breakpoint); }

bool Save_Globals(Game& g, Save_Set set, const Save_Breakpoint& breakpoint) {
    Value_Map map = saved_values(g.state);
    for (std::string_view file : names_of(set)) {
        // A digest guessed here would make the whole new save look damaged at its load.
        const std::string pending = pending_copy_name(file);
        auto digest = g.store.digest_as_written(pending);
        if (!digest) digest = g.store.digest(pending);
        if (!digest) {
            Stop_For_Read_Failure(g, pending, "the file cannot be opened");
            return false;
        }
        map[manifest_key(file)] = *digest;
    }
    if (!go_on(breakpoint, globals_dat)) return false;
    std::string err;
    if (!save_protected_map(g.store, globals_dat, map, &err)) return stop_on_write(g, globals_dat, err);
    // The new copies' names must be on the disk before the save that lists them counts.
    g.store.sync_folder_now();
    // The one rename after which the new save counts.
    if (!go_on(breakpoint, globals_sav)) return false;
    if (!g.store.rename(globals_dat, globals_sav, &err)) return stop_on_write(g, globals_sav, err);
    // And it must count on the disk before any copy of the old save is replaced.
    g.store.sync_folder_now();
    return true;
}

bool Save_Game(Game& g, const Save_Breakpoint& breakpoint) { return Save_Game(g, save_set, breakpoint); }

bool Save_Game(Game& g, Save_Set set, const Save_Breakpoint& breakpoint) {
    Game_State& s = g.state;
    // The folder is synced where the order of the renames matters (see Save_Globals), not after each one.
    Data_Store::Sync_Group group(g.store);
    // Every file must pass the guard before anything is written, so a caught file leaves the old save. The
    // ledger is written from memory below, so there is nothing of it to check.
    for (std::string_view file : names_of(set)) {
        if (file == ledger_dat) continue;
        Guarded_Write guarded(g, file);
        if (!guarded) return false;
        if (!guarded.commit()) return false;
    }
    const std::string room = g.rt().screen();
    s.cur_room = room;
    Guarded_Write tally(g, tally_ini);
    if (!tally) return false;
    g.ini.write_string(tally_section, "CUR_ROOM", s.cur_room);
    g.ini.write_string(tally_section, "CUR_CTY", s.cur_cty);
    if (!tally.commit()) return false;
    if (!add_stash_price(g)) return false;
    if (!Save_Start(g)) return false;
    s.cur_room = room;
    for (std::string_view file : names_of(set)) {
        if (file != ledger_dat) continue;
        const std::string text = ledger_text(g.ledger);
        if (std::string err; g.store.read(ledger_dat) != text && !g.store.write(ledger_dat, text, &err))
            return stop_on_write(g, ledger_dat, err);
    }

    // A save cut short earlier may still owe its renames; they must be done before new copies take the names.
    // The finished renames reach the disk before new copies take the names they left.
    if (auto map = committed_map(g); map && settle_save_set(g, set, *map)) g.store.sync_folder_now();
    if (!write_pending_copies(g, set, breakpoint)) return false;
    if (!Save_Globals(g, set, breakpoint)) return false;
    if (!commit_copies(g, set, breakpoint)) return false;
    // A crash before the next sync leaves these renames for the next start (or load) to finish.
    group.leave_unsynced();

    Note_Play_Saved(g);
    if (s.game_ended == 0) {
        g.dialogs().message("Save Complete.");
    } else {
        s.game_ended = 0;
        for (std::string_view file : names_of(set))
            if (g.store.exists(save_copy_name(file))) g.store.remove(file);
    }
    return true;
}

bool Load_Globals(Game& g) {
    Value_Map map;
    if (read_globals(g, map) != Save_Read::ok) return false;
    apply_globals(g, map);
    return true;
}

bool Load_Game(Game& g) { return Load_Game(g, save_set); }

bool Load_Game(Game& g, Save_Set set) {
    std::string kept_as;
    Value_Map map;
    const Save_Read globals = read_globals(g, map, &kept_as);
    if (globals == Save_Read::stopped) return false;
    if (globals == Save_Read::damaged) {
        // Named as the file that is missing or failed: Glob.dat.sav.
        report_broken_save(g, set, globals_dat, kept_as);
        return false;
    }
    settle_save_set(g, set, map);
    // The whole set is checked before anything is restored, so a broken save changes nothing.
    std::vector<std::pair<std::string_view, std::string>> files;
    for (const Saved_File& saved : set) {
        const std::string_view file = saved.name;
        // A save from before this copy was written is whole without it.
        if (saved.optional && !manifest_digest(map, file)) continue;
        std::string bytes;
        const Save_Read got = restored_bytes(g, map, file, bytes);
        if (got == Save_Read::stopped) return false;
        if (got == Save_Read::damaged) {
            const auto want = manifest_digest(map, file);
            const std::string pending = pending_copy_name(file);
            const bool there = g.store.has_working_copy(pending);
            const auto digest = there ? g.store.digest(pending) : std::optional<std::string>{};
            if (there && !digest) {
                Stop_For_Read_Failure(g, pending, "the file cannot be opened");
                return false;
            }
            report_broken_save(g, set, file, "", want && there && *digest == *want);
            return false;
        }
        files.emplace_back(file, std::move(bytes));
    }
    // A set that is whole but holds what no game could have left is refused before any of it is used.
    if (auto fault = Check_Saved_Game(map, files, g.hooks.is_place)) {
        report_broken_save(g, set, fault->file, "");
        return false;
    }
    // The ledger, when the save has one, must be one a game could have written.
    std::optional<Ledger> ledger;
    for (const auto& [file, bytes] : files) {
        if (file != ledger_dat) continue;
        const auto length = map.find("length");
        const double* days = length == map.end() ? nullptr : std::get_if<double>(&length->second);
        if (days) ledger = ledger_from_text(bytes, *days);
        if (!ledger) {
            report_broken_save(g, set, ledger_dat, "");
            return false;
        }
    }
    apply_globals(g, map);
    if (ledger) g.ledger = std::move(*ledger);
    else Ledger_Begin(g);

    for (const Saved_File& saved : set) {
        // A file the save has no copy of starts as a fresh game has it.
        g.store.remove(saved.name);
    }
    for (const auto& [file, bytes] : files) {
        std::string err;
        if (!g.store.write(file, bytes, &err)) return stop_on_write(g, file, err);
        if (std::string* digest = Digest_Registry::field(g.state, file)) *digest = Digest_Of(g, file);
    }

    Game_State& s = g.state;
    Guarded_Write tally(g, tally_ini);
    if (!tally) return false;
    s.cur_room = g.ini.read_string(tally_section, "CUR_ROOM", rm_main_cities);
    s.cur_cty = g.ini.read_string(tally_section, "CUR_CTY", "Downtown LA");
    if (!tally.commit()) return false;
    g.rt().goto_screen(s.cur_room);
    Note_Play_Saved(g);
    return true;
}

void Tidy_Interrupted_Save(Game& g) {
    g.store.remove_write_leftovers();
    if (g.store.has_working_copy(globals_sav)) {
        // A map that does not read is the load's to report, with everything beside it kept as it is.
        if (auto map = committed_map(g)) settle_save_set(g, save_set, *map);
        else return;
    } else {
        for (const Saved_File& f : save_set) g.store.remove(pending_copy_name(f.name));
    }
    // Glob.dat is only ever a step on the way to Glob.dat.sav or back.
    g.store.remove(globals_dat);
}

void But_Save_Released(Game& g) { Save_Game(g); }

void But_Load_Game_Released(Game& g) {
    if (!Saved_Game_Exists(g)) return;
    Remove_Game_Files(g);
    Load_Game(g);
}

}  // namespace zv
