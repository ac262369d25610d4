/*
 * Checks the behaviour that ui_defaults gives a control: zoom, fades, delayed destruction,
 * resizing, anchoring, focus, owner calls, click sounds and hover. A probe control is placed,
 * request fields are set on it, and frames are stepped so that its update and drawing carry them
 * out; the counters it keeps show what was called. Many requests clear themselves when done, so
 * the tests read the request field as well as the result. Exact frame counts matter here, since
 * some requests are only taken up during drawing.
 */
#include <gtest/gtest.h>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// A control that counts its drawings and the opacity it was drawn at, and its clicks.
class Probe_Control : public ui_defaults {
  public:
    explicit Probe_Control(Engine& e) : ui_defaults(e) { add_kind("Probe_Control"); }
    int draws = 0;
    // -1 is no possible opacity, so a probe that was not drawn cannot pass for one that was.
    double drawn_alpha = -1;
    int presses = 0, releases = 0;
    void on_press() override {
        // The base handler runs first so that a press keeps its ordinary effect. on_release()
        // below does not call its base and only counts.
        ui_defaults::on_press();
        ++presses;
    }
    void on_release() override { ++releases; }

  protected:
    void draw_control(Canvas& c) override {
        ++draws;
        // The opacity is read during the drawing because the canvas is back at 1 afterwards.
        drawn_alpha = c.alpha();
    }
};

class Ui_Control : public Ui_Test {
  protected:
    Probe_Control& probe(double px = 100, double py = 100) { return make<Probe_Control>(px, py); }
};

TEST_F(Ui_Control, ZoomingOutStopsAtExactlyATenthAndDrawsNothingUntilZoomedIn) {
    Probe_Control& c = probe();
    c.set_size(200, 50);
    c.uiZoomOut = 1;
    frames(4);  // 0.5, 0.25, 0.125, then the floor
    // The fourth halving would give 0.0625 and is held at 0.1. The comparison is exact because
    // drawing stops at just this value.
    EXPECT_EQ(c.uiZoomFactor, 0.1);
    EXPECT_EQ(c.uiZoomOut, 0);
    // Taken once the floor is reached, so further drawings in the next five frames would show up
    // as a difference.
    int drawn = c.draws;
    frames(5);
    EXPECT_EQ(c.draws, drawn);
    EXPECT_EQ(c.uiZoomFactor, 0.1);

    c.uiZoomIn = 1;
    frames(4);  // 0.2, 0.4, 0.8, then 1
    EXPECT_EQ(c.uiZoomFactor, 1);
    EXPECT_EQ(c.uiZoomIn, 0);
    EXPECT_DOUBLE_EQ(c.width(), 200);
    EXPECT_GT(c.draws, drawn);
}

TEST_F(Ui_Control, DrawnAtHalfOpacityWhenDisabledOrIgnoringThePointer) {
    struct Case {
        // The half is a fixed value and not a factor: 0.7 and 0.2 both come out as 0.5, so a faint
        // control even gets stronger.
        int enabled, mouse;
        double alpha, expected;
    } cases[] = {{1, 1, 0.7, 0.7}, {0, 1, 0.7, 0.5}, {1, 0, 1.0, 0.5}, {0, 0, 0.2, 0.5}};
    for (const Case& k : cases) {
        Probe_Control& c = probe();
        c.uiEnabled = k.enabled;
        c.uiMouseHandle = k.mouse;
        c.uiAlpha = k.alpha;
        frames();
        EXPECT_DOUBLE_EQ(c.drawn_alpha, k.expected) << k.enabled << k.mouse;
        // Each control gives the opacity back for whatever is drawn next.
        EXPECT_DOUBLE_EQ(engine.canvas.alpha(), 1);
        c.destroy();
    }
}

TEST_F(Ui_Control, AFadeInTakesThirteenFrames) {
    Probe_Control& c = probe();
    c.uiAlpha = 0;
    c.uiVisible = 0;
    c.uiFadeIn = 1;
    int n = 0;
    // Fading in at 0.08 a frame, twelve steps give 0.96 and the thirteenth is held at 1; the bound
    // of 100 only guards against a fade that does not end.
    while (c.uiFadeIn == 1 && n < 100) {
        frames();
        ++n;
    }
    EXPECT_EQ(n, 13);
    EXPECT_EQ(c.uiAlpha, 1);
    EXPECT_EQ(c.uiVisible, 1);
}

TEST_F(Ui_Control, FadingOutHidesWithoutDestroying) {
    Probe_Control& c = probe();
    c.uiFadeOut = 1;
    frames(13);
    EXPECT_EQ(c.uiAlpha, 0);
    EXPECT_EQ(c.uiVisible, 0);
    // A plain fade-out ends with a hidden control that can be shown again; only uiDestroy makes
    // the fade end in its removal.
    EXPECT_TRUE(c.alive());
}

TEST_F(Ui_Control, SelfDestructionWaitsFadesAndIsGoneTheFrameTheOpacityDropsBelowTwoHundredths) {
    Probe_Control& c = probe();
    // The reference turns false when the control goes, so it can still be asked when c must no
    // longer be touched.
    Ui_Ref ref = &c;
    c.uiDestroy = 3;
    frames(1);  // the delay starts in this frame's drawing
    // -1 means the request has been taken; the delay then runs on without the field.
    EXPECT_EQ(c.uiDestroy, -1);
    frames(2);
    EXPECT_EQ(c.uiAlpha, 1);
    frames(1);  // the delay is over: the fade begins
    EXPECT_EQ(c.uiFadeOut, 1);
    EXPECT_NEAR(c.uiAlpha, 0.92, 1e-9);
    frames(11);
    ASSERT_TRUE(ref);
    // Twelve steps of 0.08 from 1 leave 0.04. The next one would pass below 0.02, and the control
    // is removed in that same frame.
    EXPECT_NEAR(c.uiAlpha, 0.04, 1e-9);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(engine.runtime.instances_of("Probe_Control").empty());
}

TEST_F(Ui_Control, AFadeInCancelsASelfDestructionUnderWay) {
    Probe_Control& c = probe();
    Ui_Ref ref = &c;
    c.uiDestroy = 1;
    frames(3);
    ASSERT_EQ(c.uiFadeOut, 1) << "the delay ran out and the fade-out began";
    // The fade-out is stopped before the fade-in is asked for, so the two do not pull the opacity
    // in opposite directions.
    c.uiFadeOut = 0;
    c.uiFadeIn = 1;
    frames(15);
    EXPECT_EQ(c.uiAlpha, 1);
    EXPECT_EQ(c.uiVisible, 1);
    // An ordinary fade-out later only hides the control.
    c.uiFadeOut = 1;
    frames(20);
    ASSERT_TRUE(ref) << "the cancelled destruction does not come back";
    EXPECT_EQ(c.uiVisible, 0);
    EXPECT_EQ(engine.runtime.instances_of("Probe_Control", true).size(), 1u);
}

TEST_F(Ui_Control, SizeRequestsSetTheBaseScaleAndBadOnesAreDropped) {
    Probe_Control& c = probe();  // 128 x 32 at scale 1
    c.uiSetWidth = 256;
    c.uiSetHeight = 16;
    frames();
    // The scale is the wanted size over the unscaled one: 256 / 128 = 2 and 16 / 32 = 0.5.
    EXPECT_DOUBLE_EQ(c.uiOrigXscale, 2);
    EXPECT_DOUBLE_EQ(c.uiOrigYscale, 0.5);
    EXPECT_DOUBLE_EQ(c.width(), 256);
    EXPECT_DOUBLE_EQ(c.uiCurHeight, 16);
    EXPECT_EQ(c.uiSetWidth, -1);

    // A negative and an enormous size are both refused. The fields still go back to -1, so a bad
    // request is not tried again every frame.
    c.uiSetWidth = -40;
    c.uiSetHeight = 1e300;
    frames();
    EXPECT_DOUBLE_EQ(c.width(), 256);
    EXPECT_DOUBLE_EQ(c.height(), 16);
    EXPECT_EQ(c.uiSetWidth, -1);
    EXPECT_EQ(c.uiSetHeight, -1);
}

TEST_F(Ui_Control, AnAnchoredChildFollowsItsParentInFront) {
    Probe_Control& parent = probe(100, 100);
    Probe_Control& child = probe(120, 110);
    child.uiAnchor = &parent;
    parent.x += 50;
    parent.y -= 10;
    parent.uiAlpha = 0.6;
    frames();
    // The parent moved by (50, -10), so the child goes from (120, 110) to (170, 100) and keeps its
    // distance of 20 and 10.
    EXPECT_EQ(child.x, 170);
    EXPECT_EQ(child.y, 100);
    EXPECT_EQ(child.uiAlpha, 0.6);
    EXPECT_LT(child.depth(), parent.depth());

    parent.uiEnabled = 0;
    frames();
    EXPECT_EQ(child.uiEnabled, 0);
    parent.uiEnabled = 1;
    // uiEnabledChild is the child's own switch: it is enabled only while both this and the parent
    // allow it.
    child.uiEnabledChild = 0;
    frames();
    EXPECT_EQ(child.uiEnabled, 0);

    // A parent that goes leaves the child where it is.
    parent.destroy();
    frames();
    // The anchor reads as empty once the parent is gone, so the child must check it before
    // following.
    EXPECT_FALSE(child.uiAnchor);
    EXPECT_EQ(child.x, 170);
}

// --- focus ---

class Ui_Focus : public Ui_Control {
  protected:
    // inForm makes the three share one focus, and label is the member that cannot take it. The
    // frame lets them settle before a test presses anything.
    Ui_Focus() : a(probe(100, 100)), b(probe(300, 100)), label(probe(500, 100)) {
        a.inForm = b.inForm = label.inForm = 1;
        label.canfocus = 0;
        frames();
    }
    Probe_Control& a;
    Probe_Control& b;
    Probe_Control& label;
};

TEST_F(Ui_Focus, PressingAControlGivesItTheFocusEverywhere) {
    click(110, 110);
    EXPECT_EQ(a.isFocused, 1);
    EXPECT_EQ(b.isFocused, 0);
    // Each control keeps its own record of who has the focus, so a change has to reach all of
    // them, even the label, and ask each to refresh.
    for (Probe_Control* c : {&a, &b, &label}) {
        EXPECT_TRUE(c->uiFocusID.refers_to(&a));
        EXPECT_EQ(c->uiRefresh, 1);
    }
    click(310, 110);
    EXPECT_EQ(a.isFocused, 0);
    EXPECT_EQ(b.isFocused, 1);
    EXPECT_TRUE(a.uiFocusID.refers_to(&b));
}

TEST_F(Ui_Focus, PressingWhereNoControlLiesClearsIt) {
    click(110, 110);
    click(50, 400);
    for (Probe_Control* c : {&a, &b, &label}) {
        EXPECT_EQ(c->isFocused, 0);
        EXPECT_FALSE(c->uiFocusID);
    }
}

TEST_F(Ui_Focus, AControlThatCannotTakeTheFocusLeavesItWhereItWas) {
    click(110, 110);
    // This differs from a press on empty ground: a control lies here, so the focus is neither
    // moved nor cleared.
    click(510, 110);
    EXPECT_EQ(a.isFocused, 1);
    EXPECT_EQ(label.isFocused, 0);
    EXPECT_TRUE(b.uiFocusID.refers_to(&a));
}

TEST_F(Ui_Focus, ADisabledControlTakesNoFocus) {
    click(110, 110);
    b.uiEnabled = 0;
    click(310, 110);
    // The disabled control still counts as something under the pointer, so a keeps the focus
    // instead of losing it.
    EXPECT_EQ(a.isFocused, 1);
    EXPECT_EQ(b.isFocused, 0);
}

TEST_F(Ui_Control, WithoutControlsInFormAPressOnNothingChangesNothing) {
    Probe_Control& c = probe();
    click(700, 500);
    // A press on nothing announces a cleared focus only to controls with inForm set, and a new
    // probe has it off.
    EXPECT_EQ(c.uiRefresh, 0);
}

// --- owner notification and click sound ---

TEST_F(Ui_Control, TheOwnerKindHearsTheNumberedHandlerWithTheControlAsCaller) {
    auto& first = owner();
    // Two owners of one kind show that the call goes to each instance and not just to the first
    // one found.
    auto& second = owner();
    auto& other = owner("Other_Owner");
    Probe_Control& c = probe();
    // Handler 0 is a real number and must be heard, while -1 means no call. An unknown or empty
    // kind simply reaches nobody.
    struct Case {
        std::string kind;
        int n;
        bool heard;
    } cases[] = {{"Test_Owner", 3, true}, {"Test_Owner", 0, true}, {"Test_Owner", -1, false},
                 {"No_Such_Kind", 2, false}, {"", 2, false}};
    for (const Case& k : cases) {
        first.calls.clear();
        second.calls.clear();
        c.uiEventObject = k.kind;
        c.uiEventNum = k.n;
        c.notify_owner();
        ASSERT_EQ(first.calls.size(), k.heard ? 1u : 0u) << k.kind << " " << k.n;
        EXPECT_EQ(second.calls.size(), first.calls.size());
        if (k.heard) {
            EXPECT_EQ(first.calls[0].n, k.n);
            EXPECT_EQ(first.calls[0].caller, &c);
        }
    }
    EXPECT_TRUE(other.calls.empty());
}

TEST_F(Ui_Control, TheClickSoundPlaysASoundOrCallsARoutine) {
    Sound_Buffer beep;
    beep.samples.assign(4410, 1000);
    int id = engine.audio.add(beep);
    std::vector<int> heard;
    ui_toolkit(engine)->routines.add_sound("Click_Routine", [&](int n) { heard.push_back(n); });

    Probe_Control& c = probe();
    c.raise_click();  // none set
    EXPECT_FALSE(engine.audio.playing(id));

    c.uiClickSound = id;
    c.raise_click();
    EXPECT_TRUE(engine.audio.playing(id));
    // Silences the first click, so that the playing() checks below can only be answered by a later
    // one.
    engine.audio.stop_all();
    // soundindex carries the number of the click to event 10; raise_click() sends 1, as the
    // routine below confirms.
    c.soundindex = 0;
    c.on_user(10, &c);  // only a click of number 1 sounds
    EXPECT_FALSE(engine.audio.playing(id));

    c.uiCallBackSound = 1;
    c.uiClickSound = "Click_Routine";
    c.raise_click();
    EXPECT_EQ(heard, std::vector<int>{1});
    // A name nobody registered does nothing: no routine runs and no sound is played in its place.
    c.uiClickSound = "Nobody_Registered_This";
    c.raise_click();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(engine.audio.playing(id));
}

TEST_F(Ui_Control, TheClickCharacterClicksIgnoringCase) {
    Probe_Control& c = probe();
    c.uiClickOnChar = "k";
    type("x");
    EXPECT_EQ(c.presses, 0);
    type("K");
    EXPECT_EQ(c.presses, 1);
    EXPECT_EQ(c.releases, 1);
    // The character is used up by the control that answers it, so it cannot trigger a second one.
    EXPECT_TRUE(engine.input.last_char.empty());
    c.uiEnabled = 0;
    type("k");
    EXPECT_EQ(c.presses, 1);
}

TEST_F(Ui_Control, NoKeyTypesTheDefaultClickCharacter) {
    Probe_Control& c = probe();
    // The default must not match ordinary typing, or a control without a click character would be
    // pressed by it.
    for (const char* ch : {"a", " ", "1"}) type(ch);
    EXPECT_EQ(c.presses, 0);
}

// --- hover ---

TEST_F(Ui_Control, HoverModeOneTintsAndDims) {
    Probe_Control& c = probe(100, 100);
    c.uiCanHover = 1;
    move(110, 110);
    EXPECT_EQ(c.isHovering, 1);
    EXPECT_EQ(c.uiImageBlend, c.uiHoverColor);
    EXPECT_NEAR(c.uiAniFading, 0.2, 1e-12);
    move(600, 600);
    EXPECT_EQ(c.isHovering, 0);
    // Leaving has to undo both the tint and the dimming, or the control would keep its hover look.
    EXPECT_EQ(c.uiImageBlend, c_white);
    EXPECT_EQ(c.uiAniFading, 0);
}

TEST_F(Ui_Control, NoHoverWithoutCanHoverOrWhenDisabled) {
    // Two probes share one spot, so a single move covers both reasons for not hovering.
    Probe_Control& off = probe(100, 100);
    Probe_Control& disabled = probe(100, 100);
    disabled.uiCanHover = 1;
    disabled.uiEnabled = 0;
    move(110, 110);
    EXPECT_EQ(off.isHovering, 0);
    EXPECT_EQ(disabled.isHovering, 0);
}

TEST_F(Ui_Control, TheHoverGlowSwingsBetweenATenthAndItsTop) {
    Probe_Control& c = probe(100, 100);
    c.uiCanHover = 1;
    c.uiHoverMode = 3;
    move(110, 110);
    EXPECT_EQ(c.uiAniDrawGlow, 1);
    // The extremes start at the opposite ends, so the readings themselves have to set them; 80
    // frames are enough for the glow to reach both turning points.
    double low = 1, high = 0;
    for (int i = 0; i < 80; ++i) {
        frames();
        low = std::min(low, c.CurFading);
        high = std::max(high, c.CurFading);
    }
    EXPECT_NEAR(low, 0.1, 1e-9);
    EXPECT_NEAR(high, 0.6, 1e-9);
    move(600, 600);
    EXPECT_EQ(c.uiAniDrawGlow, 0);
}

TEST_F(Ui_Control, HoverModeTwoShrinksWithAnAnimator) {
    Probe_Control& c = probe(100, 100);
    c.uiCanHover = 1;
    c.uiHoverMode = 2;
    move(110, 110);
    frames(12);
    // An offset of -0.2 means 80 percent of full size; the animator has arrived within the 12
    // frames.
    EXPECT_NEAR(c.uiAniPulse, -0.2, 1e-9);
    move(600, 600);
    frames(12);
    EXPECT_NEAR(c.uiAniPulse, 0, 1e-9);
    // Leaving eases back to full size, and the animator has to end by itself then, since nothing
    // here clears it.
    EXPECT_TRUE(c.animators().empty());
}

}  // namespace
}  // namespace zv
