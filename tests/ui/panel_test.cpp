/*
 * Checks what a panel does to the controls anchored to it and to those outside it. The fixture
 * makes one panel, and the tests add children whose anchor points at it, change a field on the
 * panel, run frames and read the children's fields. Changes take effect as frames run, so each
 * check follows a call to frames. Covered are switching the panel off and on, the modal block with
 * its release, and the panel's own background.
 */
#include <gtest/gtest.h>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// A 300 x 200 panel at (100, 100) with children anchored to it.
class Ui_Panel : public Ui_Test {
  protected:
    Ui_Panel() : panel(make<ui_panel>(100, 100)) { panel.set_size(300, 200); }
    // Setting uiAnchor is what makes the control a child; px and py are screen positions, so (120,
    // 120) lies 20 pixels inside the panel's corner.
    template <class T = ui_button_ani>
    T& child(double px, double py) {
        T& c = make<T>(px, py);
        c.uiAnchor = &panel;
        return c;
    }
    ui_panel& panel;
};

struct Child_Case {
    const char* name;
    int anchor_props;
    bool already_off;  // the child was disabled (or hidden) before the panel was
};

const Child_Case child_cases[] = {
    {"a child that follows its panel", 1, false},
    {"a child that follows, already off by its own wish", 1, true},
    {"a child with its own state", 0, false},
    {"a child with its own state, already off", 0, true},
};

// Runs each case twice, first through the enabled fields and then through the visible ones, with
// the same steps for both.
TEST_F(Ui_Panel, TurningThePanelOffAndOnGivesEachChildItsOwnStateBack) {
    for (bool visibility : {false, true}) {
        for (const Child_Case& k : child_cases) {
            auto& c = child(120, 120);
            c.uiAnchorProps = k.anchor_props;
            int& own = visibility ? c.uiVisible : c.uiEnabled;
            int& wish = visibility ? c.uiVisibleChild : c.uiEnabledChild;
            int& panel_state = visibility ? panel.uiVisible : panel.uiEnabled;
            // A child that follows its panel states its wish in the separate Child field, while
            // one with its own state is switched off directly. In both cases it must still be off
            // after the panel returns.
            if (k.already_off) (k.anchor_props == 1 ? wish : own) = 0;
            frames(2);
            panel_state = 0;
            frames(2);
            EXPECT_EQ(own, 0) << k.name << (visibility ? ", hidden" : ", disabled");
            panel_state = 1;
            frames(2);
            EXPECT_EQ(own, k.already_off ? 0 : 1) << k.name << (visibility ? ", shown" : ", enabled");
            // The panel is shared by all the cases, so each child goes before the next one is made
            // at the same spot.
            c.destroy();
            frames();
        }
    }
}

// The panel is switched back on after one of the children it switched off has been destroyed; the
// remaining child must still get its state back.
TEST_F(Ui_Panel, AChildDestroyedMeanwhileIsSkipped) {
    auto& gone = child(120, 120);
    auto& kept = child(120, 200);
    kept.uiAnchorProps = 0;
    frames();
    panel.uiEnabled = 0;
    frames();
    EXPECT_EQ(kept.uiEnabled, 0);
    gone.destroy();
    frames();
    panel.uiEnabled = 1;
    frames();
    EXPECT_EQ(kept.uiEnabled, 1);
}

TEST_F(Ui_Panel, AModalPanelTakesThePointerFromEverythingOutsideIt) {
    auto& o = owner();
    auto& inside = child(120, 120);
    inside.uiEventObject = "Test_Owner";
    inside.uiControlName = "inside";
    // Anchored to the button and not to the panel itself, so it keeps the pointer only if the
    // chain of anchors is followed up to the panel.
    auto& grandchild = make<ui_button_ani>(120, 200);
    grandchild.uiAnchor = &inside;
    auto& outside = make<ui_button_ani>(600, 400);
    outside.uiEventObject = "Test_Owner";
    outside.uiControlName = "outside";
    auto& list = make<ui_listbox>(600, 100);
    list.uiMouseHandle = 0;  // already blocked by something else
    frames();
    panel.uiSetModal = 1;
    frames();
    EXPECT_TRUE(panel.modal_block());
    EXPECT_EQ(outside.uiMouseHandle, 0);
    EXPECT_EQ(inside.uiMouseHandle, 1);
    EXPECT_EQ(grandchild.uiMouseHandle, 1);
    EXPECT_EQ(panel.uiMouseHandle, 1);
    click(650, 420);
    click(150, 130);
    frames(2);
    // Two clicks were made but one call arrived, from the inside button: the click at (650, 420)
    // was swallowed by the block.
    ASSERT_EQ(o.calls.size(), 1u);
    EXPECT_EQ(static_cast<ui_defaults*>(o.calls[0].caller)->uiControlName, "inside");

    panel.uiSetModal = 0;
    frames();
    EXPECT_EQ(outside.uiMouseHandle, 1);
    EXPECT_EQ(list.uiMouseHandle, 0);  // the panel gives back only what it took
    // The same point as the swallowed click now reaches the outside button and brings the calls to
    // two.
    click(650, 420);
    frames(2);
    EXPECT_EQ(o.calls.size(), 2u);
}

TEST_F(Ui_Panel, ADestroyedModalPanelLiftsItsBlock) {
    auto& outside = make<ui_button_ani>(600, 400);
    panel.uiSetModal = 1;
    frames(2);
    EXPECT_EQ(outside.uiMouseHandle, 0);
    panel.destroy();
    frames();
    EXPECT_EQ(outside.uiMouseHandle, 1);
}

TEST_F(Ui_Panel, ThePlateAndItsPicture) {
    panel.uiBackColor = c_red;
    panel.uiBackColor2 = 0;  // the same as the first
    frames();
    ASSERT_FALSE(drawn().filled(c_red).empty());
    EXPECT_DOUBLE_EQ(drawn().filled(c_red)[0].x1, 100);
    EXPECT_DOUBLE_EQ(drawn().filled(c_red)[0].x2, 400);
    panel.uiDrawBackColor = 0;
    frames();
    EXPECT_TRUE(drawn().filled(c_red).empty());
    panel.uiVisible = 0;
    // The background is switched on again so that only the hidden panel can explain why no red is
    // drawn.
    panel.uiDrawBackColor = 1;
    frames();
    EXPECT_TRUE(drawn().filled(c_red).empty());
}

}  // namespace
}  // namespace zv
