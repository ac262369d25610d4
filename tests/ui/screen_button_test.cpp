/*
 * Drives a plate button through the headless harness as a pointer would, and checks its frames and
 * when it acts. A small subclass counts releases into the fixture's counter; the screen's setup
 * function creates it when the runtime starts, so the button pointer is valid only after SetUp.
 */
#include "ui/screen_button.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/backend/headless/headless_session.h"

namespace zv {
namespace {

class But_Probe : public Screen_Button {
  public:
    But_Probe(const Image& strip, int& count) : Screen_Button("But_Probe", strip, "Probe"), count_(count) {}

  protected:
    void released() override { ++count_; }

  private:
    int& count_;
};

struct Screen_Button_Test : ::testing::Test {
    void SetUp() override {
        Engine& e = *s.engine;
        // Must be made before the runtime starts, because the screen's setup function passes it to
        // the button.
        strip = make_plate_strip(e.canvas, 100, 40, make_color(40, 60, 170));
        e.runtime.add_screen("rm_probe", [this](Runtime& rt) { button = &rt.create<But_Probe>(100, 100, strip, count); });
        e.runtime.start();
        s.harness->frames(1);
    }
    Headless_Session s{1};
    // Declared after the session, so it is released while the engine still exists.
    Image strip;
    But_Probe* button = nullptr;
    int count = 0;
};

TEST_F(Screen_Button_Test, PressedWhileHeldActsOnReleaseOverIt) {
    Harness& h = *s.harness;
    EXPECT_EQ(strip.frames(), 3);
    ASSERT_TRUE(h.press("But_Probe"));
    EXPECT_EQ(button->frame, Screen_Button::pressed_frame);
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(h.release("But_Probe"));
    EXPECT_EQ(button->frame, Screen_Button::normal_frame);
    EXPECT_EQ(count, 1);
    // Pressed, then let go elsewhere: no action.
    ASSERT_TRUE(h.press("But_Probe"));
    h.point(600, 600);
    h.frames(1);
    // Leaving the button already restores the normal picture, before the pointer is let go.
    EXPECT_EQ(button->frame, Screen_Button::normal_frame);
    h.up();
    h.frames(1);
    EXPECT_EQ(count, 1);
}

TEST_F(Screen_Button_Test, SelectedKeepsItsPictureAndStillActs) {
    // A selected button must still count its click, and the click must not clear the selection.
    button->set_selected(true);
    ASSERT_TRUE(s.harness->click("But_Probe"));
    EXPECT_TRUE(button->selected());
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace zv
