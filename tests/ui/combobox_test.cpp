/*
 * Opens and closes the list of a combo box by pressing at computed points, then checks the pick,
 * the owner's calls and the state of the controls the list covers. The list is an instance of its
 * own, ui_listbox, so closing or destroying the box has to remove it and give the covered controls
 * their pointer and visibility back. Closing is not immediate, so a test steps frames after the
 * press before it asks is_open().
 */
#include <gtest/gtest.h>

#include "engine/backend/backend.h"
#include "ui/ui.h"
#include "ui/ui_combobox.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// On the recording canvas a line of font 24 is 24 high, so a row of the list is 29 pixels.
class Ui_Combobox : public Ui_Test {
  protected:
    // The text set here is only a prompt: no item is chosen yet, and itemindex is -1 until a pick.
    ui_combobox& combo(double px = 100, double py = 100) {
        auto& c = make<ui_combobox>(px, py);
        c.items = {"Lightweight", "Midnight Toker", "Chronic", "Ascetic Holy Man"};
        c.uiTextValue = "Select Difficulty";
        c.uiEventObject = "Test_Owner";
        c.uiEventNum = 2;
        frames();
        return c;
    }
    ui_test::Owner& boss = owner();
    static constexpr double row = 29;
};

TEST_F(Ui_Combobox, APickSetsTheTextAndIndexTellsTheOwnerAndClosesSoonAfter) {
    auto& c = combo();
    click(150, 116);
    ASSERT_TRUE(c.is_open());
    // The list hangs 10 to the right of the box's corner and 33 below it, and its height is
    // exactly one row for each item.
    EXPECT_EQ(c.list_rect().x, 110);
    EXPECT_EQ(c.list_rect().y, 133);
    EXPECT_EQ(c.list_rect().h, 4 * row);
    // The third row: "Chronic".
    click(150, 133 + 2 * row + 10);
    // The press was at 133 + 58 + 10 = 201; that is 68 into the list, and 68 / 29 rounds down to
    // row 2.
    EXPECT_EQ(c.itemindex, 2);
    EXPECT_EQ(c.uiTextValue, "Chronic");
    EXPECT_EQ(c.modified, 1);
    ASSERT_EQ(boss.calls.size(), 1u);
    EXPECT_EQ(boss.calls[0].n, 2);
    EXPECT_EQ(boss.calls[0].caller, &c);
    EXPECT_TRUE(c.is_open()) << "it stays a moment so the pick is seen";
    frames(6);
    EXPECT_FALSE(c.is_open());
}

TEST_F(Ui_Combobox, ControlsUnderTheOpenListIgnoreThePointerAndStayHiddenUntilItCloses) {
    auto& c = combo();
    // The open list covers y 133 to 249 from x 110 on, so the controls at 180 and 200 lie beneath
    // it and the one at x 600 does not.
    auto& under = make<ui_combobox>(100, 180);
    auto& beside = make<ui_combobox>(600, 180);
    auto& hidden_already = make<ui_combobox>(100, 200);
    hidden_already.uiVisible = 0;
    frames();
    click(150, 116);
    ASSERT_TRUE(c.is_open());
    EXPECT_EQ(under.uiMouseHandle, 0);
    EXPECT_EQ(beside.uiMouseHandle, 1);
    // The list fades in from nothing: what it covers must not show through its rows meanwhile.
    EXPECT_EQ(under.uiVisible, 0);
    EXPECT_EQ(beside.uiVisible, 1);
    click(150, 116);
    frames(2);
    EXPECT_FALSE(c.is_open());
    // Closing must restore what each control had before rather than switch everything on, or the
    // one hidden beforehand would appear.
    EXPECT_EQ(under.uiMouseHandle, 1);
    EXPECT_EQ(under.uiVisible, 1);
    EXPECT_EQ(hidden_already.uiVisible, 0) << "what was hidden before stays hidden";
}

TEST_F(Ui_Combobox, PressingTheBoxWhileOpenOnlyClosesIt) {
    auto& c = combo();
    click(150, 116);
    ASSERT_TRUE(c.is_open());
    click(150, 116);
    frames(2);
    EXPECT_FALSE(c.is_open());
    // The closing press must not count as a pick: the index, the prompt and the owner are all left
    // alone.
    EXPECT_EQ(c.itemindex, -1);
    EXPECT_EQ(c.uiTextValue, "Select Difficulty");
    EXPECT_TRUE(boss.calls.empty());
}

TEST_F(Ui_Combobox, APressOutsideTheOpenListClosesItWithoutAPick) {
    auto& c = combo();
    click(150, 116);
    ASSERT_TRUE(c.is_open());
    click(800, 600);
    frames(2);
    EXPECT_FALSE(c.is_open());
    EXPECT_EQ(c.itemindex, -1);
    EXPECT_TRUE(boss.calls.empty());
}

TEST_F(Ui_Combobox, NearTheBottomItOpensUpwardAndKeepsDoingSo) {
    // Only 60 pixels remain from the box's top to the bottom of the screen, while four rows need
    // 116.
    auto& c = combo(100, screen_height - 60);
    click(150, screen_height - 44);
    ASSERT_TRUE(c.is_open());
    EXPECT_EQ(c.uiDrawArrowUp, 1);
    // Opened upward, the list ends 3 above the box.
    EXPECT_EQ(c.list_rect().y, screen_height - 60 - 4 * row - 3);
    click(150, screen_height - 44);
    frames(2);
    // Moved up the screen, where there is room below, it still opens upward.
    c.y = 200;
    click(150, 216);
    ASSERT_TRUE(c.is_open());
    // With the box at 200 the list starts at 200 - 116 - 3 = 81.
    EXPECT_EQ(c.list_rect().y, 200 - 4 * row - 3);
}

TEST_F(Ui_Combobox, EveryPressAndEveryPickClicks) {
    int ticks = 0;
    ui_toolkit(engine)->routines.add_sound("Tick", [&](int) { ++ticks; });
    auto& c = combo();
    c.uiClickSound = "Tick";
    c.uiCallBackSound = 1;
    // ticks is the running total after each step, so a press that clicked twice or not at all
    // fails at its own step.
    struct Step {
        const char* name;
        double y;
        int ticks;
    };
    const Step steps[] = {
        {"a press that opens", 116, 1}, {"a press that closes", 116, 2}, {"a press that opens again", 116, 3},
        {"a pick", 133 + 10, 4},
    };
    for (const Step& k : steps) {
        click(150, k.y);
        // Lets the list finish opening or closing, so that the next press meets the state its name
        // describes.
        frames(2);
        EXPECT_EQ(ticks, k.ticks) << k.name;
    }
    EXPECT_EQ(c.itemindex, 0);
}

TEST_F(Ui_Combobox, DestroyingTheBoxTakesItsListAlong) {
    auto& c = combo();
    auto& under = make<ui_combobox>(100, 180);
    frames();
    click(150, 116);
    ASSERT_TRUE(c.is_open());
    c.destroy();
    frames();
    EXPECT_TRUE(engine.runtime.instances_of("ui_listbox", true).empty());
    // Destroying the box while its list is open has to free the covered control just as closing
    // does, or it would stay deaf to the pointer.
    EXPECT_EQ(under.uiMouseHandle, 1);
}

}  // namespace
}  // namespace zv
