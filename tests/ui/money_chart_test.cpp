// The chart of money by day keeps every label and line inside the area it is given, whatever the sums.
#include "ui/money_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/headless/headless_session.h"

namespace zv {
namespace {

TEST(Money_Chart, EverythingStaysInsideItsArea) {
    struct Case {
        const char* what;
        std::vector<double> values;
        int last_day;
    };
    // Each case strains the range differently: -1.3e17 lies beyond 2^53 (about 9e15), where a
    // double no longer holds every whole number, and NAN stands for a day with no known sum.
    const std::vector<Case> cases = {
        {"a debt grown past a double's whole numbers", {-2e4, -3e9, -1.3e17, -2e16}, 365},
        {"a month in the black", {-2000, 5000, 80'000, 1'400'000}, 30},
        {"one day only", {-1234.5}, 1},
        {"nothing known", {}, 30},
        {"a gap of unknown days", {100, NAN, NAN, 4e6}, 90},
    };
    Headless_Session session;
    Canvas& c = session.engine->canvas;
    const Rect area{200, 150, 420, 260};
    for (const Case& k : cases) {
        // One canvas serves all the cases, so ink left from the case before would be counted again
        // without this.
        c.clear(c_black);
        Money_Chart m;
        m.values = k.values;
        m.last_day = k.last_day;
        // Two marks share day 1, and with last_day 1 the third lands there too, so crowded labels
        // are tried at the edge.
        m.marks = {{1, "died", c_red}, {1, "died", c_red}, {k.last_day, "jail", c_red}};
        draw_money_chart(c, area, m);
        const auto px = c.read_screen();
        const int w = c.width();
        int outside = 0, inside = 0, ox0 = 9999, oy0 = 9999, ox1 = -1, oy1 = -1;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < w; ++x) {
                const RGBA_Pixel& p = px[static_cast<std::size_t>(y * w + x)];
                // Ink is whatever is not pure black, the cleared colour; black drawn outside the
                // area would go unnoticed.
                const bool ink = p.r || p.g || p.b;
                // The far edges are exclusive: columns 200 to 619 and rows 150 to 409 count as
                // inside.
                const bool in = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
                (in ? inside : outside) += ink;
                // Grows the bounding box of stray ink, used only in the failure message.
                if (ink && !in) ox0 = std::min(ox0, x), oy0 = std::min(oy0, y), ox1 = std::max(ox1, x), oy1 = std::max(oy1, y);
            }
        EXPECT_EQ(outside, 0) << k.what << ": from " << ox0 << "," << oy0 << " to " << ox1 << "," << oy1;
        EXPECT_GT(inside, 1000) << k.what << ": the plate, the ticks and the titles are drawn";
    }
}

}  // namespace
}  // namespace zv
