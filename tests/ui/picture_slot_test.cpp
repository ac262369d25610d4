// A large picture is painted when wanted, kept while something holds it, and painted again, the same, once
// nothing does.
#include "ui/picture_slot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/backend/headless/headless_session.h"

namespace zv {
namespace {

// The order of the members matters: the canvas reference comes from the session, and the slot
// takes that canvas, so each must be declared after what it uses. The painter captures the fixture
// to count its runs.
struct Slot_Test : ::testing::Test {
    Headless_Session s;
    Canvas& c = s.engine->canvas;
    int paints = 0;
    Picture_Slot slot{c, [this](Canvas& k) {
                          ++paints;
                          return k.make_image(40, 30, 1, [](Canvas& p, int) {
                              p.clear(make_color(20, 10, 60));
                              p.circle(20, 15, 9, c_yellow, c_green);
                          });
                      }};
    // Clears the screen first, so two results differ only if the image itself does.
    std::vector<RGBA_Pixel> shown_as(const Image& img) {
        c.clear(c_black);
        c.image(img, 0, 5, 5);
        return c.read_screen();
    }
};

TEST_F(Slot_Test, PaintedOnlyWhenWantedAndOnceWhileHeld) {
    EXPECT_EQ(paints, 0);
    const Image shown = slot;
    // Both handles share one implementation, so the slot hands out the held picture and does not
    // paint a second.
    EXPECT_EQ(slot.get().impl(), shown.impl());
    EXPECT_EQ(paints, 1);
}

TEST_F(Slot_Test, LetGoWhenNothingHoldsItAndPaintedTheSameAgain) {
    std::weak_ptr<Image::Impl> old;
    std::vector<RGBA_Pixel> first;
    {
        const Image shown = slot;
        // A weak pointer watches the picture without holding it; the block's end drops the last
        // strong handle.
        old = shown.weak();
        first = shown_as(shown);
    }
    EXPECT_TRUE(old.expired()) << "the slot alone does not keep it";
    const auto second = shown_as(slot);
    EXPECT_EQ(paints, 2);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin(), [](const RGBA_Pixel& a, const RGBA_Pixel& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }));
    EXPECT_FALSE(Picture_Slot{}.get().valid()) << "a slot with nothing to paint gives no picture";
}

}  // namespace
}  // namespace zv
