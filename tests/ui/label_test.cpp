/*
 * Checks how labels lay out and draw their text: on one line or wrapped, aligned, outlined, scaled
 * and turned. Each test makes a label through the fixture, which draws it once, then changes
 * fields, runs another frame and reads the positions and styles recorded by the canvas. Expected
 * coordinates follow from the fixture's box and the fixed character size, so changing either means
 * working them out again.
 */
#include <gtest/gtest.h>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// Labels at (100, 100), 200 x 100, in font 20: 10 pixels a character and 20 high on the null canvas.
class Ui_Label : public Ui_Test {
  protected:
    // The first frame is run here, after size, font and text are set, so items and the recorded
    // drawing are ready on return. A field changed afterwards needs another frames() before it
    // shows.
    template <class L = ui_label>
    L& label(const std::string& text) {
        L& l = make<L>(100, 100);
        l.set_size(200, 100);
        l.uiFont = 20;
        l.uiTextValue = text;
        frames();
        return l;
    }
};

TEST_F(Ui_Label, ATextThatFitsIsOneLineWhateverBreaksItHolds) {
    // 9 characters make 90 pixels, well inside 200, so the # stays in the text as it is.
    auto& l = label("Cash:#$20");
    ASSERT_EQ(l.items.size(), 1u);
    EXPECT_EQ(l.items[0], "Cash:#$20");
    EXPECT_FALSE(l.multi_line());
    const auto* t = drawn().text_of("Cash:#$20");
    ASSERT_NE(t, nullptr);
    // Centred as one line: (100 - 21) / 2 in whole pixels.
    EXPECT_DOUBLE_EQ(t->y, 100 + 39);
    EXPECT_DOUBLE_EQ(t->x, 105);
}

TEST_F(Ui_Label, AWiderTextIsWrappedAndThenEveryBreakStartsALine) {
    auto& l = label("The shark wants his money#by Friday");
    EXPECT_TRUE(l.multi_line());
    // 35 characters would need 350 pixels. The first line is 160 wide with its space; "his" would
    // bring it to 190 and already goes to the next line. Every line keeps a trailing space, which
    // the lookups below must include.
    ASSERT_EQ(l.items, (std::vector<std::string>{"The shark wants ", "his money ", "by Friday "}));
    EXPECT_DOUBLE_EQ(l.uiCurHeight, 3 * 21);
    // The block is centred: (100 - 63) / 2 in whole pixels, then a line height and a pixel apart.
    EXPECT_DOUBLE_EQ(drawn().text_of("The shark wants ")->y, 118);
    EXPECT_DOUBLE_EQ(drawn().text_of("his money ")->y, 139);
    EXPECT_DOUBLE_EQ(drawn().text_of("by Friday ")->y, 160);

    // Without centring the block starts at the label's top edge.
    l.uiCenterWrap = 0;
    frames();
    EXPECT_DOUBLE_EQ(drawn().text_of("The shark wants ")->y, 100);
}

TEST_F(Ui_Label, ANewTextIsLaidOutOnTheNextDrawing) {
    auto& l = label("The shark wants his money by Friday");
    l.uiTextValue = "Paid";
    frames();
    // The old text was wrapped, so both the rows and the multi-line state have to be replaced.
    EXPECT_EQ(l.items, std::vector<std::string>{"Paid"});
    EXPECT_FALSE(l.multi_line());
}

TEST_F(Ui_Label, TheAnchorFollowsTheAlignment) {
    struct Case {
        int align;
        double x;
    } cases[] = {{0, 105}, {1, 200}, {2, 292}};
    // The text is 150 pixels wide and stays on one line. Left is 5 pixels in, centre is 100 + 200
    // / 2, right is 8 pixels short of 300.
    for (const Case& k : cases) {
        auto& l = label("");
        l.uiTextValue = "STASH: 0/20 MAX";
        l.uiAlign = k.align;
        frames();
        const auto* t = drawn().text_of("STASH: 0/20 MAX");
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(t->x, k.x) << k.align;
        EXPECT_EQ(t->style.halign, k.align);
        // Removed before the next case, so that lookup finds only its own label's text.
        l.destroy();
        frames();
    }
}

TEST_F(Ui_Label, OutlinesAndShadowsAreDrawnUnderTheTextInTheSecondColour) {
    auto& l = label<ui_Label_Cash>("Cash: $900");
    l.uiDrawOutlines = 2;
    l.uiDrawShadows = 1;
    // White sets the text apart from the green copies, which are counted by colour.
    l.uiTextColor = c_white;
    frames();
    int under = 0;
    for (const auto& t : drawn().drawn_texts) under += t.style.color == c_green;
    // Eight copies for each of the two outline rings, and one for the shadow.
    EXPECT_EQ(under, 2 * 8 + 1);
    ASSERT_FALSE(drawn().drawn_texts.empty());
    // The text itself has to be drawn last, or the copies would cover it.
    EXPECT_EQ(drawn().drawn_texts.back().style.color, c_white);
    // The outermost ring sits two pixels off.
    const auto* text = drawn().text_of("Cash: $900");
    double x0 = drawn().drawn_texts.back().x;
    bool ring = false;
    for (const auto& t : drawn().drawn_texts) ring = ring || (t.x == x0 - 2 && t.style.color == c_green);
    EXPECT_TRUE(ring);
    EXPECT_NE(text, nullptr);
}

TEST_F(Ui_Label, APulseScalesTheTextAndTheSquashFlattensIt) {
    auto& l = label("Wobbly");
    l.uiAniPulse = 0.25;
    l.uiAniWobble = 10;
    l.uiAngle = 5;
    frames();
    const auto* t = drawn().text_of("Wobbly");
    EXPECT_DOUBLE_EQ(t->style.xscale, 1.25);
    EXPECT_DOUBLE_EQ(t->style.yscale, 1.25);
    // The wobble is added to the label's own angle: 5 + 10.
    EXPECT_DOUBLE_EQ(t->style.angle, 15);
    l.uiPulseJello = 1;
    frames();
    t = drawn().text_of("Wobbly");
    EXPECT_DOUBLE_EQ(t->style.xscale, 1.25);
    EXPECT_DOUBLE_EQ(t->style.yscale, 0.75);
    // The squash goes by the size of the pulse, not its sign: -0.25 still widens to 1.25 and
    // flattens to 0.75.
    l.uiAniPulse = -0.25;
    frames();
    t = drawn().text_of("Wobbly");
    EXPECT_DOUBLE_EQ(t->style.xscale, 1.25);
    EXPECT_DOUBLE_EQ(t->style.yscale, 0.75);
}

TEST_F(Ui_Label, LabelsNeverTakeTheFocus) {
    auto& l = label("Title");
    // Even as part of a form, and clicked inside its box, it stays unfocused.
    l.inForm = 1;
    click(150, 150);
    EXPECT_EQ(l.isFocused, 0);
}

TEST_F(Ui_Label, OneLineLabelsSitTenPixelsInAndCentredDown) {
    auto& q = label<ui_Label_Quotes>("\"Cash rules everything around me\"");
    const auto* t = drawn().text_of("\"Cash rules everything around me\"");
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->x, 110);  // never shortened, never wrapped
    // (100 - 20) / 2 = 40, without the extra pixel a line of the plain label has. The 33
    // characters need 330 pixels and run past the box.
    EXPECT_DOUBLE_EQ(t->y, 140);
    q.destroy();
    auto& s = label<ui_Label_Splash>("ZORVANE");
    s.uiFont = 10;
    frames();
    t = drawn().text_of("ZORVANE");
    ASSERT_NE(t, nullptr);
    // The splash label draws in its own font whatever uiFont says.
    EXPECT_EQ(t->style.font, ui_Label_Splash::splash_font);
    EXPECT_TRUE(t->style.bold);
}

}  // namespace
}  // namespace zv
