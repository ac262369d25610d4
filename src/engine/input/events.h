#pragma once
#include <string>
#include <variant>

#include "engine/input/keys.h"

namespace zv {

// What a backend reports; pointer coordinates are already in logical screen pixels.
struct Ev_Pointer_Move { double x, y; };
// `touch`: a finger pressed, not a mouse (a box then offers the game's own keyboard).
// `reach`: for a finger, how far around the point (in logical pixels) a fingertip covers; 0 for a mouse.
struct Ev_Pointer_Down { double x, y; bool touch = false; double reach = 0; };
struct Ev_Pointer_Up { double x, y; };
struct Ev_Wheel { int dy; };  // positive: away from the user (scroll up)
struct Ev_Key_Down { Key key; bool shift = false; bool alt = false; bool repeat = false; };
struct Ev_Key_Up { Key key; };
struct Ev_Text { std::string text; };  // UTF-8 characters typed
// The window's close (its button, Alt+F4): the game is asked. `at_once`: the system ends the program (a
// signal), and nothing is asked.
struct Ev_Quit { bool at_once = false; };
struct Ev_Toggle_Fullscreen {};

using Event = std::variant<Ev_Pointer_Move, Ev_Pointer_Down, Ev_Pointer_Up, Ev_Wheel, Ev_Key_Down, Ev_Key_Up,
                           Ev_Text, Ev_Quit, Ev_Toggle_Fullscreen>;

}  // namespace zv
