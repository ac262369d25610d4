#include <gtest/gtest.h>

#include "engine/backend/headless/headless_session.h"
#include "engine/dialogs/dialog_box.h"
#include "support/shots.h"

namespace zv {
namespace {

RGBA_Pixel at(const std::vector<RGBA_Pixel>& px, int x, int y) { return px[static_cast<std::size_t>(y * 960 + x)]; }

// A box drawn over a bright game frame: the frame is dimmed around it, the plate is dark, the text is light.
TEST(Dialog_Look, QuestionBoxDimsTheGameAndShowsItsTextAndTwoButtons) {
    Headless_Session s;
    Canvas& c = s.engine->canvas;
    c.clear(make_color(250, 250, 250));
    Dialog_Box box(Dialog_Kind::question, "Do you really want to quit?#Your unsaved game will be lost.");
    box.draw(c);
    auto px = c.read_screen();
    RGBA_Pixel corner = at(px, 5, 5);
    EXPECT_LT(corner.r, 140);  // dimmed
    EXPECT_GT(corner.r, 60);   // but still there
    Rect p = box.panel();
    RGBA_Pixel plate = at(px, static_cast<int>(p.x + 12), static_cast<int>(p.y + p.h - 12));
    EXPECT_LT(plate.r + plate.g + plate.b, 200);
    // Some light ink on each text row and in each button.
    auto ink = [&](Rect r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (at(px, x, y).r > 200 && at(px, x, y).g > 200 && at(px, x, y).b > 200) ++n;
        return n;
    };
    EXPECT_GT(ink({p.x + 20, p.y + 28, p.w - 40, 24}), 30);
    EXPECT_GT(ink({p.x + 20, p.y + 52, p.w - 40, 24}), 30);
    EXPECT_EQ(box.buttons(), 2);
    EXPECT_GT(ink(box.button(0)), 20);
    EXPECT_GT(ink(box.button(1)), 20);
    // For a person to look at, beside the other screenshots: never into the system's temporary folder.
    EXPECT_TRUE(c.save_png(test::shot_path("dialog_question.png").string()));

    Dialog_Box entry(Dialog_Kind::number, "How many pounds of Purple Haze do you want to buy?", "12");
    c.clear(make_color(30, 90, 160));
    entry.draw(c);
    EXPECT_TRUE(c.save_png(test::shot_path("dialog_number.png").string()));
}

}  // namespace
}  // namespace zv
