/*
 * Sets values on a gauge and compares, frame by frame, the value it shows, its colour and the bar
 * the recording canvas received. The fixture's bar() finds that bar by colour and left edge, so a
 * blinked-off or empty bar comes back as nullptr. The tests cover the slide with its blinking, the
 * same gauge with both switched off, and values outside 0 to 100.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// A gauge 200 x 20 at (100, 100): a point is two pixels of bar.
class Ui_Gauge : public Ui_Test {
  protected:
    ui_gauge& gauge() {
        auto& g = make<ui_gauge>(100, 100);
        g.set_size(200, 20);
        frames();
        return g;
    }
    // The bar drawn this frame in its colour, or nullptr.
    const ui_test::Recording_Canvas::Shape* bar(Color col) {
        // The result points into the recorded shapes, so fetch it again after each frame.
        for (const auto& s : drawn().shapes)
            if (s.what == "round_rect" && !s.outline && s.color == col && s.x1 == 100) return &s;
        return nullptr;
    }
};

TEST_F(Ui_Gauge, FromAFullTankToFiveItSlidesAPointAFrameChangingColourAndBlinkingLow) {
    auto& g = gauge();
    EXPECT_EQ(g.shown_value(), 100);
    g.uiSetValue = 5;
    const Color dark_green = make_color(0, 128, 0);
    int blinks = 0;
    for (int k = 1; k <= 95; ++k) {
        frames();
        const double shown = 100 - k;
        ASSERT_EQ(g.shown_value(), shown) << k;
        // Both limits belong to the upper colour: 35 is still green and 34 yellow, 10 is still
        // yellow and 9 red.
        const Color want = shown >= 35 ? dark_green : shown >= 10 ? c_yellow : c_red;
        EXPECT_EQ(g.bar_color(), want) << shown;
        if (g.blinked_off()) {
            ++blinks;
            EXPECT_EQ(bar(want), nullptr) << shown;
            EXPECT_EQ(shown, 9) << "the first frame below ten blinks";
        } else {
            const auto* b = bar(want);
            ASSERT_NE(b, nullptr) << shown;
            EXPECT_DOUBLE_EQ(b->x2 - b->x1, 2 * shown);
        }
    }
    EXPECT_EQ(g.uiValue, 5);
    EXPECT_EQ(g.uiSetValue, -1);
    // Only the five frames from 9 down to 5 are below ten, too few for a second blink at one in
    // fifteen.
    EXPECT_EQ(blinks, 1);
    // Resting at 5 it goes on blinking off one frame in fifteen.
    int off = 0;
    for (int k = 0; k < 45; ++k) {
        frames();
        off += g.blinked_off();
    }
    // 45 frames at one blink in fifteen give 3, wherever in the cycle the count begins.
    EXPECT_EQ(off, 3);
    EXPECT_EQ(g.shown_value(), 5);
}

TEST_F(Ui_Gauge, WithoutTheSlideOrABlinkAValueIsShownAtOnce) {
    auto& g = gauge();
    g.uiAniDraw = 0;
    g.uiBarFlash = 0;
    g.uiSetValue = 4;
    for (int k = 0; k < 30; ++k) {
        frames();
        EXPECT_EQ(g.shown_value(), 4);
        EXPECT_FALSE(g.blinked_off());
        ASSERT_NE(bar(c_red), nullptr);
    }
    // Climbing back over the second level stops the blink count.
    g.uiAniDraw = 1;
    g.uiBarFlash = 15;
    g.uiSetValue = 50;
    // From 4 to 50 is 46 points, at one point a frame.
    frames(46);
    EXPECT_EQ(g.shown_value(), 50);
    EXPECT_EQ(g.bar_color(), make_color(0, 128, 0));
}

TEST_F(Ui_Gauge, ValuesOutsideAPercentageStayInsideTheBar) {
    auto& g = gauge();
    g.uiAniDraw = 0;
    struct Case {
        // At two pixels a point, 250 is held to 100 and fills all 200 pixels, -40 is held to 0,
        // and 50.4 comes to 100.8, drawn as 101.
        double set, width;
    } cases[] = {{250, 200}, {-40, 0}, {0, 0}, {50.4, 101}};
    for (const Case& k : cases) {
        g.uiSetValue = k.set;
        frames();
        const auto* b = bar(g.bar_color());
        if (k.width == 0) {
            EXPECT_EQ(b, nullptr) << k.set;
        } else {
            ASSERT_NE(b, nullptr) << k.set;
            EXPECT_DOUBLE_EQ(b->x2 - b->x1, k.width) << k.set;
        }
    }
    g.uiSetValue = std::nan("");
    frames();
    // 50.4 is left from the last case above, so adding a case after it changes what is expected
    // here.
    EXPECT_EQ(g.uiValue, 50.4) << "not a number changes nothing";
}

}  // namespace
}  // namespace zv
