#pragma once
#include <string>
#include <string_view>

namespace zv {

enum class Key {
    none, enter, escape, backspace, tab, del, left, right, up, down, home, end, shift, ctrl, alt, space,
    f11, page_up, page_down, other,
    menu  // a pad's Start: the game's menu (its quit question)
};

// Names as scripts write them: "Enter", "Escape", "Backspace", "Tab", "Delete", "Left", ...
Key key_from_name(std::string_view name);
std::string key_name(Key k);

}  // namespace zv
