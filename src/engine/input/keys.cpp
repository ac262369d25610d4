/*
 * Translates between keys and their names by searching one table in both directions, ignoring
 * letter case when a name is looked up.
 */
#include "engine/input/keys.h"

#include <array>

namespace zv {

namespace {

struct Key_Entry {
    Key key;
    std::string_view name;
};

// A new Key needs a row here, or key_name gives "None" for it; the row also needs a larger array
// size, or the table does not compile.
constexpr std::array<Key_Entry, 21> key_table{{
    {Key::none, "None"},         {Key::enter, "Enter"},        {Key::escape, "Escape"},
    {Key::backspace, "Backspace"}, {Key::tab, "Tab"},          {Key::del, "Delete"},
    {Key::left, "Left"},         {Key::right, "Right"},        {Key::up, "Up"},
    {Key::down, "Down"},         {Key::home, "Home"},          {Key::end, "End"},
    {Key::shift, "Shift"},       {Key::ctrl, "Ctrl"},          {Key::alt, "Alt"},
    {Key::space, "Space"},       {Key::f11, "F11"},            {Key::page_up, "PageUp"},
    {Key::page_down, "PageDown"}, {Key::other, "Other"},       {Key::menu, "Menu"},
}};

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

Key key_from_name(std::string_view name) {
    for (const auto& e : key_table)
        if (same_name(e.name, name)) return e.key;
    // An unknown name gives the same result as "None", so callers cannot tell them apart.
    return Key::none;
}

std::string key_name(Key k) {
    for (const auto& e : key_table)
        if (e.key == k) return std::string(e.name);
    return "None";
}

}  // namespace zv
