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

// The three-way question: three lettered buttons side by side inside the plate, the focused one ringed.
TEST(Dialog_Look, AThreeWayQuestionShowsThreeButtonsInsideItsPlate) {
    Headless_Session s;
    Canvas& c = s.engine->canvas;
    c.clear(make_color(30, 30, 60));
    Dialog_Box box = Dialog_Box::question("Do you want to save your game?", Escape_Means::nothing, true);
    box.draw(c);
    auto px = c.read_screen();
    const Rect p = box.panel();
    ASSERT_EQ(box.buttons(), 3);
    const auto letters = [&](Rect r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (at(px, x, y).r > 200 && at(px, x, y).g > 200 && at(px, x, y).b > 200) ++n;
        return n;
    };
    for (int i = 0; i < 3; ++i) {
        const Rect b = box.button(i);
        EXPECT_GE(b.x, p.x + 8) << i;
        EXPECT_LE(b.x + b.w, p.x + p.w - 8) << i;
        if (i > 0) {
            EXPECT_GT(b.x, box.button(i - 1).x + box.button(i - 1).w) << "apart";
        }
        EXPECT_GT(letters(b), 20) << i;
    }
    // The ring of the focus (Yes) just outside its button, and none around the others.
    const auto yellow_at = [&](double x, double y) {
        const RGBA_Pixel q = at(px, static_cast<int>(x), static_cast<int>(y));
        return q.r > 200 && q.g > 180 && q.b < 120;
    };
    const Rect yes = box.button(0), no = box.button(1);
    EXPECT_TRUE(yellow_at(yes.x + yes.w / 2, yes.y - 3));
    EXPECT_FALSE(yellow_at(no.x + no.w / 2, no.y - 3));
}

// The game's keys under a box: the board along the bottom with its neon edge, white captions on the keys, the
// box clear above them; a default selected shows as green behind dark figures.
TEST(Dialog_Look, TheKeysLieUnderTheBoxAndADefaultShowsSelected) {
    Headless_Session s;
    Canvas& c = s.engine->canvas;
    const auto ink_in = [&](const std::vector<RGBA_Pixel>& px, Rect r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (at(px, x, y).r > 200 && at(px, x, y).g > 180) ++n;  // white or neon yellow
        return n;
    };
    const struct {
        const char* shot;
        Dialog_Kind kind;
        Entry entry;
        const char* def;
        std::vector<std::string> keys;
    } cases[] = {
        {"dialog_keys_default.png", Dialog_Kind::text, Entry::amount, "37",
         {"1", "5", "9", "0", ",", ".", "OK", "Cancel"}},
        {"dialog_keys_text.png", Dialog_Kind::text, Entry::text, "", {"q", "m", "?123", "OK", "Cancel"}},
    };
    for (const auto& k : cases) {
        c.clear(make_color(30, 90, 160));
        Dialog_Box box(k.kind, "How many pounds of Purple Haze do you want to buy? You can buy up to 37.", k.def,
                       k.entry);
        box.show_keys();
        box.draw(c);
        auto px = c.read_screen();
        const Rect board = box.keys()->board();
        const RGBA_Pixel edge = at(px, 480, static_cast<int>(board.y));
        EXPECT_TRUE(edge.r > 200 && edge.g > 180 && edge.b < 120) << k.shot << ": the board's neon edge";
        for (const std::string& key : k.keys) EXPECT_GT(ink_in(px, box.keys()->key(key)->r), 15) << k.shot << " " << key;
        const Rect f = box.field_rect();
        const RGBA_Pixel in_field = at(px, static_cast<int>(f.x + 14), static_cast<int>(f.y + f.h / 2));
        if (*k.def) {
            EXPECT_TRUE(in_field.g > 200 && in_field.r < 150) << k.shot << ": the default is selected";
        }
        EXPECT_TRUE(c.save_png(test::shot_path(k.shot).string()));
    }
}

}  // namespace
}  // namespace zv
