/*
 * Exercises the animators a control gets when its request fields are set: eased moves, pop-up and
 * pop-down, the effects that repeat, and sparkles. Each test sets fields on a control, steps
 * frames so that its update turns them into ui_ani_control instances, and then reads the offsets
 * written back to the control or the list from animators(). A request is taken up in one frame and
 * shows its first step in the next, so a test has to spend a frame before it measures.
 */
#include <gtest/gtest.h>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

class Plain_Control : public ui_defaults {
  public:
    explicit Plain_Control(Engine& e) : ui_defaults(e) { add_kind("Plain_Control"); }
};

class Ui_Animator : public Ui_Test {
  protected:
    Plain_Control& control(double px = 100, double py = 100) { return make<Plain_Control>(px, py); }
    // Frames until the control has no animator left (at most `limit`); the frames it took.
    int run_out(const ui_defaults& c, int limit = 200) {
        // The limit keeps an animator that does not end from hanging the run; the caller then gets
        // the limit itself as the result.
        int n = 0;
        while (!c.animators().empty() && n < limit) {
            frames();
            ++n;
        }
        return n;
    }
};

TEST_F(Ui_Animator, AMoveOfEaseFortyEndsOnePixelShortAndGoesOneWayOnly) {
    Plain_Control& c = control(100, 100);
    c.uiMoveX = 300;
    c.uiMoveY = 250;
    c.uiAniMove = 1;
    // One frame takes the request: uiAniMove drops to 0 and one animator carries on, so the same
    // field can ask for the second move below.
    frames();
    ASSERT_EQ(c.animators().size(), 1u);
    EXPECT_EQ(c.uiAniMove, 0);
    run_out(c);
    // The default ease stops at 299 for a target of 300. y stays at 100 although 250 was asked
    // for, since only x travels when both coordinates differ.
    EXPECT_DOUBLE_EQ(c.x, 299);
    EXPECT_DOUBLE_EQ(c.y, 100);

    // Straight up when only y differs; a linear move arrives exactly.
    c.uiMoveX = c.x;
    // With uiMoveX equal to the present x there is no sideways distance left, so this move runs
    // along y, from 100 to 20.
    c.uiMoveY = 20;
    c.uiEaseMoveType = 0;
    c.uiEaseMoveDur = 10;
    c.uiAniMove = 1;
    frames();
    int took = run_out(c);
    EXPECT_DOUBLE_EQ(c.y, 20);
    EXPECT_DOUBLE_EQ(c.x, 299);
    EXPECT_EQ(took, 12);  // the first value, then the 11 eased ones, each applied a frame after it is eased
}

TEST_F(Ui_Animator, APopUpStartsAtFortyFivePercentAndEndsAtFullSize) {
    Plain_Control& c = control();
    c.uiVisible = 0;
    c.uiPopUp = 1;
    frames();  // the base update starts it
    EXPECT_EQ(c.uiVisible, 1);
    frames();  // its first step
    // uiAniPulse is an offset from full scale: 45 percent reads as -0.55, and 0 at the end means
    // full size.
    EXPECT_NEAR(1 + c.uiAniPulse, 0.45, 1e-12);
    run_out(c);
    EXPECT_EQ(c.uiAniPulse, 0);
}

TEST_F(Ui_Animator, APopDownEndsHiddenWithItsOffsetsBackAtZero) {
    Plain_Control& c = control();
    c.uiPopDown = 1;
    frames();
    // Both offsets are back at zero once the animator has ended, so their extremes have to be
    // collected while it runs.
    double smallest = 0, faintest = 0;
    while (!c.animators().empty()) {
        frames();
        smallest = std::min(smallest, c.uiAniPulse);
        faintest = std::max(faintest, c.uiAniFading);
    }
    EXPECT_NEAR(smallest, -0.6, 1e-9);  // down to 40 % of its size
    EXPECT_GT(faintest, 0.5);
    EXPECT_EQ(c.uiVisible, 0);
    EXPECT_EQ(c.uiAniPulse, 0);
    EXPECT_EQ(c.uiAniFading, 0);
}

TEST_F(Ui_Animator, EffectsRepeatUntilAnimatedIsCleared) {
    Plain_Control& c = control();
    c.uiPulse = 0.2;
    c.uiWobble = 10;
    c.uiFading = 0.3;
    c.uiGlowing = 0.5;
    c.uiAnimated = 1;
    frames();
    EXPECT_EQ(c.animators().size(), 4u);
    // The pulse swings to both sides of zero, so each side is tracked by itself; 150 frames are
    // 3.75 rounds of 40.
    double pulse_low = 0, pulse_high = 0;
    for (int i = 0; i < 150; ++i) {  // several times the pulse's 40 frames
        frames();
        pulse_low = std::min(pulse_low, c.uiAniPulse);
        pulse_high = std::max(pulse_high, c.uiAniPulse);
    }
    EXPECT_EQ(c.animators().size(), 4u);
    EXPECT_LT(pulse_low, -0.1);
    EXPECT_GT(pulse_high, 0.1);
    c.uiAnimated = 0;
    frames();
    EXPECT_TRUE(c.animators().empty());
}

TEST_F(Ui_Animator, ClearingAnimatedAlsoStopsAMovePopOrHover) {
    Plain_Control& c = control(100, 100);
    c.uiAnimated = 1;  // no effect selected, but the effects count as running
    frames();
    c.uiMoveX = 400;
    c.uiAniMove = 1;
    c.uiPopUp = 1;
    frames(3);
    ASSERT_EQ(c.animators().size(), 2u);
    c.uiAnimated = 0;
    frames();
    EXPECT_TRUE(c.animators().empty());
    double stopped = c.x;
    frames(5);
    EXPECT_EQ(c.x, stopped);
    // A move to 400 that ran its course would stand at 399, as in the first test, so anything less
    // shows it was cut short.
    EXPECT_LT(c.x, 399);
}

TEST_F(Ui_Animator, WhileHiddenTheOffsetsReadZeroAndTheAnimationResumesWhereItStopped) {
    Plain_Control& c = control();
    c.uiPulse = 0.3;
    c.uiAnimated = 1;
    frames(12);
    ASSERT_NE(c.uiAniPulse, 0);
    ui_ani_control* a = c.animators().at(0);
    int at = a->EaseCurTime;
    c.uiVisible = 0;
    frames(5);
    EXPECT_EQ(c.uiAniPulse, 0);
    EXPECT_EQ(a->EaseCurTime, at);
    c.uiVisible = 1;
    frames();
    // One visible frame advances the ease by exactly one step; the five hidden frames are not
    // caught up.
    EXPECT_EQ(a->EaseCurTime, at + 1);
    EXPECT_NE(c.uiAniPulse, 0);
}

TEST_F(Ui_Animator, APausedAnimatorHoldsItsControlStill) {
    Plain_Control& c = control();
    c.uiWobble = 15;
    c.uiAnimated = 1;
    frames(8);
    ui_ani_control* a = c.animators().at(0);
    a->EasePause = 1;
    int at = a->EaseCurTime;
    frames(4);
    // A paused animator keeps its place in the ease, but the offset it feeds reads 0 rather than
    // its last value.
    EXPECT_EQ(c.uiAniWobble, 0);
    EXPECT_EQ(a->EaseCurTime, at);
}

TEST_F(Ui_Animator, DestroyingAControlDestroysItsAnimators) {
    Plain_Control& c = control();
    c.uiPulse = 0.1;
    c.uiAnimated = 1;
    frames(2);
    // The runtime's own list is asked because the control cannot be once it is destroyed.
    ASSERT_EQ(engine.runtime.instances_of("ui_ani_control").size(), 1u);
    c.destroy();
    frames();
    EXPECT_TRUE(engine.runtime.instances_of("ui_ani_control").empty());
}

TEST_F(Ui_Animator, SparklesAppearOnlyWhileEnabled) {
    Plain_Control& c = control();
    c.uiSparkle = 4;
    c.uiAnimated = 1;
    frames(40);
    EXPECT_FALSE(engine.runtime.instances_of("ui_particle").empty());
    // uiAnimated stays 1, so it is the disabling alone that ends the supply of sparkles.
    c.uiEnabled = 0;
    frames(60);  // the old sparkles die out and no new ones come
    EXPECT_TRUE(engine.runtime.instances_of("ui_particle").empty());
}

TEST_F(Ui_Animator, AnAnimatorIsDrawnInFrontOfItsControl) {
    Plain_Control& c = control();
    c.set_depth(50);
    c.uiPopUp = 1;
    frames();
    ASSERT_EQ(c.animators().size(), 1u);
    // A lower depth is drawn later and so lies in front.
    EXPECT_LT(c.animators()[0]->depth(), c.depth());
}

}  // namespace
}  // namespace zv
