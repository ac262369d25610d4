// The title's name box on a touch build: typed on the on-screen keyboard, kept when the typing ends.
#include <gtest/gtest.h>

#include <cstdio>

#include "frontend/name_box.h"
#include "support/game_fixture.h"
#include "support/shots.h"
#include "ui/ui.h"

namespace zv {
namespace {

using test::Game_Fixture;

class Touch_Name_Box : public ::testing::Test {
  protected:
    void SetUp() override {
        f.start();
        ASSERT_EQ(f.boot(), "rm_login");
        f.h().frames(2);
        box = static_cast<ui_editbox*>(f.rt().first_of("ui_editbox"));
        board = static_cast<ui_keyboard*>(f.rt().first_of("ui_keyboard"));
        ASSERT_TRUE(box && board);
    }
    void press(ui_defaults& c) {
        Rect r = c.bounds();
        f.h().click_at(r.x + r.w / 2, r.y + r.h / 2);
        f.h().frames(2);
    }
    void tap(const std::string& name, const std::string& caption = "") {
        ui_button_ani* k = board->key(name, caption);
        ASSERT_TRUE(k) << name << " " << caption;
        press(*k);
    }
    // Pressed at its right end: the caret goes after the last character.
    void press_end() {
        f.h().click_at(box->x + box->width() - 6, box->y + box->height() / 2);
        f.h().frames(2);
    }
    void type_name() {
        press_end();
        f.h().frames(30);
        ASSERT_TRUE(board->shown());
        for (int i = 0; i < 12; ++i) tap("back");
        tap("shift");
        tap("key", "K");
        tap("key", "i");
        tap("key", "m");
    }
    std::string title() {
        auto* bar = static_cast<ui_defaults*>(f.state().titlebar_label.get(f.rt()));
        return bar ? bar->uiTextValue : "";
    }
    Game_Fixture f{Game_Fixture::Options{.desktop = false, .start = false}};
    ui_editbox* box = nullptr;
    ui_keyboard* board = nullptr;
};

TEST_F(Touch_Name_Box, TheNameIsTypedOnTheKeyboardAndKeptOnEnter) {
    EXPECT_EQ(f.rt().first_of("ui_textbox_Playername"), nullptr);
    EXPECT_EQ(box->uiTextValue, "Strawberry");
    type_name();
    EXPECT_EQ(box->uiTextValue, "Kim");
    f.h().frames(2);
    EXPECT_EQ(title(), "Zorvane   \"Kim\"   (Midnight Toker/30Days )");  // the title bar follows the typing
    EXPECT_NE(f.ini("Start.ini", "START", "Player"), std::optional<std::string>("Kim"));  // it waits for the end
    std::string path = test::shot_path("title_touch_name_box.png").string();
    ASSERT_TRUE(f.h().screenshot(path));
    std::printf("screenshot: %s\n", path.c_str());
    tap("enter");
    EXPECT_EQ(f.ini("Start.ini", "START", "Player"), std::optional<std::string>("Kim"));
    EXPECT_FALSE(f.dialogs().async_open());  // no text box was asked
}

TEST_F(Touch_Name_Box, APressElsewhereOrHidingTheKeyboardKeepsTheName) {
    type_name();
    f.h().click_at(80, 177);  // between the name box and the first picker: no control there
    f.h().frames(30);
    EXPECT_FALSE(board->shown());
    EXPECT_EQ(box->isFocused, 0);
    EXPECT_EQ(f.ini("Start.ini", "START", "Player"), std::optional<std::string>("Kim"));
    EXPECT_EQ(f.state().player_name, "Kim");

    press_end();
    f.h().frames(30);
    EXPECT_TRUE(box->selected()) << "the first press selects the name";
    press_end();  // a second puts the caret at the end
    EXPECT_FALSE(box->selected());
    tap("key", "o");
    tap("hide");
    f.h().frames(2);
    EXPECT_EQ(f.ini("Start.ini", "START", "Player"), std::optional<std::string>("Kimo"));
}

// The name comes up selected, so the first key replaces "Strawberry" whole (no backspacing through it), and
// the keyboard's Enter, in a form of this one field, takes the name and puts the keyboard away.
TEST_F(Touch_Name_Box, TheFirstKeyReplacesTheNameAndEnterPutsTheKeyboardAway) {
    f.h().tap_at(box->x + box->width() / 2, box->y + box->height() / 2);
    f.h().frames(30);
    ASSERT_TRUE(board->shown());
    EXPECT_TRUE(box->selected());
    std::string path = test::shot_path("title_touch_name_selected.png").string();
    ASSERT_TRUE(f.h().screenshot(path));
    tap("shift");
    tap("key", "J");
    tap("key", "o");
    EXPECT_EQ(box->uiTextValue, "Jo");
    tap("enter");
    f.h().frames(30);
    EXPECT_EQ(box->isFocused, 0);
    EXPECT_FALSE(board->shown());
    EXPECT_EQ(f.ini("Start.ini", "START", "Player"), std::optional<std::string>("Jo"));

    // Opened again: backspace takes the whole selected name away.
    press_end();
    f.h().frames(30);
    tap("back");
    EXPECT_EQ(box->uiTextValue, "");
}

}  // namespace
}  // namespace zv
