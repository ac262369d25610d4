#include "state/guarded_ini.h"

#include <array>
#include <exception>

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

// False when the file is there but its digest cannot be taken: a digest guessed then would later make
// the file look changed.
bool record_digest(Game& g, std::string_view name) {
    std::string* f = Digest_Registry::field(g.state, name);
    if (!f) return true;
    auto digest = g.store.digest(name);
    if (!digest) {
        f->clear();
        return false;
    }
    *f = *digest;
    return true;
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

// A file that cannot be read now gets no digest rather than a wrong one: its next guarded open then takes
// it as it is, or says it cannot be read, instead of calling it corrupt.
std::string Digest_Of(Game& g, std::string_view name) { return g.store.digest(name).value_or(""); }

bool Store_Folder_Ok(Game& g) {
    const auto why = g.store.folder_problem();
    if (!why) return true;
    g.dialogs().message("Zorvane cannot keep its files, so it has to stop.#" + literal_text(*why));
    g.rt().end_program();
    return false;
}

bool Guarded_Ini_Open(Game& g, std::string_view name) {
    // A routine that forgot its close must not turn into a false alarm later: close that file the way
    // its routine should have, digest and all.
    if (g.ini.is_open()) {
        if (!Store_Folder_Ok(g)) return false;
        std::string left = g.ini.open_name();
        if (!Guarded_Ini_Close(g, left)) return false;
    }
    // One look gives the digest and the bytes, so the bytes opened are the ones checked.
    Data_Store::Look look = g.store.look(name);
    if (!look.digest) {
        Stop_For_Read_Failure(g, name, "the file cannot be opened");
        return false;
    }
    const std::string& current = *look.digest;
    std::string* field = Digest_Registry::field(g.state, name);
    const std::string expected = field && !field->empty() ? *field : current;
    if (current != expected) {
        // A folder that is gone makes every file look changed: that is said first, and alone.
        if (!Store_Folder_Ok(g)) return false;
        g.dialogs().message("This file is corrupt: " + std::string(name));
        g.rt().restart_program();
        return false;
    }
    // A missing file opens as an empty one.
    if (!g.ini.open(name, look.bytes ? *look.bytes : std::string())) {
        Stop_For_Read_Failure(g, name, g.ini.error());
        return false;
    }
    if (field) *field = current;
    return true;
}

bool Guarded_Ini_Close(Game& g, std::string_view name) {
    std::string closed = g.ini.is_open() ? g.ini.open_name() : std::string();
    const bool changes = g.ini.is_open() && g.ini.changed();
    bool written = closed.empty() || g.ini.close();
    // The digest follows the bytes on disk, so a failed write is not mistaken for tampering later.
    bool digested = true;
    if (!closed.empty() && closed != name) digested = record_digest(g, closed) && digested;
    // A file only read keeps the digest its open took; one written has the digest of what was written.
    std::string* field = Digest_Registry::field(g.state, name);
    const auto as_written = written && changes && closed == name ? g.store.digest_as_written(name) : std::nullopt;
    if (field && as_written) *field = *as_written;
    else if (!(field && !changes && closed == name && !field->empty())) digested = record_digest(g, name) && digested;
    if (!written) {
        Stop_For_Write_Failure(g, closed, g.ini.error());
        return false;
    }
    if (!digested) {
        Stop_For_Read_Failure(g, name, "its digest cannot be taken");
        return false;
    }
    return true;
}

Guarded_Read::Guarded_Read(Game& g, std::string_view name) : g_(g), name_(name) { open_ = Guarded_Ini_Open(g, name); }

Guarded_Read::~Guarded_Read() { close(); }

void Guarded_Read::close() {
    if (!open_) return;
    open_ = false;
    // Another open may have closed it already, and may hold its own file now.
    if (g_.ini.is_open() && g_.ini.open_name() == name_) g_.ini.close();
}

Guarded_Write::Guarded_Write(Game& g, std::string_view name)
    : g_(g), name_(name), exceptions_(std::uncaught_exceptions()) {
    open_ = Guarded_Ini_Open(g, name);
}

Guarded_Write::~Guarded_Write() noexcept(false) {
    if (!open_ || committed_) return;
    if (std::uncaught_exceptions() > exceptions_) return;
    commit();
}

bool Guarded_Write::commit() {
    if (!open_ || committed_) return commit_ok_ && open_;
    committed_ = true;
    commit_ok_ = Guarded_Ini_Close(g_, name_);
    return commit_ok_;
}

void Stop_For_Write_Failure(Game& g, std::string_view name, const std::string& why) {
    // The folder's trouble, when it has one, is the reason the file could not be written.
    if (!Store_Folder_Ok(g)) return;
    g.dialogs().message("Zorvane cannot write " + literal_text(std::string(name)) + ", so it has to stop.#" +
                        literal_text(why));
    g.rt().end_program();
}

void Stop_For_Read_Failure(Game& g, std::string_view name, const std::string& why) {
    if (!Store_Folder_Ok(g)) return;
    g.dialogs().message("Zorvane cannot read " + literal_text(std::string(name)) + ", so it has to stop.#" +
                        literal_text(why));
    g.rt().end_program();
}

}  // namespace zv
