#pragma once
#include "engine/gfx/canvas.h"

namespace zv {

// The night palette the toolkit draws in.
namespace ui_palette {
constexpr Color navy = make_color(14, 18, 52);
constexpr Color deep_purple = make_color(48, 16, 82);
constexpr Color purple = make_color(96, 40, 150);
constexpr Color neon_yellow = make_color(255, 236, 64);
constexpr Color neon_green = make_color(70, 255, 128);
constexpr Color neon_pink = make_color(255, 70, 170);
constexpr Color ink = make_color(6, 6, 18);
}  // namespace ui_palette

// The toolkit's pictures, drawn by code once per engine. Frame roles:
//   list: 0 plate, 1 bullet, 2 tick, 3 row marker (points to the end), 4 more below, 5 more above; 32 x 32.
//         Frames 4 and 5 are light so that a tint colours them.
//   checks: 0 box, 1 ticked box, 2 round option, 3 chosen option; 32 x 32.
//   combo: 0 drop-down arrow, 1 pressed; 32 x 32.
//   keys: 0 backspace, 1 enter, 2 shift, 3 caps lock, 4 space, 5 hide keyboard, 6 left, 7 right; 32 x 32.
//   icons: 0 information, 1 question, 2 warning, 3 error, 4 done, 5 close; 48 x 48.
//   star: a four-pointed white star for sparkles, 16 x 16.
//   bar: a gauge's bar, 0 left cap, 1 middle, 2 right cap; 12 x 24, light so that a tint colours it.
//   bubble: a speech bubble whose tail points to its lower left corner, 240 x 140; its text goes in
//         bubble_text (the frame's own coordinates).
//   button, label, panel, picture: plain shapes whose size gives a new control its size.
struct Ui_Images {
    Image list;
    Image checks;
    Image combo;
    Image keys;
    Image icons;
    Image star;
    Image bar;
    Image bubble;
    Rect bubble_text;
    Image button;   // 128 x 40
    Image label;    // 128 x 32, transparent
    Image panel;    // 128 x 128
    Image picture;  // 64 x 64, the stand-in of an image control with no picture yet
};

Ui_Images make_ui_images(Canvas& c);

}  // namespace zv
