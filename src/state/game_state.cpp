/*
 * Resets the game-wide record and reaches its fields by name. The field table is generated from
 * the same list that declares the struct, so the two cannot drift apart. Names are looked up
 * through a hash index over that table, and the type of the member pointer found decides how a
 * field is turned into text or set from it.
 */
#include "state/game_state.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/runtime/instance.h"
#include "engine/runtime/number_text.h"
#include "engine/runtime/runtime.h"
#include "engine/store/ini_file.h"

namespace zv {

// Serial 0 stands for no instance, so setting a null pointer clears the reference.
void Instance_Ref::set(const Instance* i) { serial = i ? i->serial() : 0; }

Instance* Instance_Ref::get(const Runtime& rt) const {
    if (serial == 0) return nullptr;
    // Searches by serial on each call, so the cost grows with the number of instances.
    for (Instance* i : rt.all_instances())
        if (i->serial() == serial) return i;
    return nullptr;
}

void Reset_Game_State(Game_State& s) {
    // Starting from a fresh record means a newly added field is reset without a change here; one
    // that must survive has to be carried over below.
    Game_State fresh;
    fresh.player_name = std::move(s.player_name);
    fresh.length = s.length;
    fresh.vigorish = s.vigorish;
    s = std::move(fresh);
}

namespace {

#define GAME_FIELD(type, name, ...) Game_Field{#name, &Game_State::name},
// Expands to nothing: such a field exists in the struct but cannot be found by name.
#define GAME_FIELD_UNLISTED(type, name, ...)
constexpr auto field_table = std::to_array<Game_Field>({
#include "state/game_state_fields.inc"
});
#undef GAME_FIELD
#undef GAME_FIELD_UNLISTED

// Built on first use. Its keys and pointers refer to field_table, which lasts as long as the
// program, so they stay valid.
const std::unordered_map<std::string_view, const Game_Field*>& field_index() {
    static const auto index = [] {
        std::unordered_map<std::string_view, const Game_Field*> m;
        for (const Game_Field& f : field_table) m.emplace(f.name, &f);
        return m;
    }();
    return index;
}

// Merges several lambdas into one callable, so std::visit picks the one whose parameter matches
// the member pointer's type.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace

std::span<const Game_Field> game_fields() { return field_table; }

const Game_Field* find_game_field(std::string_view name) {
    const auto& index = field_index();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

std::optional<std::string> game_field_text(const Game_State& s, std::string_view name) {
    const Game_Field* f = find_game_field(name);
    if (!f) return std::nullopt;
    return std::visit(Overload{
                          // As the data files hold numbers: 0.075 stays 0.075, not the two-decimal 0.07.
                          [&](double Game_State::*m) { return ini_number_text(s.*m); },
                          [&](std::string Game_State::*m) { return s.*m; },
                          [&](Instance_Ref Game_State::*m) {
                              return (s.*m).serial ? std::to_string((s.*m).serial) : std::string();
                          },
                          [&](std::vector<std::string> Game_State::*m) {
                              std::string out;
                              for (const std::string& w : s.*m) out += (out.empty() ? "" : ",") + w;
                              return out;
                          },
                      },
                      f->member);
}

bool set_game_field(Game_State& s, std::string_view name, std::string_view text) {
    const Game_Field* f = find_game_field(name);
    if (!f) return false;
    if (auto* num = std::get_if<double Game_State::*>(&f->member)) {
        // Parsed into a local first, so text that is not a number leaves the field as it was.
        double v = 0;
        if (!parse_number(std::string(text), v)) return false;
        s.**num = v;
        return true;
    }
    if (auto* str = std::get_if<std::string Game_State::*>(&f->member)) {
        s.**str = std::string(text);
        return true;
    }
    return false;
}

}  // namespace zv
