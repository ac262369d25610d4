/*
 * Ends a game by working out its score, offering that score to the stored table and leaving for
 * the game-over screen. An entry is one text with its fields divided by "|", which is why names
 * are cleaned before they are joined. Saving reads the table, compares, appends and writes it
 * back, then saves the chart.
 */
#include "endgame/score.h"

#include <cmath>

#include "endgame/hiscore_charts.h"
#include "endgame/hiscore_list.h"
#include "engine/dialogs/dialog_box.h"
#include "engine/runtime/number_text.h"
#include "engine/store/protected_map.h"
#include "state/boot.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/screen_names.h"

namespace zv {

double final_score(const Game_State& s) {
    return s.cash + 1.2 * s.banked + 1.3 * s.real_value + 0.5 * s.trans_value + s.total_price - 2 * s.debt -
           s.odometer;
}

// A day has eight hours: with length 30 the limit is 248, reached on day 31 at hour 0 or on day 30
// after 8 hours driven.
bool time_is_up(const Game_State& s) { return s.day * 8 + s.hours_driven >= (s.length + 1) * 8; }

std::string hiscore_safe_name(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == '|') c = '/';
    return out;
}

// A difficulty that is not a whole number from 1 to 4 is stored as "2", so 2.5 and 7 both give
// "2".
std::string hiscore_entry(std::string_view name, double difficulty, const Date& date, double score) {
    const std::string level = difficulty >= 1 && difficulty <= 4 && difficulty == std::floor(difficulty)
                                  ? num_text(difficulty)
                                  : "2";
    return hiscore_safe_name(name) + "|" + level + "|" + std::to_string(date.month) + "/" + std::to_string(date.day) +
           "/" + std::to_string(date.year) + "|" + num_text(score) + "|";
}

bool Save_Hiscore(Game& g) {
    Game_State& s = g.state;
    set_money(s.score, final_score(s));
    const std::string entry = hiscore_entry(s.player_name, s.difficulty, g.engine.clock.today(), s.score);

    Value_Map table;
    if (g.store.exists(hiscore_dat)) {
        Map_Load_Result r = load_protected_map(g.store, hiscore_dat);
        // A damaged table was put aside by the load and the new one starts empty; nothing is lost.
        if (r.ok()) table = std::move(r.values);
    }
    const std::size_t n = table.size();
    for (std::size_t k = 0; k < n; ++k) {
        auto it = table.find(std::to_string(k));
        if (it == table.end()) continue;
        const auto* text = std::get_if<std::string>(&it->second);
        double stored = 0;
        // A value that is not text, or whose score does not parse, counts as 0, so a score above
        // zero beats it.
        if (!text || !parse_number(split_hiscore_entry(*text).score, stored)) stored = 0;
        if (s.score > stored) s.new_high_score = 1;
    }
    // Not getting in is no failure, hence true. Nothing is removed for a newcomer: a thirteenth
    // entry goes under key "12".
    if (s.new_high_score != 1 && n >= hiscore_open_entries) return true;
    table[std::to_string(n)] = entry;
    std::string err;
    if (save_protected_map(g.store, hiscore_dat, table, &err)) {
        // Only after the table is written, and with the same number as the new entry's key.
        Save_Hiscore_Chart(g, n);
        return true;
    }
    g.dialogs().message(literal_text("Your score could not be written to the high-score table. " + err));
    return false;
}

void Game_Over(Game& g) {
    // The list of the end of the program: those ten files are one game, and nothing else is.
    Remove_Game_Files(g);
    g.rt().goto_screen(rm_game_over);
}

}  // namespace zv
