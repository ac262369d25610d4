/*
 * Drags a slider with a simulated pointer and checks its value, the snapped value it shows, the
 * knob's place and the calls to its owner. The raw value follows the pointer at once, while the
 * label is read only after a frame. The fixture makes the label and the owner first, and each
 * slider then points at both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// A slider 300 x 40 at (100, 100): the knob's radius is 20, so the knob runs from 120 to 380 over 1 ... 100.
class Ui_Slider : public Ui_Test {
  protected:
    // Runs a frame before returning, so the slider has stepped once with its size and label set
    // when a test presses on it.
    ui_slider& slider(double w = 300, double h = 40) {
        auto& s = make<ui_slider>(100, 100);
        s.set_size(w, h);
        s.uiEventObject = "Test_Owner";
        s.uiEventNum = 5;
        s.uiUpdateLabel = &value_label;
        frames();
        return s;
    }
    ui_label& value_label = make<ui_label>(500, 500);
    ui_test::Owner& boss = owner();
};

TEST_F(Ui_Slider, DraggedPastBothEndsItHoldsTheRangeAndShowsItSnapped) {
    auto& s = slider();
    // 50 snaps to 50: 120 + 260 x 49 / 99, rounded.
    EXPECT_EQ(s.knob_x(), 249);
    down(249, 120);
    ASSERT_TRUE(s.dragging());
    move(40, 300);  // far left of the track, and off the slider altogether
    // Read before any frame runs: the move itself changes the value.
    EXPECT_EQ(s.uiValue, 1);
    frames();
    EXPECT_EQ(s.shown_value(), 0) << "the minimum 1 snaps down to 0";
    EXPECT_EQ(value_label.uiTextValue, "0");
    move(900, 20);
    EXPECT_EQ(s.uiValue, 100);
    move(250, 120);
    // The pointer is 130 pixels into a track of 260 and the range is 99 wide, so the value is 99 /
    // 2 + 1 = 50.5, shown snapped as 50.
    EXPECT_NEAR(s.uiValue, 99.0 * 130 / 260 + 1, 1e-9);
    frames();
    EXPECT_EQ(s.shown_value(), 50);
    EXPECT_EQ(value_label.uiTextValue, "50");
    up(1000, 120);
    EXPECT_FALSE(s.dragging());
    EXPECT_EQ(s.uiValue, 100) << "the release takes the pointer's place too";
    move(120, 120);
    EXPECT_EQ(s.uiValue, 100) << "no longer dragging";

    ASSERT_FALSE(boss.calls.empty());
    for (const auto& c : boss.calls) {
        EXPECT_EQ(c.n, 5);
        EXPECT_EQ(c.caller, &s);
    }
}

TEST_F(Ui_Slider, OnlyAPressNearTheKnobGrabsIt) {
    auto& s = slider();
    click(200, 120);  // 49 from the knob
    EXPECT_FALSE(s.dragging());
    EXPECT_EQ(s.uiValue, 50);
    EXPECT_TRUE(boss.calls.empty());
    down(231, 120);  // 18 from it
    EXPECT_TRUE(s.dragging());
    up(231, 120);
    s.uiEnabled = 0;
    frames();
    down(249, 120);
    EXPECT_FALSE(s.dragging());
}

TEST_F(Ui_Slider, ASquareSliderHoldsItsMinimumInsteadOfDividingByNothing) {
    struct Case {
        // The track is the width less two knob radii of 20: 0 pixels for the square slider and -10
        // for the narrow one.
        const char* name;
        double w, h;
    } cases[] = {{"square", 40, 40}, {"narrower than its knob", 30, 40}};
    for (const Case& k : cases) {
        auto& s = slider(k.w, k.h);
        s.uiMin = 10;
        down(s.knob_x(), 120);
        ASSERT_TRUE(s.dragging()) << k.name;
        move(400, 120);
        EXPECT_EQ(s.uiValue, 10) << k.name;
        up(400, 120);
        ASSERT_FALSE(boss.calls.empty());
        EXPECT_TRUE(std::isfinite(static_cast<ui_slider*>(boss.calls.back().caller)->uiValue)) << k.name;
        s.destroy();
        // The recorded calls hold pointers to the slider just destroyed, so they are dropped
        // before the next case.
        boss.calls.clear();
        frames();
    }
}

TEST_F(Ui_Slider, TheKnobShowsTheSnappedValue) {
    auto& s = slider();
    // Snapping goes down to a multiple of the interval, never to the nearest: 99.9 gives 95 and
    // 37.5 gives 30. An interval of 0 leaves the value alone.
    struct Case {
        double value, interval, shown;
    } cases[] = {{37, 5, 35}, {99.9, 5, 95}, {37, 0, 37}, {37.5, 10, 30}};
    for (const Case& k : cases) {
        s.uiValue = k.value;
        s.uiInterval = k.interval;
        frames();
        EXPECT_DOUBLE_EQ(s.shown_value(), k.shown);
        // The knob stands at the shown value, not the raw one: 37 shown as 35 gives 120 + 260 x 34
        // / 99, rounded to 209, where 37 would give 215.
        EXPECT_EQ(s.knob_x(), std::round(120 + 260 * (k.shown - 1) / 99));
    }
    s.uiMin = s.uiMax = 20;
    frames();
    EXPECT_EQ(s.knob_x(), 120) << "no range: the knob sits at the left end";
}

}  // namespace
}  // namespace zv
