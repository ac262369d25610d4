#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// Plain bubbles (no picture on the recording canvas) are 240 x 140 with a text area 10 in from each edge.
// Font 20 is 10 pixels a character and 20 high: a wrapped line takes 21.
class Ui_Bubble : public Ui_Test {
  protected:
    ui_bubble& plain(const std::string& text, int pos = 0) {
        auto& b = make<ui_bubble>(300, 300);
        b.uiFont = 20;
        b.uiBubblePos = pos;
        b.uiAutoDestroy = 0;
        b.uiTextValue = text;
        frames();
        return b;
    }
    int live(std::string_view kind) { return static_cast<int>(engine.runtime.instances_of(kind, true).size()); }
};

TEST_F(Ui_Bubble, TheBubbleRoutinesBubbleClosesAfterItsTimeAndGoesWithItsLabel) {
    struct Case {
        std::size_t chars;
        int frames;
    } cases[] = {{12, 30}, {29, 30}, {75, 75}};
    for (const Case& k : cases) {
        ui_bubble& b = bubble(engine, 300, 300, std::string(k.chars, 'w'), 240, 0, 1);
        ASSERT_NE(b.label(), nullptr);
        EXPECT_EQ(b.label()->uiDrawOutlines, 1);
        EXPECT_EQ(b.label()->uiBackColor2, c_black);
        EXPECT_EQ(b.uiTextColor, c_white);
        frames(k.frames);
        EXPECT_FALSE(b.closing()) << k.chars;
        EXPECT_EQ(b.uiTextValue, "") << "the text was taken by the layout";
        frames();
        EXPECT_TRUE(b.closing()) << k.chars;
        // The fade takes 13 frames at the default speed, the first just now; then it is gone, label and all.
        frames(11);
        EXPECT_EQ(live("ui_bubble"), 1) << k.chars;
        frames();
        EXPECT_EQ(live("ui_bubble"), 0) << k.chars;
        EXPECT_EQ(live("ui_label"), 0) << k.chars;
    }
}

TEST_F(Ui_Bubble, AReleaseOnItClosesItAtOnce) {
    auto& b = plain("Psst. Over here.");
    EXPECT_EQ(b.box().y, 160);
    click(10, 10);
    EXPECT_FALSE(b.closing()) << "a release elsewhere";
    click(400, 230);
    EXPECT_TRUE(b.closing());
    auto& keep = plain("Stay a while.");
    keep.uiKillPress = 0;
    click(400, 230);
    EXPECT_FALSE(keep.closing());
    // Closing by the pop-down instead of the fade.
    keep.uiFadeOnKill = 0;
    keep.on_user(1, nullptr);
    frames(40);
    EXPECT_EQ(live("ui_bubble"), 0);
}

TEST_F(Ui_Bubble, ItLiesOnTheSideOfItsPointThatItsDirectionSays) {
    struct Case {
        int pos;
        double x, y;
    } cases[] = {{0, 300, 160}, {1, 300, 300}, {2, 60, 300}, {3, 60, 160}};
    for (const Case& k : cases) {
        auto& b = plain("One line", k.pos);
        EXPECT_EQ(b.box().x, k.x) << k.pos;
        EXPECT_EQ(b.box().y, k.y) << k.pos;
        ui_label* l = b.label();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->uiVisible, 1);
        EXPECT_EQ(l->width(), 220);
        // One line of 26 (20 + 1 + 5) centred in the area of 120 below the box's top + 10.
        EXPECT_EQ(l->x, k.x + 10) << k.pos;
        EXPECT_EQ(l->y, k.y + 10 + 47) << k.pos;
        b.destroy();
        frames();
    }
}

TEST_F(Ui_Bubble, ALongTextGrowsTheBubbleInProportion) {
    // Eight lines of about twenty characters: 8 x 21 + 5 = 173 against an area of 120.
    std::string words;
    for (int i = 0; i < 40; ++i) words += "deal ";
    auto& b = plain(words);
    const double text_h = static_cast<double>(b.label()->items.size()) * 21 + 5;
    ASSERT_GT(text_h, 120);
    const double grown = 140 + (text_h - 120) * 140 / 120;
    EXPECT_NEAR(b.box().h, grown, 1e-9);
    EXPECT_NEAR(b.box().y, 300 - grown, 1e-9) << "it grows upward from its point";
    EXPECT_NEAR(b.uiTextHeight, grown - 20, 1e-9);
    EXPECT_NEAR(b.label()->y, b.box().y + 10 + std::floor((grown - 20 - text_h) / 2), 1e-9);

    // A small bubble grows to at least uiBubbleMin of text area.
    auto& small = make<ui_bubble>(300, 300);
    small.uiFont = 20;
    small.uiAutoDestroy = 0;
    small.uiBubbleWidth = 120;  // 120 x 70, an area of 100 x 50
    small.uiBubbleMin = 150;
    small.uiTextValue = "one two three four five six";  // five lines: 110 high
    frames();
    EXPECT_EQ(small.label()->items.size(), 5u);
    EXPECT_NEAR(small.box().h, 70 + 100.0 * 70 / 50, 1e-9);
}

TEST_F(Ui_Bubble, WithoutTextItShowsItsBoxAloneAndACustomRoutineCanDrawIt) {
    Rect seen;
    Color back = 0, back2 = 1;
    ui_toolkit(engine)->routines.add_back_draw("Cloud", [&](double l, double t, double r, double bt, Color c1,
                                                            Color c2) {
        seen = {l, t, r - l, bt - t};
        back = c1;
        back2 = c2;
    });
    auto& b = plain("");
    EXPECT_EQ(b.label()->uiVisible, 0);
    EXPECT_EQ(drawn().filled(c_white).size(), 1u);
    b.uiCustomDrawBack = "Cloud";
    frames();
    EXPECT_EQ(seen.x, 300);
    EXPECT_EQ(seen.y, 160);
    EXPECT_EQ(seen.w, 240);
    EXPECT_EQ(back, c_white);
    EXPECT_EQ(back2, c_black);
    EXPECT_TRUE(drawn().filled(c_white).empty());
}

}  // namespace
}  // namespace zv
