#pragma once
#include <set>
#include <string>

#include "engine/input/keys.h"

namespace zv {

// The pointer and keyboard as handlers see them during a frame.
struct Input {
    double x = -1, y = -1;     // pointer, logical pixels; off the screen until it first moves
    bool down = false;         // primary button held
    bool pressed = false;      // went down this frame
    bool released = false;     // went up this frame
    bool touch = false;        // the last press was a finger's, not a mouse's
    int wheel = 0;             // this frame's wheel steps
    std::set<Key> held;        // keys held now
    Key last_key = Key::none;  // the key of the last press
    bool last_repeat = false;  // that press is the key's own repeat while held
    bool shift = false;
    std::string last_char;     // last typed character (UTF-8); handlers may clear it
    std::string typed;         // characters typed this frame and not yet taken by a handler

    bool key_held(Key k) const { return held.count(k) != 0; }
    bool any_key_held() const { return !held.empty(); }
};

}  // namespace zv
