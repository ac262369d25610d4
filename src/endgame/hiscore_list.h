#pragma once
// The high-score table as the title screen shows it: Hiscore.dat read into rows of four fields, and the
// line-draw routine of its list.
#include <string>
#include <vector>

namespace zv {

class Canvas;
class Game;
class ui_listbox_ext_Diner;

struct Hiscore_Entry {
    std::string player, level, date, score;
};

// The entries under the keys "0", "1", ... in key order. A missing, edited or unreadable file gives none; an
// entry with fewer than four fields gets empty ones for the rest.
std::vector<Hiscore_Entry> Read_Hiscores(Game& g);

// Splits an entry at its first four "|".
Hiscore_Entry split_hiscore_entry(const std::string& value);

// "(L)", "(M)", "(C)", "(A)" for the difficulty digits 1 to 4.
std::string hiscore_level_mark(const std::string& digit);
// The name as a row shows it: cut short of the level mark, "#" drawn as itself, "-" for no name.
std::string hiscore_name_shown(Canvas& c, const std::string& name);
// Where the date and the score of a row start, right of the row's left edge, by their length in characters;
// they line the texts up on their right ends.
double hiscore_date_x(std::size_t chars);
double hiscore_score_x(std::size_t chars);

// The font of the cells, whose fixed places fit it, and the font of the list's header, in which the header's
// words stand over their columns.
inline constexpr int hiscore_row_font = 14, hiscore_header_font = 20;

// The line-draw routine: the row's four cells from the list's table, in green; an empty row takes no room.
// Returns the height the row takes.
double Hiscore_listbox(ui_listbox_ext_Diner& list, int index, double x, double y, double line_height, double width,
                       const std::string& item, int selected);

}  // namespace zv
