/*
 * Loads the high-score table and draws its rows. Read_Hiscores checks the protected file, tells
 * the player when it is damaged or unreadable, and cuts each stored text into four fields.
 * Hiscore_listbox draws one row from the list's cells and uses the small helpers to make name,
 * level and score fit their columns.
 */
#include "endgame/hiscore_list.h"

#include <algorithm>
#include <array>

#include "engine/dialogs/dialog_box.h"
#include "engine/runtime/number_text.h"
#include "engine/store/protected_map.h"
#include "market/money.h"
#include "state/game.h"
#include "state/game_files.h"
#include "ui/ui_listbox_ext_diner.h"
#include "ui/ui_text.h"
#include "ui/ui_textbox.h"

namespace zv {

// "Ann|2|x|1200" gives name Ann, level 2, date x and score 1200. A short value leaves the missing
// fields empty, so "Ann" alone still makes an entry; anything after a fourth bar is dropped.
Hiscore_Entry split_hiscore_entry(const std::string& value) {
    std::array<std::string, 4> f;
    std::size_t start = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        std::size_t bar = value.find('|', start);
        if (bar == std::string::npos) {
            f[i] = value.substr(std::min(start, value.size()));
            break;
        }
        f[i] = value.substr(start, bar - start);
        start = bar + 1;
    }
    return {f[0], f[1], f[2], f[3]};
}

std::vector<Hiscore_Entry> Read_Hiscores(Game& g) {
    std::vector<Hiscore_Entry> out;
    if (!g.store.exists(hiscore_dat)) return out;
    Map_Load_Result r = load_protected_map(g.store, hiscore_dat);
    if (r.status == Map_Status::tampered) {
        // The table starts afresh; the player hears of it and can find what was there.
        std::string told = "The high-score table was damaged, so it starts again empty.";
        if (!r.kept_as.empty())
            told += " The damaged table was kept as " + g.store.working_path(r.kept_as).string() + ".";
        g.dialogs().message(literal_text(told));
    }
    if (r.status == Map_Status::unreadable)
        g.dialogs().message(literal_text("The high-score table cannot be read just now (" + r.error + ")."));
    if (!r.ok()) return out;
    // Looking the keys up by number gives the rows in table order, where sorting the keys as text
    // would put "10" before "2". A missing key or a value that is not text is passed over.
    for (std::size_t k = 0; k < r.values.size(); ++k) {
        auto it = r.values.find(std::to_string(k));
        if (it == r.values.end()) continue;
        if (const auto* text = std::get_if<std::string>(&it->second)) out.push_back(split_hiscore_entry(*text));
    }
    return out;
}

std::string hiscore_level_mark(const std::string& digit) {
    if (digit == "1") return "(L)";
    if (digit == "2") return "(M)";
    if (digit == "3") return "(C)";
    if (digit == "4") return "(A)";
    return "(?)";
}

std::string hiscore_name_shown(Canvas& c, const std::string& name) {
    if (name.empty()) return "-";
    // The name starts 5 into the row, so this width ends it where the level mark begins.
    return fit_text(c, name, hiscore_row_font, 1, hiscore_level_x - 5, 3, true);
}

double hiscore_score_end(double list_width) { return list_width - 44; }

std::string hiscore_score_shown(const std::string& stored) {
    double value = 0;
    // A stored score that is no number is shown just as it stands.
    if (!parse_number(stored, value)) return stored;
    return Money(value);
}

int hiscore_score_font(Canvas& c, const std::string& shown, double list_width) {
    // The room runs from the column's start to its right end. The font shrinks one size at a time
    // until the score fits; at the smallest size it is used even if the text is still too wide.
    const double room = hiscore_score_end(list_width) - hiscore_score_start;
    int font = hiscore_row_font;
    while (font > hiscore_smallest_score_font && c.measure(literal_text(shown), font).w > room) --font;
    return font;
}

double Hiscore_listbox(ui_listbox_ext_Diner& list, int index, double x, double y, double line_height, double width,
                       const std::string&, int) {
    const std::string& name = list.cell(index, 0);
    const std::string& date = list.cell(index, 2);
    // Cell 0 is the name, 1 the level, 2 the date and 3 the score, the order in which
    // split_hiscore_entry fills its fields.
    const std::string& score = list.cell(index, 3);
    // Only a row with nothing in it takes no room; a score whose name was left empty is still shown.
    if (name.empty() && date.empty() && score.empty() && list.cell(index, 1).empty()) return 0;
    Canvas& c = list.canvas();
    Text_Style st = list.row_style();
    st.color = c_green;
    // The cells' fixed places are set for this font, whatever the list's header is drawn in.
    st.font = hiscore_row_font;
    st.valign = valign_middle;
    const double mid = y + line_height / 2;
    c.text(x + 5, mid, hiscore_name_shown(c, name), st);
    c.text(x + hiscore_level_x, mid, hiscore_level_mark(list.cell(index, 1)), st);
    // From here on the x given is a text's right end, so date and score line up on the right. The
    // score comes last because its font may be smaller than the row's.
    st.halign = align_right;
    c.text(x + hiscore_date_end, mid, literal_text(date), st);
    // Only the display changes: the table keeps the stored text.
    const std::string shown = hiscore_score_shown(score);
    st.font = hiscore_score_font(c, shown, width);
    c.text(x + hiscore_score_end(width), mid, literal_text(shown), st);
    return line_height;
}

}  // namespace zv
