#pragma once
// A chart of money by day, painted in the toolkit's night look: a rounded plate, round ticks with their
// unit, axis titles, the zero line, a band and a line in neon, and marks on the days that matter.
#include <string>
#include <vector>

#include "engine/gfx/canvas.h"

namespace zv {

struct Chart_Mark {
    int day = 1;
    std::string label;  // short: "died", "jail"
    Color color = c_red;
};

struct Money_Chart {
    int first_day = 1, last_day = 30;  // the x axis
    std::vector<double> values;        // one a day from first_day; NaN where nothing is known
    std::vector<double> band_lo, band_hi;  // a band behind the line, the same days (may be empty)
    std::vector<Chart_Mark> marks;
    std::string x_title = "day", y_title = "net worth";
    int font = 13;  // tick labels; titles one larger
    bool plate = true;  // the rounded plate behind it
};

// Paints the chart inside `area`, every label within it.
void draw_money_chart(Canvas& c, const Rect& area, const Money_Chart& m);

}  // namespace zv
