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
// Where the level marks start and the dates end, right of the row's left edge. The dates are drawn
// right-aligned, far enough left that a score in Money form as wide as "$12,345,678.90" keeps clear of them
// at the cells' font.
inline constexpr double hiscore_level_x = 132, hiscore_date_end = 248;
// Where the scores end, right of the row's left edge, in a list `list_width` wide: they are drawn
// right-aligned there, clear of the scroll arrows (40 pixels in from the right edge), so that no arrow
// covers a score and a long score is never cut at the list's edge.
double hiscore_score_end(double list_width);
// Where the scores may start, so that a score keeps this far from the date on its left.
inline constexpr double hiscore_score_start = hiscore_date_end + 8;
// A stored score as a row shows it: in Money form ("-$33,800", "$12,345,678.90", "$1.2 trillion"); a text
// that is not a number is shown as it is.
std::string hiscore_score_shown(const std::string& stored);
// The font a row draws `shown` in: the cells' font, or a smaller one where a wider score would reach the
// date, so that every score is shown whole.
int hiscore_score_font(Canvas& c, const std::string& shown, double list_width);

// The font of the cells, whose fixed places fit it, and the font of the list's header, in which the header's
// words stand over their columns.
inline constexpr int hiscore_row_font = 14, hiscore_header_font = 20, hiscore_smallest_score_font = 8;

// The line-draw routine: the row's four cells from the list's table, in green; an empty row takes no room.
// Returns the height the row takes.
double Hiscore_listbox(ui_listbox_ext_Diner& list, int index, double x, double y, double line_height, double width,
                       const std::string& item, int selected);

}  // namespace zv
