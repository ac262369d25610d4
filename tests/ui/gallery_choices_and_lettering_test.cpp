/*
 * Opens one gallery page by name in a headless session, then clicks, drags or waits on a live
 * control as a user would. Each test calls open() first, since that builds the screen and starts
 * the runtime that the control is then looked up in. The check box and slider are judged by their
 * own state and by the text gallery_heard() returns, the bubble by whether it can still be found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/backend/headless/headless_session.h"
#include "gallery.h"
#include "ui/ui.h"

namespace zv {
namespace {

// The gallery's pages of checks, values and lettering, worked as a developer trying them would.
class Gallery_Pages : public ::testing::Test {
  protected:
    void open(const std::string& name) {
        const auto pages = gallery::gallery_pages();
        auto it = std::find(pages.begin(), pages.end(), name);
        ASSERT_NE(it, pages.end()) << name;
        gallery::add_gallery_screen(engine(), static_cast<int>(it - pages.begin()));
        engine().runtime.start();
        h().point(screen_width - 2, screen_height - 2);
        h().frames(5);
    }
    Engine& engine() { return *session.engine; }
    Harness& h() { return *session.harness; }
    std::string heard() { return gallery::gallery_heard(engine()); }
    Headless_Session session;
};

TEST_F(Gallery_Pages, TheLiveCheckBoxReportsToTheStatusLine) {
    open("Choices");
    auto* box = static_cast<ui_checkbox*>(engine().runtime.first_of("ui_checkbox"));
    ASSERT_NE(box, nullptr);
    Rect r = box->bounds();
    h().click_at(r.x + r.w / 2, r.y + r.h / 2);
    h().frames(2);
    EXPECT_EQ(box->checked, 1);
    EXPECT_NE(heard().find("ui_checkbox"), std::string::npos) << heard();
}

TEST_F(Gallery_Pages, TheLiveSliderReportsToTheStatusLine) {
    open("Values");
    auto* slider = static_cast<ui_slider*>(engine().runtime.first_of("ui_slider"));
    ASSERT_NE(slider, nullptr);
    const Rect s = slider->bounds();
    h().point(slider->knob_x(), s.y + s.h / 2);
    h().down();
    // The drag ends 50 pixels past the right edge, yet the value must stop at 100.
    h().point(s.x + s.w + 50, s.y + s.h / 2);
    h().up();
    h().frames(2);
    EXPECT_EQ(slider->uiValue, 100);
    EXPECT_NE(heard().find("volume"), std::string::npos) << heard();
}

TEST_F(Gallery_Pages, TheLiveBubbleClosesOnAReleaseAndComesBack) {
    open("Lettering");
    // Searches afresh on each call, because the clicked bubble goes away and a pointer kept from
    // before the click can't show that one has come back.
    auto live = [&]() -> ui_bubble* {
        for (Instance* i : engine().runtime.instances_of("ui_bubble"))
            if (static_cast<ui_bubble*>(i)->uiKillPress == 1) return static_cast<ui_bubble*>(i);
        return nullptr;
    };
    h().frames(40);
    ui_bubble* b = live();
    ASSERT_NE(b, nullptr);
    Rect r = b->bounds();
    h().click_at(r.x + r.w / 2, r.y + r.h / 2);
    h().frames(20);
    EXPECT_EQ(live(), nullptr) << "faded and gone";
    h().frames(40);
    EXPECT_NE(live(), nullptr) << "and back";
}

}  // namespace
}  // namespace zv
