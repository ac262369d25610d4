#pragma once
// The chart of each game in the high-score table, in a file of its own beside it (Hiscore.dat stays as it
// is): one line a game, under the table's key, with its worth by day to four figures and the days of its
// deaths and arrests. The title screen shows a row's chart when the row is chosen.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/instance.h"
#include "ui/money_chart.h"
#include "ui/ui_refs.h"

namespace zv {

class Game;
struct Ledger;

inline constexpr std::string_view hiscore_charts_txt = "Hiscore_Charts.txt";

// The line of a game's chart, and the chart back from one; nullopt for a line no game wrote.
std::string hiscore_chart_line(std::size_t key, const Ledger& l, double length);
std::optional<Money_Chart> hiscore_chart_of(std::string_view line, std::size_t key);

// Adds the ledger's chart under `key`; a chart that cannot be written costs only the chart.
void Save_Hiscore_Chart(Game& g, std::size_t key);
// The chart stored under `key`, if any.
std::optional<Money_Chart> Read_Hiscore_Chart(Game& g, std::size_t key);

// Over the title screen's formula: the chart of the game chosen in the high-score list, while one is.
class Hiscore_Chart_View : public Instance {
  public:
    Hiscore_Chart_View(Game& g, Ui_Ref list, double w, double h);
    void on_step() override;
    void on_draw(Canvas& c) override;

  private:
    Game& g_;
    Ui_Ref list_;
    int shown_ = -1;  // the row whose chart is held
    std::optional<Money_Chart> chart_;
};

}  // namespace zv
