/*
 * Presses, lets a set time pass, releases elsewhere and checks which direction flag the swipe
 * control sets and whether its owner is called. The table holds values on both sides of the time
 * and distance limits. Each case gets a fresh owner and control, so calls and flags cannot carry
 * over.
 */
#include <gtest/gtest.h>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

constexpr std::uint64_t frame_us = 1'000'000 / frames_per_second;

struct Swipe_Case {
    const char* name;
    double dx, dy;
    std::uint64_t micros;  // from press to release
    const char* want;      // "left", "right", "up", "down" or "" for nothing
};

// 15 % of 960 is 144 pixels.
const Swipe_Case swipe_cases[] = {
    {"a quick swipe right", 200, 30, 200'000, "right"},
    {"a quick swipe left", -144, 0, 100'000, "left"},
    {"down", 20, 300, 300'000, "down"},
    {"up", -100, -150, 300'000, "up"},
    {"equal distances count as vertical", 160, -160, 300'000, "up"},
    {"400 ms is still a swipe", 300, 0, 400'000, "right"},
    {"401 ms is too slow", 300, 0, 401'000, ""},
    {"too short both ways", 143, 143, 100'000, ""},
};

class Ui_Swipe : public Ui_Test {};

TEST_F(Ui_Swipe, EachGestureReportsItsDirectionOrNothing) {
    for (const Swipe_Case& k : swipe_cases) {
        auto& o = owner("Swipe_Owner");
        auto& s = make<ui_swipe>(0, 0);
        s.uiEventObject = "Swipe_Owner";
        s.uiEventNum = 3;
        s.SwipedDown = 1;  // a stale flag from an earlier swipe is cleared on every release
        frames();
        down(400, 300);
        // The clock moves one frame less than the case asks for, because the release takes a frame
        // of its own; together they make exactly the time in the table, which matters for 400
        // against 401 ms.
        clock.set_micros(clock.micros() + k.micros - frame_us);
        up(400 + k.dx, 300 + k.dy);
        std::string got = s.SwipedLeft ? "left" : s.SwipedRight ? "right" : s.SwipedUp ? "up" : s.SwipedDown ? "down" : "";
        EXPECT_EQ(got, k.want) << k.name;
        // The chain above stops at the first flag it finds, so the sum is what shows that no
        // second flag is set.
        EXPECT_EQ(s.SwipedLeft + s.SwipedRight + s.SwipedUp + s.SwipedDown, got.empty() ? 0 : 1) << k.name;
        if (got.empty()) {
            EXPECT_TRUE(o.calls.empty()) << k.name;
        } else {
            ASSERT_EQ(o.calls.size(), 1u) << k.name;
            EXPECT_EQ(o.calls[0].n, 3);
            EXPECT_EQ(o.calls[0].caller, &s);
        }
        // The control finds its owner by name, so this one must be gone before the next case makes
        // another called the same.
        o.destroy();
        s.destroy();
        frames();
    }
}

}  // namespace
}  // namespace zv
