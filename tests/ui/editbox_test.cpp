#include <gtest/gtest.h>

#include "ui/ui.h"
#include "ui/ui_editbox.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// The recording canvas makes every character 12 pixels wide at font 24, so a 200-pixel box has room for
// 200 - 12 (an "X") - 5 = 183 pixels: 15 characters.
class Ui_Editbox : public Ui_Test {
  protected:
    ui_editbox& field(double y, int order, const std::string& text = "") {
        auto& b = make<ui_editbox>(100, y);
        b.set_size(200, 32);
        b.uiTabOrder = order;
        b.uiTextValue = text;
        return b;
    }
    void focus(ui_editbox& b) {
        click(b.x + b.width() - 2, b.y + 10);
        frames();
    }
    void key_down(Key k, bool shift = false) {
        backend.push(Ev_Key_Down{k, shift});
        frames();
    }
    void key_up(Key k) {
        backend.push(Ev_Key_Up{k});
        frames();
    }
    void tap(Key k, bool shift = false) {
        key_down(k, shift);
        key_up(k);
    }
};

TEST_F(Ui_Editbox, TypingGoesInAtTheCaretAndStopsAtTheLimit) {
    auto& b = field(100, 1, "Kush");
    b.uiTextLimit = 6;
    frames();
    focus(b);
    EXPECT_EQ(b.isFocused, 1);
    EXPECT_EQ(b.caret(), 4);  // pressed past the end
    tap(Key::home);
    type("B");
    EXPECT_EQ(b.uiTextValue, "BKush");
    EXPECT_EQ(b.caret(), 1);
    tap(Key::end);
    for (const char* ch : {"e", "s", "!", "?"}) type(ch);
    EXPECT_EQ(b.uiTextValue, "BKushe");  // only the first six characters are kept
    EXPECT_EQ(b.caret(), 6);
    EXPECT_EQ(b.modified, 1);
}

TEST_F(Ui_Editbox, AHeldBackspaceDeletesEverySecondFrame) {
    auto& b = field(100, 1, "Humboldt");
    frames();
    focus(b);
    key_down(Key::backspace);  // acts at once
    EXPECT_EQ(b.uiTextValue, "Humbold");
    frames();
    EXPECT_EQ(b.uiTextValue, "Humbold");
    frames();
    EXPECT_EQ(b.uiTextValue, "Humbol");
    frames(4);
    EXPECT_EQ(b.uiTextValue, "Humb");
    key_up(Key::backspace);
    frames(4);
    EXPECT_EQ(b.uiTextValue, "Humb");
    // At the start of the text there is nothing to delete.
    tap(Key::home);
    tap(Key::backspace);
    EXPECT_EQ(b.uiTextValue, "Humb");
    tap(Key::del);
    EXPECT_EQ(b.uiTextValue, "umb");
    EXPECT_EQ(b.caret(), 0);
}

TEST_F(Ui_Editbox, TabAndShiftTabMoveOneFieldEachWay) {
    auto& one = field(100, 1, "one");
    auto& two = field(150, 2, "two");
    auto& three = field(200, 3, "three");
    frames();
    focus(one);
    tap(Key::tab);
    EXPECT_EQ(one.isFocused, 0);
    EXPECT_EQ(two.isFocused, 1);  // exactly one field on, though every box heard the key
    EXPECT_EQ(three.isFocused, 0);
    EXPECT_EQ(two.caret(), 3);
    tap(Key::tab);
    EXPECT_EQ(three.isFocused, 1);
    tap(Key::tab, true);
    EXPECT_EQ(two.isFocused, 1);
    tap(Key::tab, true);
    EXPECT_EQ(one.isFocused, 1);
    tap(Key::tab, true);  // target 0: nowhere to go
    EXPECT_EQ(one.isFocused, 1);
    EXPECT_EQ(two.isFocused, 0);
    EXPECT_TRUE(one.uiFocusID.refers_to(&one));
    EXPECT_TRUE(three.uiFocusID.refers_to(&one));
}

TEST_F(Ui_Editbox, APressPutsTheCaretWhereItLands) {
    auto& b = field(100, 1, "abcdefgh");
    frames();
    // Characters start 5 pixels in; the fourth ends at 5 + 4 x 12 = 53.
    click(b.x + 50, b.y + 10);
    frames();
    EXPECT_EQ(b.caret(), 3);
    click(b.x + 190, b.y + 10);
    frames();
    EXPECT_EQ(b.caret(), 8);
}

TEST_F(Ui_Editbox, TheWindowFollowsTheCaretThroughALongText) {
    auto& b = field(100, 1, "abcdefghijklmnopqrstuvwxyz");  // 26 characters, 15 fit
    frames();
    // A first press puts the caret at the end, so the window shows the end of the text.
    focus(b);
    EXPECT_EQ(b.caret(), 26);
    EXPECT_EQ(b.window_start(), 26 - 15);
    ASSERT_TRUE(drawn().text_of("lmnopqrstuvwxyz"));
    tap(Key::home);
    frames();
    EXPECT_EQ(b.window_start(), 0);
    for (int i = 0; i < 16; ++i) tap(Key::right);
    EXPECT_EQ(b.caret(), 16);
    EXPECT_EQ(b.window_start(), 1);
    // Losing the focus puts the window back at the start and the caret away.
    click(700, 500);
    frames();
    EXPECT_EQ(b.isFocused, 0);
    EXPECT_EQ(b.caret(), -1);
    EXPECT_TRUE(drawn().text_of("abcdefghijklmno"));
}

TEST_F(Ui_Editbox, TheOnScreenKeyboardsInput) {
    auto& one = field(100, 1, "ab");
    auto& two = field(150, 2);
    frames();
    focus(one);
    auto send = [&](ui_editbox& b, const std::string& what) {
        b.keyboard_input = what;
        b.on_user(1, nullptr);
        EXPECT_TRUE(b.keyboard_input.empty());
    };
    send(one, "c");
    send(one, "back");
    send(one, "back");
    EXPECT_EQ(one.uiTextValue, "a");
    send(one, "#");
    EXPECT_EQ(one.uiTextValue, "a\\#");  // kept as a character, not a line break
    send(one, "enter");
    EXPECT_EQ(two.isFocused, 1);
    send(two, "enter");  // the last field: no field 3
    EXPECT_EQ(two.isFocused, 1);
}

TEST_F(Ui_Editbox, ThePhysicalKeyboardIsIgnoredWhenAskedOrUnfocused) {
    auto& a = field(100, 1, "a");
    auto& b = field(150, 2, "b");
    a.uiPopupOnly = 1;
    frames();
    focus(a);
    type("x");
    tap(Key::backspace);
    tap(Key::tab);
    EXPECT_EQ(a.uiTextValue, "a");
    EXPECT_EQ(a.isFocused, 1);
    EXPECT_EQ(b.uiTextValue, "b");
}

TEST_F(Ui_Editbox, WithoutInLineEditingAPressOpensTheEntryBox) {
    auto& b = field(100, 1, "old");
    b.uiInLineEditing = 0;
    b.uiTextLimit = 3;
    frames();
    engine.dialogs.queue({Scripted_Answer::text, "a longer name"});
    focus(b);
    frames(2);
    EXPECT_EQ(b.uiTextValue, "a longer name");  // the box's entry is not cut
    EXPECT_EQ(b.uiMouseHandle, 1);
    // The owner hears of a press instead, and no box opens.
    auto& o = owner("Field_Owner");
    b.uiEventObject = "Field_Owner";
    b.uiEventNum = 4;
    focus(b);
    ASSERT_EQ(o.calls.size(), 1u);
    EXPECT_EQ(o.calls[0].n, 4);
}

TEST_F(Ui_Editbox, FocusedColoursCaretAndLabel) {
    auto& b = field(300, 1, "Lefty");
    b.uiTextLabel = "Name";
    b.uiBackColor = c_white;
    b.uiFocusColor = c_grey;
    b.uiCursorColor = c_yellow;
    frames();
    EXPECT_FALSE(drawn().filled(c_white).empty());
    const auto* label = drawn().text_of("Name");
    ASSERT_TRUE(label);
    EXPECT_DOUBLE_EQ(label->x, 100 - 12);
    EXPECT_EQ(label->style.halign, align_right);
    focus(b);
    frames();
    EXPECT_FALSE(drawn().filled(c_grey).empty());
    auto caret = drawn().filled(c_yellow);
    ASSERT_EQ(caret.size(), 1u);
    EXPECT_DOUBLE_EQ(caret[0].x1, 100 + 5 + 5 * 12);  // just after the five characters
    EXPECT_EQ(drawn().text_of("Lefty")->style.color, c_white);
}

}  // namespace
}  // namespace zv
