#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/canvas.h"
#include "engine/gfx/utf8.h"

namespace zv {

// Breaks a memo text into rows no wider than `width` - 3 (widths measured in `font`, times `xscale`). Words
// end at spaces, line feeds and "#" (not "\#", which stays in its word and is drawn as "#"); a line feed or
// such a "#" also ends the row. A word too wide for an empty row goes on a row of its own after an empty one.
std::vector<std::string> wrap_memo(Canvas& c, std::string_view text, int font, double width, double xscale = 1);

// The text cut from its end while its width plus an "X", times `xscale`, is more than `width`; never
// shorter than two characters.
std::string shorten_text(Canvas& c, const std::string& text, int font, double xscale, double width);

// Whether two one-character texts are the same letter, ignoring case (ASCII letters only).
bool same_char_ignoring_case(std::string_view a, std::string_view b);

}  // namespace zv
