#include "state/guarded_ini.h"

#include <array>

#include "engine/dialogs/dialog_box.h"
#include "state/game.h"
#include "state/game_files.h"

namespace zv {

namespace {

constexpr auto registry = std::to_array<Digest_Registry::Entry>({
    {start_ini, &Game_State::init_hash},
    {tally_ini, &Game_State::tally_hash},
    {products_ini, &Game_State::products_hash},
    {stock_ini, &Game_State::stock_hash},
    {city_ini, &Game_State::city_hash},
    {county_ini, &Game_State::county_hash},
    {real_ini, &Game_State::real_hash},
    {diner_ini, &Game_State::diner_hash},
    {club_ini, &Game_State::club_hash},
    {clinic_ini, &Game_State::clinic_hash},
    {transactions_dat, &Game_State::trans_hash},
});

void record_digest(Game& g, std::string_view name) {
    if (std::string* f = Digest_Registry::field(g.state, name)) *f = Digest_Of(g, name);
}

}  // namespace

std::span<const Digest_Registry::Entry> Digest_Registry::entries() { return registry; }

std::string* Digest_Registry::field(Game_State& s, std::string_view file) {
    for (const Entry& e : registry)
        if (e.file == file) return &(s.*e.field);
    return nullptr;
}

void Digest_Registry::clear(Game_State& s) {
    for (const Entry& e : registry) (s.*e.field).clear();
}

std::string Digest_Of(Game& g, std::string_view name) { return g.store.sha1_hex(name); }

bool Store_Folder_Ok(Game& g) {
    const auto why = g.store.folder_problem();
    if (!why) return true;
    g.dialogs().message("Zorvane cannot keep its files, so it has to stop.#" + literal_text(*why));
    g.rt().end_program();
    return false;
}

bool Guarded_Ini_Open(Game& g, std::string_view name) {
    // A folder that is gone would make every file look changed: that is said first, and alone.
    if (!Store_Folder_Ok(g)) return false;
    // A routine that forgot its close must not turn into a false alarm later: close that file the way
    // its routine should have, digest and all.
    if (g.ini.is_open()) {
        std::string left = g.ini.open_name();
        if (!Guarded_Ini_Close(g, left)) return false;
    }
    const std::string current = Digest_Of(g, name);
    std::string* field = Digest_Registry::field(g.state, name);
    const std::string expected = field && !field->empty() ? *field : current;
    if (current != expected) {
        g.dialogs().message("This file is corrupt: " + std::string(name));
        g.rt().restart_program();
        return false;
    }
    if (!g.ini.open(name)) {
        g.dialogs().message("Zorvane cannot read " + literal_text(std::string(name)) + ", so it has to stop.#" +
                            literal_text(g.ini.error()));
        g.rt().end_program();
        return false;
    }
    if (field) *field = current;
    return true;
}

bool Guarded_Ini_Close(Game& g, std::string_view name) {
    std::string closed = g.ini.is_open() ? g.ini.open_name() : std::string();
    bool written = closed.empty() || g.ini.close();
    // The digest follows the bytes on disk, so a failed write is not mistaken for tampering later.
    if (!closed.empty() && closed != name) record_digest(g, closed);
    record_digest(g, name);
    if (!written) {
        Stop_For_Write_Failure(g, closed, g.ini.error());
        return false;
    }
    return true;
}

void Stop_For_Write_Failure(Game& g, std::string_view name, const std::string& why) {
    // The folder's trouble, when it has one, is the reason the file could not be written.
    if (!Store_Folder_Ok(g)) return;
    g.dialogs().message("Zorvane cannot write " + literal_text(std::string(name)) + ", so it has to stop.#" +
                        literal_text(why));
    g.rt().end_program();
}

}  // namespace zv
