/*
 * Checks a label that counts towards a target number frame by frame, the formatter that pads
 * numbers, and the sparks and pulse that accompany a count. A test sets uiSetScore, then either
 * collects the shown texts with count() or steps the frames itself and reads the label's state.
 * score() has already run a frame, so each test that uses it starts from a drawn label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

class Ui_Label_Score : public Ui_Test {
  protected:
    ui_label_score& score() {
        auto& s = make<ui_label_score>(100, 100);
        s.set_size(200, 40);
        frames();
        return s;
    }
    // What the label shows, frame after frame, until it stops counting (at most `most` frames).
    std::vector<std::string> count(ui_label_score& s, int most = 50) {
        std::vector<std::string> seen;
        for (int k = 0; k < most; ++k) {
            frames();
            seen.push_back(s.uiTextValue);
            if (!s.counting()) break;
        }
        return seen;
    }
};

TEST_F(Ui_Label_Score, ItCountsByItsStepAndTakesTheTargetWithinOneStep) {
    auto& s = score();
    EXPECT_EQ(s.uiTextValue, "0");
    s.uiSetScore = 95;
    // A remainder smaller than the step is taken along with it: 80 + 10 = 90 would be 5 short of
    // 95, so 90 is not shown.
    EXPECT_EQ(count(s), (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "95"}));
    // The target is used up: -1 is left in its place, and the idle frames below must not start
    // another count.
    EXPECT_EQ(s.uiSetScore, -1);
    ASSERT_NE(drawn().text_of("95"), nullptr);
    frames(3);
    EXPECT_EQ(s.uiTextValue, "95");

    s.uiSetScore = 40;
    EXPECT_EQ(count(s), (std::vector<std::string>{"85", "75", "65", "55", "40"}));
    // An exact landing shows every step.
    s.uiSetScore = 70;
    EXPECT_EQ(count(s), (std::vector<std::string>{"50", "60", "70"}));
}

TEST_F(Ui_Label_Score, AStepOfNothingJumpsRatherThanCountingForever) {
    auto& s = score();
    s.uiScoreInc = 0;
    s.uiSetScore = 1234;
    // A single entry means a single frame; a label still counting would fill all 50.
    EXPECT_EQ(count(s), std::vector<std::string>{"1234"});
}

TEST(Padded_Number, WidthAndDecimals) {
    // The width is a minimum, filled with spaces on the left. A negative value that rounds to
    // nothing loses its sign, and infinity (1e308 * 10) reads as 0.
    struct Case {
        double v;
        int width, decimals;
        const char* text;
    } cases[] = {
        {95, 1, 0, "95"}, {5, 4, 0, "   5"}, {2.5, 6, 2, "  2.50"}, {-0.001, 1, 2, "0.00"}, {1e308 * 10, 1, 0, "0"},
    };
    for (const Case& k : cases) EXPECT_EQ(padded_number(k.v, k.width, k.decimals), k.text) << k.v;
}

TEST_F(Ui_Label_Score, SparksFlyOnlyWhileItCounts) {
    auto& s = score();
    s.uiEffectAbove = 0;
    s.uiEffectBelow = 0;
    s.uiSetScore = 600;  // 60 frames of counting
    int made = 0;
    std::size_t seen = 0;
    for (int k = 0; k < 60; ++k) {
        frames();
        std::size_t now = engine.runtime.instances_of("ui_particle").size();
        // Only growth in the number alive is added, so a spark born in the frame another dies can
        // go uncounted.
        if (now > seen) made += static_cast<int>(now - seen);
        seen = now;
    }
    // Two (above and below) every sixth frame.
    EXPECT_GE(made, 18);
    // 60 / 6 = 10 pairs make 20 at most; the lower bound leaves room for one pair missed.
    EXPECT_LE(made, 20);
    for (Instance* p : engine.runtime.instances_of("ui_particle")) {
        EXPECT_TRUE(p->depth() == s.depth() - 1 || p->depth() == s.depth() + 1);
    }
    frames(40);
    EXPECT_TRUE(engine.runtime.instances_of("ui_particle").empty());
}

TEST_F(Ui_Label_Score, ItsPulseRunsOnlyWhileItCounts) {
    auto& s = score();
    s.uiPulse = 0.2;
    s.uiAnimated = 1;
    frames(3);
    ASSERT_EQ(s.animators().size(), 1u);
    EXPECT_EQ(s.animators()[0]->EasePause, 1);
    s.uiSetScore = 200;
    frames(5);
    EXPECT_EQ(s.animators()[0]->EasePause, 0);
    EXPECT_NE(s.uiAniPulse, 0);
    // 200 / 10 = 20 frames of counting, so 5 + 20 lie past the end.
    frames(20);
    EXPECT_FALSE(s.counting());
    EXPECT_EQ(s.animators()[0]->EasePause, 1);
    EXPECT_EQ(s.uiAniPulse, 0);
}

}  // namespace
}  // namespace zv
