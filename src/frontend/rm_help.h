#pragma once
// rm_help: the help text of Help.txt in a scrolling list, and Back to the screen it was opened from.
#include <string>
#include <vector>

namespace zv {

class Game;

// The help list's table: each line of Help.txt followed by "#", in file order. No file, no rows.
std::vector<std::vector<std::string>> Help_Rows(Game& g);

// "Zorvane version V": the help list's last row, after an empty one when there is help text above it.
std::string Version_Line();
void Add_Version_Rows(std::vector<std::vector<std::string>>& rows);

void add_help_screen(Game& g);

}  // namespace zv
