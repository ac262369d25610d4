#include <gtest/gtest.h>

#include <cmath>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

class Ui_Keyboard : public Ui_Test {
  protected:
    // A keyboard laid out for a w x h screen, and an edit box at (100, field_y).
    void set_up(double w, double h, double field_y = 100) {
        field = &make<ui_editbox>(100, field_y);
        field->set_size(300, 40);
        field->uiTabOrder = 1;
        board = &make<ui_keyboard>(0, 0);
        board->uiGUIWidth = w;
        board->uiGUIHeight = h;
        frames(2);
    }
    void press(ui_defaults& c) {
        Rect r = c.bounds();
        click(r.x + r.w / 2, r.y + r.h / 2);
        frames(2);
    }
    void focus_field() {
        press(*field);
        frames(40);  // the board slides in and the screen settles
    }
    ui_button_ani& key(const std::string& name, const std::string& caption = "") {
        ui_button_ani* k = board->key(name, caption);
        EXPECT_TRUE(k) << name << " " << caption;
        return *k;
    }
    ui_editbox* field = nullptr;
    ui_keyboard* board = nullptr;
};

struct Layout_Case {
    double w, h;
    double board_h, board_top, key_w, key_h;
};

TEST_F(Ui_Keyboard, TheBoardAndItsKeysAtEachScreenSize) {
    const Layout_Case cases[] = {
        {800, 600, 270, 330, 71, 67},
        {960, 640, 288, 352, 86, 72},  // 948 / 11 = 86.2 and 288 / 4
    };
    for (const Layout_Case& k : cases) {
        set_up(k.w, k.h);
        EXPECT_TRUE(board->laid_out());
        EXPECT_DOUBLE_EQ(board->board_height(), k.board_h);
        EXPECT_DOUBLE_EQ(board->board_top(), k.board_top);
        EXPECT_DOUBLE_EQ(board->key_width(), k.key_w);
        EXPECT_DOUBLE_EQ(board->key_height(), k.key_h);
        ASSERT_EQ(board->keys().size(), 28u + 6u);
        EXPECT_DOUBLE_EQ(key("key", "q").width(), k.key_w);
        EXPECT_DOUBLE_EQ(key("key", "q").height(), k.key_h);
        for (const char* special : {"back", "shift", "enter", "state", "hide"})
            EXPECT_DOUBLE_EQ(key(special).height(), k.key_h - 12) << special;
        EXPECT_DOUBLE_EQ(key("key", " ").width(), 500 * k.w / 800);
        // Waiting below the screen, hidden, its keys with it.
        EXPECT_DOUBLE_EQ(board->y, k.h + 10);
        EXPECT_EQ(board->uiVisible, 0);
        EXPECT_DOUBLE_EQ(key("key", "q").y, k.board_top + 5 * k.h / 600 + k.h + 10 - k.board_top);
        EXPECT_FALSE(board->shown());
        field->destroy();
        board->destroy();
        frames();
    }
}

TEST_F(Ui_Keyboard, TheSymbolsRowsAndTheSwitch) {
    set_up(800, 600);
    focus_field();
    press(key("state"));
    EXPECT_EQ(board->typing_state(), ui_keyboard::symbols);
    EXPECT_EQ(key("state").uiTextValue, "ABC");
    const char* row3[] = {"[", "]", "~", "\\", "/", ":", ";", "'", "\""};
    for (const char* ch : row3) EXPECT_TRUE(board->key("key", ch)) << ch;
    press(key("key", "\\"));
    press(key("key", "7"));
    EXPECT_EQ(field->uiTextValue, "\\7");
    press(key("state"));
    EXPECT_EQ(board->typing_state(), ui_keyboard::lower);
    EXPECT_EQ(key("state").uiTextValue, "?123");
}

TEST_F(Ui_Keyboard, ShiftOnceForOneCapitalTwiceQuicklyToLockThem) {
    set_up(800, 600);
    focus_field();
    press(key("shift"));
    EXPECT_EQ(board->typing_state(), ui_keyboard::upper);
    EXPECT_FALSE(board->caps_lock());
    press(key("key", "H"));
    EXPECT_EQ(board->typing_state(), ui_keyboard::lower);  // one capital only
    press(key("key", "i"));
    EXPECT_EQ(field->uiTextValue, "Hi");

    // Two taps 0.6 seconds apart are two single taps: up, then down again.
    press(key("shift"));
    clock.set_micros(clock.micros() + 600'000);
    press(key("shift"));
    EXPECT_FALSE(board->caps_lock());
    EXPECT_EQ(board->typing_state(), ui_keyboard::lower);

    // Two taps within half a second lock upper case through the characters typed after.
    clock.set_micros(clock.micros() + 600'000);
    press(key("shift"));
    press(key("shift"));
    EXPECT_TRUE(board->caps_lock());
    EXPECT_EQ(board->typing_state(), ui_keyboard::upper);
    press(key("key", "O"));
    press(key("key", "K"));
    EXPECT_EQ(field->uiTextValue, "HiOK");
    EXPECT_EQ(board->typing_state(), ui_keyboard::upper);
    EXPECT_TRUE(key("shift").is_down());  // drawn held while locked

    // A later single tap goes back to lower case.
    clock.set_micros(clock.micros() + 600'000);
    press(key("shift"));
    EXPECT_FALSE(board->caps_lock());
    EXPECT_EQ(board->typing_state(), ui_keyboard::lower);
}

TEST_F(Ui_Keyboard, ACoveredFieldRisesAboveTheBoardAndComesBack) {
    set_up(800, 600, 340);  // under the board, whose top is at 330
    auto& beside = make<ui_button_ani>(500, 450);  // in the band the board will cover after the slide
    auto& high = make<ui_button_ani>(500, 20);
    frames();
    focus_field();
    ASSERT_TRUE(board->shown());
    EXPECT_DOUBLE_EQ(board->slide(), 340 - 330 + 40 + 50);
    EXPECT_DOUBLE_EQ(field->y + field->height(), 330 - 50);
    EXPECT_DOUBLE_EQ(beside.y, 450 - board->slide());
    EXPECT_DOUBLE_EQ(board->y, 330);
    EXPECT_EQ(beside.uiMouseHandle, 0);
    EXPECT_EQ(high.uiMouseHandle, 1);

    // The keyboard's own keys lie in that band too, and every one of them still works.
    press(key("shift"));
    EXPECT_EQ(board->typing_state(), ui_keyboard::upper);
    press(key("state"));
    EXPECT_EQ(board->typing_state(), ui_keyboard::symbols);
    press(key("key", "5"));
    press(key("back"));
    press(key("key", "1"));
    EXPECT_EQ(field->uiTextValue, "1");
    press(key("hide"));
    frames(40);
    EXPECT_FALSE(board->shown());
    EXPECT_DOUBLE_EQ(field->y, 340);
    EXPECT_DOUBLE_EQ(beside.y, 450);
    EXPECT_DOUBLE_EQ(high.y, 20);
    EXPECT_EQ(beside.uiMouseHandle, 1);
    EXPECT_DOUBLE_EQ(board->y, 600 + 10);
}

TEST_F(Ui_Keyboard, AFieldAboveTheBoardStaysWhereItIs) {
    set_up(800, 600, 100);
    focus_field();
    EXPECT_TRUE(board->shown());
    EXPECT_DOUBLE_EQ(board->slide(), 0);
    EXPECT_DOUBLE_EQ(field->y, 100);
}

// With the board up, the focus moving on (the board's Enter, Tab, Shift+Tab) to another field pushes that
// field into view: up above the board, or down again when it needs less of a slide.
struct Move_Case {
    const char* how;   // "enter", "tab" or "back tab"
    double from_y, to_y;  // the field focused first and the one the focus moves to
    double slide;      // the screen's slide afterwards (board top 330)
};

class Ui_Keyboard_Focus_Moves : public Ui_Keyboard, public ::testing::WithParamInterface<Move_Case> {};

TEST_P(Ui_Keyboard_Focus_Moves, TheNewFieldIsPushedIntoView) {
    const Move_Case& c = GetParam();
    const bool back = std::string(c.how) == "back tab";
    // The second field comes after the first in the tab order, or before it for Shift+Tab.
    set_up(800, 600, c.from_y);
    auto& to = make<ui_editbox>(100, c.to_y);
    to.set_size(300, 40);
    field->uiTabOrder = back ? 2 : 1;
    to.uiTabOrder = back ? 1 : 2;
    auto& low = make<ui_button_ani>(500, 560);  // low enough that every slide here leaves it under the board
    low.set_size(100, 40);
    frames();
    focus_field();
    ASSERT_TRUE(board->shown());
    if (std::string(c.how) == "enter") {
        press(key("enter"));
    } else {
        backend.push(Ev_Key_Down{Key::tab, back});
        frames();
        backend.push(Ev_Key_Up{Key::tab});
        frames();
    }
    frames(40);
    ASSERT_EQ(to.isFocused, 1);
    ASSERT_TRUE(board->shown());
    EXPECT_DOUBLE_EQ(board->slide(), c.slide);
    EXPECT_DOUBLE_EQ(to.y, c.to_y - c.slide);
    EXPECT_LE(to.y + to.height(), 330 - 50 + 1e-9) << "the field lies clear of the board";
    EXPECT_GE(to.y, 0) << "and not off the top";
    EXPECT_DOUBLE_EQ(field->y, c.from_y - c.slide) << "the whole screen moves together";
    EXPECT_EQ(to.uiMouseHandle, 1);
    EXPECT_EQ(low.uiMouseHandle, 0);
    press(key("key", "q"));
    EXPECT_EQ(to.uiTextValue, "q");
    EXPECT_EQ(field->uiTextValue, "");
    press(key("hide"));
    frames(40);
    EXPECT_DOUBLE_EQ(field->y, c.from_y);
    EXPECT_DOUBLE_EQ(to.y, c.to_y);
    EXPECT_EQ(low.uiMouseHandle, 1);
}

INSTANTIATE_TEST_SUITE_P(Moves, Ui_Keyboard_Focus_Moves,
                         ::testing::Values(Move_Case{"enter", 100, 450, 450 + 40 - 330 + 50},
                                           Move_Case{"tab", 100, 450, 450 + 40 - 330 + 50},
                                           Move_Case{"enter", 340, 500, 500 + 40 - 330 + 50},
                                           Move_Case{"tab", 340, 360, 360 + 40 - 330 + 50},
                                           Move_Case{"back tab", 500, 100, 0},
                                           Move_Case{"back tab", 500, 340, 340 + 40 - 330 + 50}));

TEST_F(Ui_Keyboard, EnterGoesToTheNextFieldAndTellsTheOwner) {
    set_up(800, 600);
    auto& next = make<ui_editbox>(100, 160);
    next.set_size(300, 40);
    next.uiTabOrder = 2;
    auto& o = owner("Form_Owner");
    board->uiEventObject = "Form_Owner";
    board->uiEventNum = 7;
    frames();
    focus_field();
    press(key("enter"));
    EXPECT_EQ(next.isFocused, 1);
    ASSERT_EQ(o.calls.size(), 1u);
    EXPECT_EQ(o.calls[0].n, 7);
    EXPECT_EQ(o.calls[0].caller, board);
    frames(5);
    EXPECT_TRUE(board->shown());  // still an edit box with the focus
}

TEST_F(Ui_Keyboard, KeysTypeNothingWithoutAnEditBoxAndTheBoardLeavesWithTheFocus) {
    set_up(800, 600);
    auto& button = make<ui_button_ani>(500, 100);
    frames();
    focus_field();
    ASSERT_TRUE(board->shown());
    // A button takes the focus: the next focus change sends the board away, and its keys type nothing.
    press(button);
    frames();
    EXPECT_FALSE(board->shown());
    board->uiKeyboardShow = 1;
    frames(40);
    ASSERT_TRUE(board->shown());
    press(key("key", "q"));
    EXPECT_EQ(field->uiTextValue, "");
    // Asked to show while shown, or to hide twice, changes nothing.
    board->uiKeyboardShow = 1;
    frames();
    EXPECT_TRUE(board->shown());
    board->uiKeyboardHide = 1;
    frames();
    board->uiKeyboardHide = 1;
    frames();
    EXPECT_FALSE(board->shown());
    // A press on nothing at all clears the focus; the board stays away.
    focus_field();
    EXPECT_TRUE(board->shown());
    click(700, 200);
    frames(2);
    EXPECT_FALSE(board->shown());
}

TEST_F(Ui_Keyboard, TheKeysGoWithTheKeyboard) {
    set_up(800, 600);
    auto keys = board->keys();
    board->destroy();
    frames();
    for (const Ui_Ref& k : keys) EXPECT_FALSE(k);
}

}  // namespace
}  // namespace zv
