/*
 * Opens the pages of the control gallery in a headless session, works them with pointer and keys
 * through the harness, and checks the controls' state while saving screenshots to look at. Gallery
 * opens one page and offers lookups by control name and by pixel; Gallery_Keyboard builds on it
 * for the page with the on-screen keyboard. A page must be opened before its controls are looked
 * up, and a shot taken before a pixel is read.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "engine/backend/headless/headless_session.h"
#include "gallery.h"
#include "support/shots.h"
#include "ui/ui.h"

namespace zv {
namespace {

using gallery::gallery_pages;

class Gallery : public ::testing::Test {
  protected:
    // The screen has to be added before the runtime starts. The pointer is then parked near the
    // bottom right corner, away from the controls, and 30 frames let the page settle.
    void open(int page) {
        gallery::add_gallery_screen(engine(), page);
        engine().runtime.start();
        session.harness->point(screen_width - 2, screen_height - 2);
        session.harness->frames(30);
    }
    Engine& engine() { return *session.engine; }
    Harness& h() { return *session.harness; }
    // Saves the picture and also copies the canvas into screen, which at() reads. A failed save is
    // reported, but the test goes on.
    std::string shoot(const std::string& name) {
        std::string path = test::shot_path(name + ".png").string();
        EXPECT_TRUE(h().screenshot(path)) << path;
        std::printf("screenshot: %s\n", path.c_str());
        screen = engine().canvas.read_screen();
        return path;
    }
    // Pixels lie row after row, so (3, 2) is at 2 * screen_width + 3. The point must be on the
    // screen, and shoot() must have run first; the colour is the one from that shot, not from the
    // current frame.
    RGBA_Pixel at(int x, int y) const { return screen[static_cast<std::size_t>(y) * screen_width + x]; }
    // k counts from 1 in the order instances_of gives. It goes down only on a matching name, since
    // && skips --k otherwise, so k = 2 passes over the first match and returns the second. Null
    // means fewer than k matches.
    ui_button_ani* button_named(const std::string& name, int k = 1) {
        for (Instance* i : engine().runtime.instances_of("ui_button_ani")) {
            auto* b = static_cast<ui_button_ani*>(i);
            if (b->uiControlName == name && --k == 0) return b;
        }
        return nullptr;
    }
    Headless_Session session;
    std::vector<RGBA_Pixel> screen;
};

TEST_F(Gallery, EveryPageIsPhotographedWithItsControls) {
    const auto pages = gallery_pages();
    ASSERT_GE(pages.size(), 5u);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        // Each page gets a session of its own, so no control of an earlier page is counted.
        Headless_Session s;
        gallery::add_gallery_screen(*s.engine, static_cast<int>(k));
        s.engine->runtime.start();
        s.harness->frames(30);
        // Every row of the page put at least one control on it, besides the page tabs.
        std::size_t rows = 0;
        for (const auto& r : gallery::gallery_rows()) rows += r.page == pages[k];
        // There is one tab for each page and the tabs are controls too, so they are taken off
        // before comparing. A row may place several controls, hence at least as many as rows and
        // not exactly as many.
        auto controls = s.engine->runtime.instances_of("ui_defaults").size() - pages.size();
        EXPECT_GE(controls, rows) << pages[k];
        std::string name = pages[k];
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string path = test::shot_path("gallery_" + name + ".png").string();
        EXPECT_TRUE(s.harness->screenshot(path));
        std::printf("screenshot: %s\n", path.c_str());
    }
}

TEST_F(Gallery, TheButtonsHoldTheirLooksWhileThePointerWanders) {
    open(0);
    // The page shows But_Buy four times under the same name, so the looks are told apart by their
    // order alone.
    ui_button_ani* normal = button_named("But_Buy", 1);
    ui_button_ani* hovered = button_named("But_Buy", 2);
    ui_button_ani* pressed = button_named("But_Buy", 3);
    ui_button_ani* disabled = button_named("But_Buy", 4);
    ASSERT_TRUE(normal && hovered && pressed && disabled);
    // The pointer passes over every one of them and leaves again.
    for (ui_button_ani* b : {normal, hovered, pressed, disabled}) {
        Rect r = b->bounds();
        h().point(r.x + r.w / 2, r.y + r.h / 2);
    }
    // With the pointer back in the corner, a hover or press that is still there is one the gallery
    // holds, not one the pointer causes.
    h().point(screen_width - 2, screen_height - 2);
    h().frames(2);
    EXPECT_EQ(normal->isHovering, 0);
    EXPECT_EQ(hovered->isHovering, 1);
    EXPECT_TRUE(pressed->is_down());
    EXPECT_FALSE(normal->is_down());
    EXPECT_EQ(disabled->uiEnabled, 0);
    shoot("gallery_buttons_held");
    // The held button's plate is the down green, pushed 3 pixels; the normal one is navy at its centre.
    Rect p = pressed->bounds();
    // Reads the shot just taken, 12 pixels in from the left edge at half height. Green from 120 to
    // 160 with red under 30 passes, which leaves room for shading.
    RGBA_Pixel g = at(static_cast<int>(p.x + 12), static_cast<int>(p.y + p.h / 2));
    EXPECT_NEAR(g.g, 140, 20);
    EXPECT_LT(g.r, 30);
}

TEST_F(Gallery, ControlsReportToTheStatusLine) {
    open(0);
    ui_button_ani* b = button_named("But_Buy", 1);
    ASSERT_TRUE(b);
    Rect r = b->bounds();
    h().click_at(r.x + r.w / 2, r.y + r.h / 2);
    h().frames(2);
    EXPECT_NE(gallery::gallery_heard(engine()).find("But_Buy"), std::string::npos) << gallery::gallery_heard(engine());
}

TEST_F(Gallery, PagesTurnByTabAndByKey) {
    open(0);
    h().key(Key::right);
    h().frames(2);
    EXPECT_EQ(gallery::gallery_page(engine()), 1);
    // The page is 1 here, so the first Left goes to 0 and the second wraps to the last page.
    h().key(Key::left);
    h().key(Key::left);
    h().frames(2);
    EXPECT_EQ(gallery::gallery_page(engine()), static_cast<int>(gallery_pages().size()) - 1);  // wraps around
    ui_button_ani* tab = button_named("tab:2");
    ASSERT_TRUE(tab);
    Rect r = tab->bounds();
    h().click_at(r.x + r.w / 2, r.y + r.h / 2);
    h().frames(3);
    EXPECT_EQ(gallery::gallery_page(engine()), 2);
    // The tab is looked up again after the page turns, so the test does not rely on the earlier
    // pointer outliving the turn.
    ASSERT_TRUE(button_named("tab:2"));
    EXPECT_EQ(button_named("tab:2")->uiButtonState, 1);
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// The keyboard page: a press on the low field brings the board up and pushes the field above it; each
// typing state is photographed over the pushed-up field.
class Gallery_Keyboard : public Gallery {
  protected:
    // The page is found by its name, so the order of the pages may change. If the page, the Note
    // field or the keyboard is missing, the fatal assertion keeps the test body from running on a
    // null pointer.
    void SetUp() override {
        const auto pages = gallery_pages();
        int page = -1;
        for (std::size_t k = 0; k < pages.size(); ++k)
            if (pages[k] == "Keyboard") page = static_cast<int>(k);
        ASSERT_GE(page, 0);
        open(page);
        for (Instance* i : engine().runtime.instances_of("ui_editbox")) {
            auto* b = static_cast<ui_editbox*>(i);
            if (b->uiControlName == "Note") note = b;
        }
        board = static_cast<ui_keyboard*>(engine().runtime.first_of("ui_keyboard"));
        ASSERT_TRUE(note && board);
    }
    void tap(ui_button_ani& k) {
        Rect r = k.bounds();
        h().click_at(r.x + r.w / 2, r.y + r.h / 2);
        h().frames(3);
    }
    ui_editbox* note = nullptr;
    ui_keyboard* board = nullptr;
};

TEST_F(Gallery_Keyboard, EachStateOverAPushedUpField) {
    const double home = note->y;
    h().click_at(note->x + 20, note->y + 20);
    h().frames(40);
    ASSERT_TRUE(board->shown());
    // The field's lower edge stops 50 units above the board, a gap measured on a screen 600 high.
    // Scaled to 640 it is about 53.3 pixels.
    EXPECT_DOUBLE_EQ(note->y + note->height(), board->board_top() - 50 * 640.0 / 600);
    shoot("keyboard_lower");
    // Held, a character key shows its magnified top.
    ui_button_ani* a = board->key("key", "a");
    Rect r = a->bounds();
    h().point(r.x + r.w / 2, r.y + r.h / 2);
    h().down();
    h().frames(2);
    shoot("keyboard_key_held");
    h().up();
    h().frames(3);
    EXPECT_EQ(note->uiTextValue, "a");
    tap(*board->key("shift"));
    EXPECT_EQ(board->typing_state(), ui_keyboard::upper);
    shoot("keyboard_upper");
    // Keys are looked up by the caption they show, so a state has to be reached before its keys
    // are asked for. Typing Q also uses up the single shift, which is why caps lock needs two
    // fresh taps later.
    tap(*board->key("key", "Q"));
    tap(*board->key("state"));
    EXPECT_EQ(board->typing_state(), ui_keyboard::symbols);
    shoot("keyboard_symbols");
    tap(*board->key("key", "7"));
    tap(*board->key("state"));
    h().frames(20);  // no double tap: the taps are more than half a second apart
    tap(*board->key("shift"));
    tap(*board->key("shift"));
    EXPECT_TRUE(board->caps_lock());
    tap(*board->key("key", "W"));
    EXPECT_EQ(board->typing_state(), ui_keyboard::upper);
    shoot("keyboard_caps_lock");
    EXPECT_EQ(note->uiTextValue, "aQ7W");
    tap(*board->key("hide"));
    h().frames(40);
    EXPECT_FALSE(board->shown());
    EXPECT_DOUBLE_EQ(note->y, home);
    shoot("keyboard_hidden");
}

// With the board up over a high field, Tab moves on to the low one: it comes up above the board, and
// Shift+Tab brings the screen back down with the field above.
TEST_F(Gallery_Keyboard, TabOntoAFieldUnderTheBoardPushesItUp) {
    ui_editbox* city = nullptr;
    for (Instance* i : engine().runtime.instances_of("ui_editbox"))
        if (static_cast<ui_editbox*>(i)->uiControlName == "City") city = static_cast<ui_editbox*>(i);
    ASSERT_TRUE(city);
    const double city_home = city->y, note_home = note->y;
    h().click_at(city->x + 20, city->y + 20);
    h().frames(40);
    ASSERT_TRUE(board->shown());
    // City lies high enough for the board to come up without moving the screen. This zero is the
    // starting point that Shift+Tab must bring back.
    ASSERT_DOUBLE_EQ(board->slide(), 0);
    h().key(Key::tab);
    h().frames(40);
    ASSERT_EQ(note->isFocused, 1);
    EXPECT_DOUBLE_EQ(note->y + note->height(), board->board_top() - 50 * 640.0 / 600);
    shoot("keyboard_tab_to_low_field");
    h().type("ok");
    h().frames(2);
    EXPECT_EQ(note->uiTextValue, "ok");
    // Shift+Tab is pushed as raw events because the down event carries the shift flag. A frame
    // runs between down and up, and 40 more let the screen slide back.
    session.backend->push_event(Ev_Key_Down{Key::tab, true});
    h().frames(1);
    session.backend->push_event(Ev_Key_Up{Key::tab});
    h().frames(40);
    ASSERT_EQ(city->isFocused, 1);
    EXPECT_DOUBLE_EQ(board->slide(), 0);
    EXPECT_DOUBLE_EQ(city->y, city_home);
    EXPECT_DOUBLE_EQ(note->y, note_home);
}

}  // namespace
}  // namespace zv
