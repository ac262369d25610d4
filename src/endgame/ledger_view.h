#pragma once
// The ledger as the end screens show it: a chart of net worth by day with the deaths and jailings marked,
// and the story of the game beside it.
#include <string>
#include <vector>

#include "engine/runtime/instance.h"
#include "state/ledger.h"
#include "ui/money_chart.h"

namespace zv {

class Game;

// Net worth by day from the ledger's first day to the game's last, deaths and arrests marked on their days.
Money_Chart ledger_chart(const Ledger& l, double length);

// The story in short lines: best sale, weed bought and sold, the shops, miles driven, nights in jail (a night
// in the cells for each arrest), the encounters met and how they ended, the deaths.
std::vector<std::string> ledger_story(const Ledger& l, double odometer);

// The chart on its plate, drawn every frame from the game's ledger.
class Ledger_Chart_View : public Instance {
  public:
    Ledger_Chart_View(Game& g, double w, double h);
    void on_draw(Canvas& c) override;

  private:
    Game& g_;
};

// The story on its plate, under a heading.
class Ledger_Story_View : public Instance {
  public:
    Ledger_Story_View(Game& g, double w, double h);
    void on_draw(Canvas& c) override;

  private:
    struct Row {
        double dx, y;
        std::string text;
    };
    Game& g_;
    bool laid_out_ = false;
    std::vector<Row> rows_;
};

}  // namespace zv
