// The numbers along a chart's axes: round steps, and money in one unit an axis.
#include "ui/chart_axis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zv {
namespace {

TEST(Chart_Axis, StepsAreRound) {
    struct Case {
        double span;
        int parts;
        double step;
    };
    // The even share of the span is rounded up to a round number: 12 / 5 = 2.4 becomes 2.5, and
    // 790,000 / 24, about 32,917, becomes 50,000. A span of zero or less gives 1.
    for (const Case& c : {Case{100, 5, 20}, Case{1'000'000, 5, 200'000}, Case{790'000, 24, 50'000},
                          Case{12, 5, 2.5}, Case{1.3e17, 5, 5e16}, Case{0, 5, 1}, Case{-3, 5, 1}})
        EXPECT_DOUBLE_EQ(nice_step(c.span, c.parts), c.step) << c.span << " in " << c.parts;
    EXPECT_EQ(nice_step(NAN, 5), 1);
}

TEST(Chart_Axis, TicksReachBothEndsAtMultiplesOfTheStep) {
    // The ends go outward to whole steps: -491,000 / 200,000 is about -2.5, so the first tick is
    // -3 steps, and 299,000 needs 2 steps.
    EXPECT_EQ(axis_ticks(-491'000, 299'000, 200'000), (std::vector<double>{-600'000, -400'000, -200'000, 0, 200'000, 400'000}));
    EXPECT_EQ(axis_ticks(0, 0, 10), (std::vector<double>{0, 10})) << "never a single tick";
    // A step of zero could never reach the far end, so no ticks come back.
    EXPECT_TRUE(axis_ticks(0, 1, 0).empty());
}

TEST(Chart_Axis, MoneyTakesOneUnitAnAxis) {
    struct Case {
        double value, step, largest;
        const char* text;
    };
    // The largest value picks the unit and the step decides the decimals: with steps of 0.5M a
    // whole million still reads -$1.0M, while steps of 200k need none.
    for (const Case& c : {Case{0, 500'000, 1'500'000, "$0"}, Case{500'000, 500'000, 1'500'000, "$0.5M"},
                          Case{-1'000'000, 500'000, 1'500'000, "-$1.0M"}, Case{200'000, 200'000, 800'000, "$200k"},
                          Case{250, 50, 300, "$250"}, Case{2'500'000'000, 2'500'000'000, 1e10, "$2.5B"},
                          Case{-1.5e17, 5e16, 2e17, "-$150Qa"}, Case{-2e16, 1e16, 1.3e17, "-$20Qa"},
                          Case{7.5e12, 2.5e12, 1e13, "$7.5T"}, Case{12'500, 2'500, 20'000, "$12.5k"}})
        EXPECT_EQ(axis_money(c.value, c.step, c.largest), c.text) << c.value;
}

}  // namespace
}  // namespace zv
