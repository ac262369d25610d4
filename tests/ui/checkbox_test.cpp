/*
 * Presses check boxes and check groups at fixed points and compares three things: the state they
 * keep, the marks they draw and the calls the owner receives. A box keeps its state in checked. A
 * group keeps the pressed row in itemindex, and with several choices also a flag for each row in
 * itemschecked. A press takes effect within the click itself, so the state can be read straight
 * after it.
 */
#include <gtest/gtest.h>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// Font 20: 10 pixels a character on the recording canvas. Marks are plain boxes there, filled when on.
class Ui_Check : public Ui_Test {
  protected:
    // The box spans (100, 100) to (300, 132), so the presses at (150, 116) hit it at half its
    // height.
    ui_checkbox& box(const std::string& caption) {
        auto& b = make<ui_checkbox>(100, 100);
        b.set_size(200, 32);
        b.uiFont = 20;
        b.uiTextValue = caption;
        b.uiEventObject = "Test_Owner";
        b.uiEventNum = 7;
        frames();
        return b;
    }
    // Three rows of 40 at (100, 100).
    ui_checkgroup& group(int multi) {
        auto& g = make<ui_checkgroup>(100, 100);
        g.set_size(200, 120);
        g.uiFont = 20;
        g.items = {"Lightweight", "Chronic", "Ascetic Holy Man"};
        g.itemschecked = {0, 0, 0};
        g.uiMultiSelect = multi;
        g.uiEventObject = "Test_Owner";
        g.uiEventNum = 3;
        frames();
        return g;
    }
    // A mark that is on is a filled rectangle in the text colour, so outlines are left out. Each
    // match adds 1 through the bool.
    int marks_on(Color ink) {
        int n = 0;
        for (const auto& s : drawn().shapes) n += s.what == "rect" && s.color == ink && !s.outline;
        return n;
    }
    ui_test::Owner& boss = owner();
};

TEST_F(Ui_Check, EveryPressFlipsTheBoxAndTellsHandlerZero) {
    int ticks = 0;
    ui_toolkit(engine)->routines.add_sound("Tick", [&](int) { ++ticks; });
    auto& b = box("Music");
    b.uiClickSound = "Tick";
    b.uiCallBackSound = 1;
    // A new box starts unchecked, so the first of three presses turns it on and the last leaves it
    // on.
    const int expected[] = {1, 0, 1};
    for (int k = 0; k < 3; ++k) {
        click(150, 116);
        EXPECT_EQ(b.checked, expected[k]) << k;
        EXPECT_EQ(marks_on(b.uiTextColor), expected[k]) << k;
    }
    EXPECT_EQ(b.modified, 1);
    ASSERT_EQ(boss.calls.size(), 3u);
    for (const auto& call : boss.calls) {
        EXPECT_EQ(call.n, 0) << "whatever uiEventNum says";
        EXPECT_EQ(call.caller, &b);
    }
    EXPECT_EQ(ticks, 3);

    // A disabled box keeps its mark: checked stays 1 and the owner hears nothing more.
    b.uiEnabled = 0;
    click(150, 116);
    EXPECT_EQ(b.checked, 1);
    EXPECT_EQ(boss.calls.size(), 3u);
}

TEST_F(Ui_Check, TheCaptionIsCutToTheRoomLeftOfTheMark) {
    // 160 pixels of room: 15 characters and an "X" fit.
    struct Case {
        int align;
        double x;
    } cases[] = {{0, 110}, {1, 185}, {2, 265}};
    // The caption has 18 characters, 180 pixels, so it is cut in each case. The alignment moves
    // the point the text is drawn from but not the place of the cut.
    for (const Case& k : cases) {
        auto& b = box("Music on the radio");
        b.uiAlign = k.align;
        frames();
        const auto* t = drawn().text_of("Music on the ra");
        ASSERT_NE(t, nullptr) << k.align;
        EXPECT_DOUBLE_EQ(t->x, k.x) << k.align;
        EXPECT_DOUBLE_EQ(t->y, 116);
        b.destroy();
        frames();
    }
}

TEST_F(Ui_Check, AOneChoiceGroupShowsOnlyTheLastPressedRow) {
    auto& g = group(0);
    // The row is the distance from the top divided by 40, rounded down: 185 gives 85 / 40, row 2,
    // and 219 is the last pixel of the same row.
    struct Press {
        double y;
        int row;
    } presses[] = {{110, 0}, {185, 2}, {145, 1}, {219, 2}};
    for (const Press& p : presses) {
        click(150, p.y);
        EXPECT_EQ(g.itemindex, p.row) << p.y;
        // With one choice the checked row follows from itemindex, as itemschecked stays all zero.
        for (int r = 0; r < 3; ++r) EXPECT_EQ(g.row_checked(r), r == p.row) << p.y << " row " << r;
        EXPECT_EQ(marks_on(g.uiTextColor), 1);
    }
    EXPECT_EQ(g.itemschecked, (std::vector<int>{0, 0, 0})) << "one choice leaves the entries alone";
    ASSERT_EQ(boss.calls.size(), 4u);
    EXPECT_EQ(boss.calls[0].n, 3);
    EXPECT_EQ(boss.calls[0].caller, &g);
}

TEST_F(Ui_Check, ASeveralChoiceGroupFlipsOneRowAPress) {
    auto& g = group(1);
    click(150, 110);
    click(150, 185);
    click(150, 110);
    // Row 0 was pressed twice and is off again, yet itemindex stays 0: it names the last row
    // pressed, whether or not that row is checked.
    EXPECT_EQ(g.itemschecked, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(g.itemindex, 0);
    frames();
    EXPECT_EQ(marks_on(g.uiTextColor), 1);
    // Items set without their entries: the pressed one is checked, the rest not.
    g.items = {"A", "B", "C", "D"};
    g.itemschecked = {};
    frames();
    click(150, 210);
    // Four items in 120 make rows of 30, and 110 / 30 is row 3. The empty list of flags has to
    // grow to four entries before that one can be set.
    EXPECT_EQ(g.itemschecked, (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(Ui_Check, APressBelowTheLastRowTakesTheLastRow) {
    auto& g = group(0);
    g.items = {"A", "B", "C", "D"};  // rows of 30 in 120, so the last pixel row is past four rows
    g.set_size(200, 121);
    frames();
    click(150, 220);
    // The press lies 120 below the top, and 120 / 30 is 4, one past the last index, so the row
    // must be held to 3.
    EXPECT_EQ(g.itemindex, 3);
}

TEST_F(Ui_Check, TheGroupsCaptionSitsInABandAboveIt) {
    auto& g = group(0);
    g.uiTextLabel = "Game Length";
    frames();
    const auto* t = drawn().text_of("Game Length");
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->x, 200);
    EXPECT_LT(t->y, 100);
    EXPECT_EQ(t->style.color, g.uiBorderColor);
    bool band = false;
    // The band is 25 high and ends at 100, where the group begins; the caption's x of 200 is the
    // middle of a group 200 wide.
    for (const auto& s : drawn().filled(g.uiBorderBackColor)) band = band || (s.y1 == 75 && s.y2 == 100);
    EXPECT_TRUE(band);
}

}  // namespace
}  // namespace zv
