/*
 * Drives buttons with pointer steps, typed characters and frames, and checks when they act, which
 * state they latch and how they are drawn. An action is reported to the kind named in
 * uiEventObject and, for the animated button, also to the instance in uiEventInstance; boss
 * records what arrives. The report comes a frame after the release, so a test steps at least one
 * frame between the two. Looks are judged by the shapes the canvas recorded in the down colour
 * during the latest drawing.
 */
#include <gtest/gtest.h>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// Buttons are 128 x 40 here; the first sits at (100, 100).
class Ui_Button : public Ui_Test {
  protected:
    // The animated kind is the default, and a test that needs the other one names ui_button. The
    // event fields make an action land in boss.calls as handler 4.
    template <class B = ui_button_ani>
    B& button(double px = 100, double py = 100) {
        B& b = make<B>(px, py);
        b.uiEventObject = "Test_Owner";
        b.uiEventNum = 4;
        return b;
    }
    // Built with the fixture, so the owner exists before a test makes its first button.
    ui_test::Owner& boss = owner();
};

struct Step {
    char op;  // d down, m move, u up
    double x, y;
};

// One pointer story and whether it must end in an action; the name is printed on failure. With
// enforce_focus 1 the press has to begin on the button, with 0 a press begun elsewhere and slid
// onto it counts too.
struct Path_Case {
    const char* name;
    int enforce_focus;
    std::vector<Step> path;
    bool acts;
};

// The button covers x 100 to 228 and y 100 to 140, so (110, 110) and (120, 120) lie on it and
// (400, 400) lies off it.
const Path_Case press_paths[] = {
    {"click", 1, {{'d', 110, 110}, {'u', 110, 110}}, true},
    {"slide off and back on while holding", 1,
     {{'d', 110, 110}, {'m', 400, 400}, {'m', 400, 400}, {'m', 120, 120}, {'u', 120, 120}}, true},
    {"slide off and release off", 1, {{'d', 110, 110}, {'m', 400, 400}, {'u', 400, 400}}, false},
    {"press elsewhere, slide on, release", 1, {{'d', 400, 400}, {'m', 110, 110}, {'u', 110, 110}}, false},
    {"press elsewhere, slide on, release, no enforced focus", 0,
     {{'d', 400, 400}, {'m', 110, 110}, {'u', 110, 110}}, true},
};

TEST_F(Ui_Button, ThePressCycleActsOnlyOnAnArmedRelease) {
    for (const Path_Case& k : press_paths) {
        // A new button for each case, so no armed or latched state is carried from one path to the
        // next.
        auto& b = button();
        b.uiEnforceFocus = k.enforce_focus;
        frames();
        // boss outlives the cases, so its calls have to be emptied before each path for the count
        // to be 0 or 1.
        boss.calls.clear();
        for (const Step& s : k.path) {
            if (s.op == 'd') down(s.x, s.y);
            if (s.op == 'm') move(s.x, s.y);
            if (s.op == 'u') up(s.x, s.y);
        }
        frames(2);
        ASSERT_EQ(boss.calls.size(), k.acts ? 1u : 0u) << k.name;
        if (k.acts) {
            EXPECT_EQ(boss.calls[0].n, 4);
            EXPECT_EQ(boss.calls[0].caller, &b);
        }
        EXPECT_FALSE(b.pressed_look()) << k.name;
        b.destroy();
        // Leaves the pointer released and away from the place where the next case puts its button.
        up(700, 700);
        frames();
    }
}

TEST_F(Ui_Button, ThePressedLookFollowsThePointer) {
    auto& b = button();
    down(110, 110);
    EXPECT_TRUE(b.is_down());
    move(400, 400);
    EXPECT_FALSE(b.is_down());
    move(110, 110);
    EXPECT_TRUE(b.is_down());
    // The press stays armed across the slide off and back, while is_down() went false in between;
    // that is why a release here would act.
    EXPECT_TRUE(b.armed());
}

TEST_F(Ui_Button, TheActionComesAFrameAfterTheRelease) {
    auto& b = button();
    b.uiClickSound = "Click";
    // With 1, uiClickSound is the name of a registered routine instead of a sound.
    b.uiCallBackSound = 1;
    int clicks = 0;
    ui_toolkit(engine)->routines.add_sound("Click", [&](int) { ++clicks; });
    click(110, 110);
    EXPECT_TRUE(boss.calls.empty());
    frames();
    EXPECT_EQ(boss.calls.size(), 1u);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Ui_Button, AToggleFlipsOncePerRelease) {
    auto& b = button();
    b.uiIsToggle = 1;
    click(110, 110);
    frames();
    EXPECT_EQ(b.uiButtonState, 1);
    click(110, 110);
    frames();
    EXPECT_EQ(b.uiButtonState, 0);
    // The owner is told of both flips, on and off alike.
    EXPECT_EQ(boss.calls.size(), 2u);
}

TEST_F(Ui_Button, ARadioGroupLatchesTheActingButtonAndRaisesTheOthersOfItsKind) {
    auto& a = button(100, 100);
    auto& b = button(300, 100);
    auto& other_group = button(500, 100);
    auto& other_kind = button<ui_button>(100, 300);
    // other_kind shares the group number 1 but not the kind, and both have to match before one
    // button raises another.
    a.uiButtonGroup = b.uiButtonGroup = other_kind.uiButtonGroup = 1;
    other_group.uiButtonGroup = 2;
    // The two outsiders start latched, so raising them by mistake would show as a 0 below.
    other_group.uiButtonState = 1;
    other_kind.uiButtonState = 1;

    click(110, 110);
    frames();
    EXPECT_EQ(a.uiButtonState, 1);
    click(310, 110);
    frames();
    EXPECT_EQ(a.uiButtonState, 0);
    EXPECT_EQ(b.uiButtonState, 1);
    EXPECT_EQ(other_group.uiButtonState, 1);
    EXPECT_EQ(other_kind.uiButtonState, 1);

    // Acting again keeps it down, even as a toggle.
    b.uiIsToggle = 1;
    click(310, 110);
    frames();
    EXPECT_EQ(b.uiButtonState, 1);
    // Three clicks give three calls: a button that is already latched still reports when pressed
    // again.
    EXPECT_EQ(boss.calls.size(), 3u);
}

TEST_F(Ui_Button, AFlashingButtonActsAThirdOfASecondLaterShowingTheDownColourThreeFramesInFive) {
    auto& b = button();
    b.uiPressFlash = 1;
    down(110, 110);
    up(110, 110);  // the release; its drawing is the flash's first frame
    std::vector<bool> shown;
    shown.push_back(!drawn().filled(b.uiDownColor).empty());
    int after = 0;
    while (boss.calls.empty() && after < 30) {
        frames();
        // The frame that delivers the action is not recorded, because it is no longer part of the
        // flash. The bound of 30 ends the loop if the action does not come.
        if (boss.calls.empty()) shown.push_back(!drawn().filled(b.uiDownColor).empty());
        ++after;
    }
    EXPECT_EQ(after, 10);  // 30 frames a second / 3
    ASSERT_GE(shown.size(), 5u);
    // Slides a window of five over the drawings, so the three in five must hold from any starting
    // frame: in ###..### the window at 0 reads ###.. and the one at 1 reads ##..#, three each.
    for (std::size_t i = 0; i + 5 <= shown.size(); ++i) {
        int on = 0;
        for (std::size_t k = i; k < i + 5; ++k) on += shown[k];
        EXPECT_EQ(on, 3) << "frames " << i << " to " << i + 4;
    }
    frames();
    EXPECT_EQ(b.uiFlashButton, 0);
    EXPECT_TRUE(drawn().filled(b.uiDownColor).empty());
}

TEST_F(Ui_Button, TheFlashsFirstBurstIsAsLongAsTheRest) {
    auto& b = button();
    b.uiPressFlash = 1;
    down(110, 110);
    up(110, 110);  // the release; its drawing is the flash's first frame
    // One mark per drawing, # with the down colour and . without, starting with the frame of the
    // release; nine more make two full rounds of five.
    std::string seen(1, drawn().filled(b.uiDownColor).empty() ? '.' : '#');
    for (int i = 0; i < 9; ++i) {
        frames();
        seen += drawn().filled(b.uiDownColor).empty() ? '.' : '#';
    }
    // This pins the phase, which counting in windows cannot: a run starting #..### would also show
    // three in every five.
    EXPECT_EQ(seen, "###..###..");
}

TEST_F(Ui_Button, HoverThatShrinksTheButtonHoldsNearItsEdge) {
    // Shrunk to 80 percent about its centre, the button would leave a pointer 5 pixels inside its right edge.
    auto& b = button();
    b.uiHoverMode = 2;
    move(100 + 128 - 5, 120);
    // At 80 percent the button is 102.4 wide and its right edge falls to 215.2, left of the
    // pointer at 223. Hover must therefore be tested against the unshrunk size, or it would end,
    // let the button grow back and start again.
    int flips = 0, was = b.isHovering;
    for (int i = 0; i < 40; ++i) {
        frames();
        if (b.isHovering != was) ++flips;
        was = b.isHovering;
    }
    EXPECT_EQ(b.isHovering, 1);
    EXPECT_LE(flips, 1) << "hover does not flicker";
    // uiHoverInfo is a scale while uiAniPulse is an offset from 1, hence the subtraction.
    EXPECT_NEAR(b.uiAniPulse, b.uiHoverInfo - 1, 1e-9);
    move(100 + 128 + 5, 120);
    frames(2);
    EXPECT_EQ(b.isHovering, 0) << "outside the button's own size it ends";
}

TEST_F(Ui_Button, ALockedButtonIgnoresThePointerButIsDrawnNormally) {
    auto& b = button();
    b.uiButtonLocked = 1;
    // Latched from the start, so there is a down colour to look for in the drawing although the
    // click is ignored.
    b.uiButtonState = 1;
    click(110, 110);
    move(700, 700);  // no hover dimming either
    frames(2);
    EXPECT_TRUE(boss.calls.empty());
    EXPECT_EQ(b.uiButtonState, 1);
    ASSERT_FALSE(drawn().filled(b.uiDownColor).empty());
    // Full opacity is what sets a locked button apart from a disabled control, which is drawn at
    // half.
    EXPECT_EQ(drawn().filled(b.uiDownColor)[0].alpha, 1);
}

TEST_F(Ui_Button, ADisabledButtonDoesNothing) {
    auto& b = button();
    b.uiEnabled = 0;
    click(110, 110);
    frames(2);
    EXPECT_TRUE(boss.calls.empty());
    EXPECT_FALSE(b.pressed_look());
}

TEST_F(Ui_Button, ItsClickCharacterPressesAndReleasesIt) {
    auto& b = button();
    b.uiClickOnChar = "n";
    // The capital matches the small letter set above, since the comparison ignores case.
    type("N");
    frames();
    EXPECT_EQ(boss.calls.size(), 1u);
}

TEST_F(Ui_Button, TheNewGameButtonStartsANewGameAtOnceOnRelease) {
    int new_games = 0;
    ui_toolkit(engine)->routines.add_action("New_Game", [&] { ++new_games; });
    auto& b = button<ui_button>();
    down(110, 110);
    EXPECT_EQ(new_games, 0);
    up(110, 110);
    EXPECT_EQ(new_games, 1);
    // The action routine runs within the release, but the owner still hears of it a frame later,
    // as with other buttons.
    EXPECT_TRUE(boss.calls.empty());
    frames();
    EXPECT_EQ(boss.calls.size(), 1u);
    EXPECT_EQ(b.uiButtonState, 0);
}

TEST_F(Ui_Button, AnAnimatedButtonAlsoTellsASingleOwner) {
    auto& b = button();
    // Its kind differs from the one in uiEventObject, so a call recorded here can only have come
    // through uiEventInstance.
    auto& single = engine.runtime.create<ui_test::Owner>(0, 0, "Lone_Owner");
    b.uiEventInstance = &single;
    click(110, 110);
    frames();
    ASSERT_EQ(single.calls.size(), 1u);
    EXPECT_EQ(single.calls[0].n, 4);
    EXPECT_EQ(boss.calls.size(), 1u);

    // uiEventInstance is left set to the owner that goes; the next click has to get past that and
    // still reach boss, for two calls in all.
    single.destroy();
    frames();
    click(110, 110);
    frames();  // the single owner is gone: only the kind hears
    EXPECT_EQ(boss.calls.size(), 2u);
}

TEST_F(Ui_Button, TheCaptionIsShortenedToTheButton) {
    auto& b = button<ui_button>();
    b.uiFont = 20;  // 10 pixels a character on the null canvas
    b.uiTextValue = "Go to N. California to Buy Weed";
    frames();
    const auto* t = drawn().drawn_texts.empty() ? nullptr : &drawn().drawn_texts.back();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "Go to N. Ca");  // with an X: 120 pixels; one more character would make 130
    EXPECT_EQ(t->style.halign, align_center);
}

TEST_F(Ui_Button, AnAnimatedButtonZoomsAboutItsCentre) {
    auto& b = button();
    b.uiZoomFactor = 0.5;
    frames();
    // The centre stays at (164, 120): half of 128 is 64, so the left edge is 164 - 32 = 132, and
    // half of 40 puts the top at 120 - 10 = 110.
    Rect r = b.bounds();
    EXPECT_DOUBLE_EQ(r.w, 64);
    EXPECT_DOUBLE_EQ(r.x, 132);
    EXPECT_DOUBLE_EQ(r.y, 110);
    b.uiZoomFactor = 1;
    frames();
    EXPECT_DOUBLE_EQ(b.bounds().x, 100);
    EXPECT_DOUBLE_EQ(b.bounds().w, 128);
}

}  // namespace
}  // namespace zv
