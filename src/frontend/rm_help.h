#pragma once
// rm_help: the help text of Help.txt in a scrolling list, and Back to the screen it was opened from.
#include <string>
#include <vector>

namespace zv {

class Game;

// The help list's table: each line of Help.txt followed by "#", in file order. No file, no rows.
std::vector<std::vector<std::string>> Help_Rows(Game& g);

void add_help_screen(Game& g);

}  // namespace zv
