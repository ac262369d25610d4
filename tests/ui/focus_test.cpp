/*
 * Drives the key, mouse and touch handling of a screen by pushing events into the fixture's
 * backend, running frames, and then reading which control has the focus, whether the ring shows
 * and how often a button was pressed. The fixtures build on one another: Focus_Test supplies the
 * counting buttons and key taps, and the grid, the drop-down, the lists and the fingers add
 * controls or gestures of their own. Frames must run after an event before its result is read.
 */
#include <gtest/gtest.h>

#include "ui/screen_button.h"
#include "ui/ui.h"
#include "ui/ui_combobox.h"
#include "ui/ui_focus.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// A screen button of a given size that counts its actions.
class Counted_Button : public Screen_Button {
  public:
    // The button is built from an empty Image, so its size is set through box_w and box_h. It
    // holds a reference to its counter, not a copy, so the counter must outlive the button and
    // stay at the same address.
    Counted_Button(std::string_view kind, double w, double h, int& count) : Screen_Button(kind, Image{}), count_(count) {
        box_w = w;
        box_h = h;
    }

  protected:
    void released() override { ++count_; }

  private:
    int& count_;
};

class Focus_Test : public Ui_Test {
  protected:
    // The kind is both the name the tests look for and the key of the counter, which operator[]
    // creates at zero. References to earlier counters stay valid as buttons are added, because
    // std::map does not move its entries. Buttons of the same kind share one counter.
    Counted_Button& button(std::string_view kind, double px, double py, double w = 100, double h = 40) {
        auto& b = engine.runtime.create<Counted_Button>(px, py, kind, w, h, presses[std::string(kind)]);
        return b;
    }
    Focus_Keeper& keeper() {
        Focus_Keeper& k = Ensure_Focus_Keeper(engine);
        frames();
        return k;
    }
    // Down and up are queued together before the frames run, so this is a tap. A held key has to
    // be pushed by hand.
    void key(Key k, bool shift = false) {
        backend.push(Ev_Key_Down{k, shift});
        backend.push(Ev_Key_Up{k});
        frames();
    }
    // Gives "none" both when there is no keeper and when the keeper has nothing focused; a test
    // cannot tell the two apart here.
    std::string focused_kind() {
        Focus_Keeper* k = focus_keeper(engine.runtime);
        return k && k->focused() ? k->focused()->kind() : "none";
    }
    bool ring_shown() { return focus_memory(engine).ring_shown; }
    std::map<std::string, int> presses;
};

// Three rows of buttons, the middle one of two: A B / C D / E.
class Focus_Grid : public Focus_Test {
  protected:
    // The buttons are made out of reading order, D first, so a Tab order that merely followed
    // creation would fail the test.
    void SetUp() override {
        button("But_D", 300, 200);
        button("But_A", 100, 100);
        button("But_B", 300, 100);
        button("But_C", 100, 200);
        button("But_E", 200, 300);
        keeper();
    }
};

TEST_F(Focus_Grid, TabGoesInReadingOrderAndWrapsBothWays) {
    EXPECT_EQ(focused_kind(), "none");
    EXPECT_FALSE(ring_shown());
    std::vector<std::string> seen;
    // Five buttons and six Tabs: the sixth shows the wrap from E to A, and the Shift+Tab below
    // then wraps from A back to E.
    for (int i = 0; i < 6; ++i) {
        key(Key::tab);
        seen.push_back(focused_kind());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"But_A", "But_B", "But_C", "But_D", "But_E", "But_A"}));
    EXPECT_TRUE(ring_shown());
    key(Key::tab, true);
    EXPECT_EQ(focused_kind(), "But_E");
}

TEST_F(Focus_Grid, ArrowsGoToTheNearestThatWayAndStopAtTheEdge) {
    struct Case {
        const char* from;
        Key arrow;
        const char* to;
    };
    // Where nothing lies in the arrow's direction, from and to are the same. E at x 200 is as far
    // from C at 100 as from D at 300, and the tie is expected to go to C although D was made
    // first.
    const Case cases[] = {
        {"But_A", Key::right, "But_B"}, {"But_A", Key::down, "But_C"}, {"But_A", Key::left, "But_A"},
        {"But_A", Key::up, "But_A"},    {"But_D", Key::left, "But_C"}, {"But_D", Key::up, "But_B"},
        {"But_C", Key::down, "But_E"},  {"But_E", Key::up, "But_C"},   {"But_B", Key::right, "But_B"},
    };
    for (const Case& c : cases) {
        // The focus is set directly, so a case does not depend on where the one before it ended.
        focus_keeper(engine.runtime)->set_focus(engine.runtime.first_of(c.from));
        key(c.arrow);
        EXPECT_EQ(focused_kind(), c.to) << c.from << " " << key_name(c.arrow);
    }
}

TEST_F(Focus_Grid, EnterAndSpacePressWhatHasTheFocusOnceAHeldKeyDoesNotRepeat) {
    key(Key::tab);
    key(Key::enter);
    EXPECT_EQ(presses["But_A"], 1);
    key(Key::right);
    key(Key::space);
    EXPECT_EQ(presses["But_B"], 1);
    // The last flag marks the event as the repeat of a held key. It must leave B's count at the 1
    // that Space made.
    backend.push(Ev_Key_Down{Key::enter, false, false, true});
    frames();
    EXPECT_EQ(presses["But_B"], 1);
}

// The first Enter finds nothing focused, so it is spent on giving A the focus and showing the
// ring. A's single press at the end therefore comes from the click alone.
TEST_F(Focus_Grid, TheFirstKeyOnlyShowsTheRingAndAPointerPressHidesIt) {
    key(Key::enter);
    EXPECT_EQ(presses["But_A"], 0);
    EXPECT_EQ(focused_kind(), "But_A");
    EXPECT_TRUE(ring_shown());
    // The pointer's hover takes the focus with it: one highlight.
    move(350, 220);
    EXPECT_EQ(focused_kind(), "But_D");
    EXPECT_TRUE(ring_shown());
    click(150, 120);
    EXPECT_EQ(presses["But_A"], 1);
    EXPECT_EQ(focused_kind(), "But_A");
    EXPECT_FALSE(ring_shown());
}

// The buttons are switched off one at a time, so each Escape falls to the next role in line: back,
// then next, then quit. The quit button answers Escape only once escape_quits is set on the
// keeper.
TEST_F(Focus_Test, EscapePressesTheWayBackElseTheWayOnElseTheQuitButtonWhereTheScreenAllowsIt) {
    auto& quit = button("But_Quit", 800, 10, 40, 40);
    quit.focus_role = Focus_Role::quit;
    auto& next = button("But_Continue", 400, 500);
    next.focus_role = Focus_Role::next;
    auto& back = button("But_Street", 600, 500);
    back.focus_role = Focus_Role::back;
    Focus_Keeper& k = keeper();
    key(Key::escape);
    EXPECT_EQ(presses["But_Street"], 1);
    back.set_active(false);
    key(Key::escape);
    EXPECT_EQ(presses["But_Continue"], 1);
    next.set_active(false);
    key(Key::escape);
    EXPECT_EQ(presses["But_Quit"], 0) << "not on a screen that does not ask for it";
    k.escape_quits = true;
    key(Key::escape);
    EXPECT_EQ(presses["But_Quit"], 1);
    key(Key::menu);
    EXPECT_EQ(presses["But_Quit"], 2) << "a pad's Start asks on any screen";
}

TEST_F(Focus_Test, EnterWithNothingFocusedPressesContinueAndTheRingMovesOnWhenItsControlGoes) {
    auto& choice = button("But_Choice", 100, 500);
    auto& next = button("But_Continue", 400, 500);
    next.focus_role = Focus_Role::next;
    next.set_active(false);
    keeper();
    key(Key::tab);
    EXPECT_EQ(focused_kind(), "But_Choice");
    // The choice is made: its button goes and Continue comes.
    choice.set_active(false);
    // Both changes are made before a frame runs, so the keeper finds Continue already active when
    // it sees that the choice has gone. With a frame in between there would be no active button to
    // move to.
    next.set_active(true);
    frames();
    EXPECT_EQ(focused_kind(), "But_Continue");
    key(Key::space);
    EXPECT_EQ(presses["But_Continue"], 1);
}

TEST_F(Focus_Test, AScreenBuiltAnewKeepsTheFocusWhereItWas) {
    button("But_One", 100, 100);
    button("But_Two", 300, 100);
    keeper();
    key(Key::tab);
    key(Key::tab);
    EXPECT_EQ(focused_kind(), "But_Two");
    // After the restart no key is pressed and no focus is set by hand, so the focus on But_Two has
    // to come from something kept through the restart. The buttons are new objects; what matches
    // is their kind and place.
    engine.runtime.restart_screen();
    frames();
    button("But_One", 100, 100);
    button("But_Two", 300, 100);
    keeper();
    EXPECT_EQ(focused_kind(), "But_Two");
}

class Focus_Drop_Down : public Focus_Test {
  protected:
    void SetUp() override {
        box = &make<ui_combobox>(100, 100);
        box->set_size(300, 40);
        box->items = {"Lightweight", "Midnight Toker", "Chronic", "Ascetic Holy Man"};
        box->uiTextValue = "Select Difficulty";
        button("But_Below", 100, 400);
        keeper();
        // The ring starts on the screen's first button; Tab goes round to the box.
        key(Key::tab);
        key(Key::tab);
        ASSERT_EQ(focused_kind(), "ui_combobox");
    }
    // Gives -2 when no list is open, to keep that apart from the -1 that stands for no row.
    int lit() { return box->open_list() ? box->open_list()->itemindex : -2; }
    ui_combobox* box = nullptr;
};

TEST_F(Focus_Drop_Down, OpensWithEnterSpaceOrDownMovesWithTheArrowsAndTakesWithEnter) {
    // The box holds no choice yet, itemindex -1, so the list lights row 0 whichever key opens it.
    // Escape has to leave itemindex at -1, or the next round would start from another row.
    for (Key opener : {Key::enter, Key::space, Key::down}) {
        key(opener);
        ASSERT_TRUE(box->is_open()) << key_name(opener);
        EXPECT_EQ(lit(), 0);
        key(Key::escape);
        frames(2);
        EXPECT_FALSE(box->is_open());
        EXPECT_EQ(box->itemindex, -1) << "Escape takes nothing";
    }
    // The first Down only opens the list with row 0 lit; the next two move the light to 1 and 2.
    key(Key::down);
    key(Key::down);
    key(Key::down);
    EXPECT_EQ(lit(), 2);
    key(Key::up);
    EXPECT_EQ(lit(), 1);
    key(Key::end);
    EXPECT_EQ(lit(), 3);
    key(Key::home);
    EXPECT_EQ(lit(), 0);
    key(Key::down);
    key(Key::enter);
    EXPECT_EQ(box->itemindex, 1);
    EXPECT_EQ(box->uiTextValue, "Midnight Toker");
    frames(8);
    EXPECT_FALSE(box->is_open());
    // Opened again, it lights what it holds.
    key(Key::enter);
    EXPECT_EQ(lit(), 1);
}

TEST_F(Focus_Drop_Down, TheRowUnderThePointerIsLit) {
    key(Key::enter);
    frames();  // the list's first picture measures its rows
    const Rect r = box->list_rect();
    // The list has four rows, so a quarter of its height is one row, and 2.5 rows down is the
    // middle of the third, index 2.
    const double row = r.h / 4;
    move(r.x + 20, r.y + 2.5 * row);
    EXPECT_EQ(lit(), 2);
    key(Key::up);
    EXPECT_EQ(lit(), 1) << "the keys go on from the row the pointer lit";
}

class Focus_Lists : public Focus_Test {
  protected:
    // The items are cleared first so that the list holds exactly the rows asked for. Picks are
    // reported to Test_Owner, whose calls the tests count through boss.
    ui_listbox_ext_Diner& list(double px, double py, int rows) {
        auto& l = make<ui_listbox_ext_Diner>(px, py);
        l.set_size(300, 150);
        l.uiEventObject = "Test_Owner";
        l.items.clear();
        for (int i = 0; i < rows; ++i) l.items.push_back("row " + std::to_string(i));
        return l;
    }
    ui_test::Owner& boss = owner();
};

TEST_F(Focus_Lists, TheArrowsChooseRowsPassOverEmptyOnesAndLeaveAtTheEnds) {
    auto& l = list(100, 100, 4);
    // The table decides what a row shows: row 1 has an item text but an empty cell, so the arrows
    // pass over it in both directions.
    l.table = {{"a"}, {""}, {"c"}, {"d"}};
    button("But_Below", 100, 400);
    keeper();
    key(Key::tab);
    key(Key::tab);
    ASSERT_EQ(focused_kind(), "ui_listbox_ext_Diner");
    EXPECT_EQ(l.itemindex, -1) << "coming onto a list chooses nothing";
    key(Key::down);
    EXPECT_EQ(l.itemindex, 0);
    frames(2);
    EXPECT_EQ(boss.calls.size(), 1u) << "a row chosen by a key is told as a pick is";
    key(Key::down);
    EXPECT_EQ(l.itemindex, 2) << "row 1 shows nothing";
    key(Key::up);
    EXPECT_EQ(l.itemindex, 0);
    key(Key::end);
    EXPECT_EQ(l.itemindex, 3);
    // Row 3 is the last, so Down leaves the list for the button below, and the row chosen before
    // stays chosen.
    key(Key::down);
    EXPECT_EQ(focused_kind(), "But_Below");
    EXPECT_EQ(l.itemindex, 3);
}

TEST_F(Focus_Lists, ATextScrollsByLinePageAndToItsEnds) {
    auto& help = list(100, 100, 40);
    // With key_rows off the same keys scroll the content instead of choosing rows. The offset is 0
    // at the top and falls as the text moves up, so further down means a smaller number, with
    // bottom_limit() as the lowest.
    help.key_rows = false;
    keeper();
    ASSERT_TRUE(help.can_scroll());
    key(Key::page_down);
    EXPECT_EQ(focused_kind(), "ui_listbox_ext_Diner") << "PageDown finds the text to scroll";
    const double page = help.scroll_offset();
    EXPECT_LT(page, -100);
    key(Key::down);
    EXPECT_LT(help.scroll_offset(), page);
    key(Key::end);
    EXPECT_DOUBLE_EQ(help.scroll_offset(), help.bottom_limit());
    key(Key::page_up);
    EXPECT_GT(help.scroll_offset(), help.bottom_limit());
    key(Key::home);
    EXPECT_DOUBLE_EQ(help.scroll_offset(), 0);
    EXPECT_EQ(help.itemindex, -1) << "a text has no rows to choose";
}

TEST_F(Focus_Lists, ARowChosenOutOfSightIsScrolledIntoView) {
    auto& l = list(100, 100, 40);
    keeper();
    key(Key::tab);
    key(Key::end);
    frames();
    EXPECT_EQ(l.itemindex, 39);
    // row_rect gives an empty optional for a row without a place in view, so a value for row 39
    // shows that the list scrolled to its end.
    ASSERT_TRUE(l.row_rect(39).has_value());
    key(Key::home);
    frames();
    EXPECT_DOUBLE_EQ(l.scroll_offset(), 0);
}

// Fingers: on the phone the picture is 585 CSS pixels wide, so a fingertip's 22 reach 36 screen pixels.
class Focus_Fingers : public Focus_Test {
  protected:
    static constexpr double reach = 22 * 960 / 585.0;
    // Only the press carries the finger flag and the reach. The moves and the lift that follow are
    // the same events a mouse sends, so the gesture has to be known as a finger's from its press.
    void finger_down(double px, double py) {
        backend.push(Ev_Pointer_Move{px, py});
        backend.push(Ev_Pointer_Down{px, py, true, reach});
        frames();
    }
    void finger_to(double px, double py) { move(px, py); }
    void finger_up(double px, double py) { up(px, py); }
    void tap(double px, double py) {
        finger_down(px, py);
        finger_up(px, py);
    }
};

TEST_F(Focus_Fingers, ATouchTakesTheNearestButtonWithinAFingertipAndAMouseOnlyWhatItIsOn) {
    // A over B with a 40-pixel gap between them.
    button("But_A", 100, 100);
    button("But_B", 100, 180);
    keeper();
    struct Case {
        double x, y;
        bool finger;
        const char* pressed;  // "" for nothing
    };
    // A covers y 100 to 140 and B 180 to 220, both x 100 to 200. The point (215, 230) is 15 right
    // of and 10 below B's corner, about 18 away and inside the reach of 36; 40 below B is outside
    // it.
    const Case cases[] = {
        {150, 155, true, "But_A"},   // 15 from A, 25 from B
        {150, 165, true, "But_B"},   // 25 from A, 15 from B
        {150, 120, true, "But_A"},   // on A
        {215, 230, true, "But_B"},   // off a corner of B, within reach
        {150, 260, true, ""},        // 40 below B: out of reach
        {150, 155, false, ""},       // a mouse between them presses nothing
    };
    for (const Case& c : cases) {
        // The counts are zeroed in place. Clearing the map would destroy the integers that the
        // buttons still refer to.
        for (auto& [name, n] : presses) n = 0;
        if (c.finger) tap(c.x, c.y);
        else click(c.x, c.y);
        const std::string got = presses["But_A"] ? "But_A" : presses["But_B"] ? "But_B" : "";
        EXPECT_EQ(got, c.pressed) << c.x << "," << c.y << (c.finger ? " finger" : " mouse");
        EXPECT_LE(presses["But_A"] + presses["But_B"], 1);
    }
}

TEST_F(Focus_Fingers, ARowHeldIsLitADragMovesTheLightAndTheLiftTakesIt) {
    auto& l = make<ui_listbox_ext_Diner>(100, 100);
    l.set_size(300, 150);
    l.uiEventObject = "Test_Owner";
    l.items = {"a", "b", "c", "d"};
    auto& boss = owner();
    keeper();
    frames();
    // The four rows must fit, because on a list that scrolls a drag moves the content instead of
    // the light.
    ASSERT_FALSE(l.can_scroll());
    const double row = l.line_height();
    finger_down(150, 100 + row / 2);
    EXPECT_EQ(l.pressed_row(), 0);
    EXPECT_EQ(l.itemindex, -1) << "nothing is chosen before the lift";
    // Half a row down is the middle of row 0 and 2.5 rows is the middle of row 2, so the light has
    // to follow from 0 to 2.
    finger_to(150, 100 + 2.5 * row);
    EXPECT_EQ(l.pressed_row(), 2);
    finger_up(150, 100 + 2.5 * row);
    frames(2);
    EXPECT_EQ(l.itemindex, 2);
    EXPECT_EQ(l.pressed_row(), -1);
    EXPECT_EQ(boss.calls.size(), 1u);
    // The same drag with a mouse is no pick, as it always was.
    down(150, 100 + row / 2);
    EXPECT_EQ(l.pressed_row(), -1);
    move(150, 100 + 3.5 * row);
    up(150, 100 + 3.5 * row);
    frames(2);
    EXPECT_EQ(l.itemindex, 2);
    EXPECT_EQ(boss.calls.size(), 1u);
}

// The finger and the mouse make the same swipe, 12 x 8 = 96 pixels from y 220 to 124, which stays
// inside the list. The offset falls as the list goes on, so the finger's must end more than 20
// below its value at the lift.
TEST_F(Focus_Fingers, ASlowSwipeGoesOnALittleAfterTheFingerLifts) {
    for (bool finger : {true, false}) {
        auto& l = make<ui_listbox_ext_Diner>(100, 100);
        l.set_size(300, 150);
        l.items.assign(40, "row");
        frames();
        ASSERT_TRUE(l.can_scroll());
        if (finger) finger_down(150, 220);
        else down(150, 220);
        // Twelve frames of 8 pixels up: slower than a flick.
        for (int i = 1; i <= 12; ++i) move(150, 220 - 8 * i);
        up(150, 220 - 8 * 12);
        const double lifted_at = l.scroll_offset();
        frames(20);
        if (finger) EXPECT_LT(l.scroll_offset(), lifted_at - 20) << "the list kept going";
        else EXPECT_DOUBLE_EQ(l.scroll_offset(), lifted_at) << "a mouse's slow drag stops where it let go";
        // The next round puts its list in the same place, so this one is destroyed and a frame run
        // first.
        l.destroy();
        frames();
    }
}

}  // namespace
}  // namespace zv
