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

// Every field is listed once, in game_state_fields.inc: the struct below and the table of fields by name
// (game_fields()) are both made from that list. Field names are the game's own names, so they read like the
// rest of the game's code.
struct Game_State {
#define GAME_FIELD(type, name, ...) type name{__VA_ARGS__};
#define GAME_FIELD_UNLISTED(type, name, ...) type name{__VA_ARGS__};
#include "state/game_state_fields.inc"
#undef GAME_FIELD
#undef GAME_FIELD_UNLISTED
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
