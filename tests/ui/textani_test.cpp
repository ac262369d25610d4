/*
 * Drives ui_textani through the headless engine a frame at a time and checks the per-character
 * state it leaves: how many characters are typed, where each stands, its turn and its zoom. The
 * fixture builds the control, a test sets its options and then uiAnimated to 1, and frames()
 * advances the animation and redraws. Results are read from the control's own arrays and from the
 * texts recorded on the canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/backend/backend.h"
#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// Font 20: each character 10 wide on the recording canvas. The text is 200 x 40 at (100, 100).
class Ui_Textani : public Ui_Test {
  protected:
    ui_textani& text(const std::string& s, int effect = 0) {
        auto& t = make<ui_textani>(100, 100);
        t.set_size(200, 40);
        t.uiFont = 20;
        t.uiTextValue = s;
        t.uiTextEffect = effect;
        return t;
    }
    // Characters drawn this frame.
    std::string drawn_chars() {
        // Joins the texts of every control on screen in drawing order, so a test that compares the
        // whole string must not leave an earlier control alive. frames() clears the record before
        // each frame, so only the last one counts.
        std::string out;
        for (const auto& d : drawn().drawn_texts) out += d.text;
        return out;
    }
};

// The count comes from the frames elapsed since the start, rounded down, not from a whole number
// of frames per character. At 7 a second and 30 frames a second the first character is due at
// frame 5 (35 / 30), the second at frame 9 (63 / 30).
TEST_F(Ui_Textani, TheTypewriterRevealsAtItsRateWhateverTheRate) {
    const std::string line = "Nice ride, amigo.";  // 17 characters
    struct Case {
        const char* name;
        double speed;
    } cases[] = {
        {"three a second", 3}, {"seven, which does not divide the frame rate", 7},
        {"forty-five, above the frame rate", 45}, {"nothing", 0}, {"backwards", -2},
    };
    for (const Case& k : cases) {
        auto& t = text(line, 3);
        t.uiTypeSpeed = k.speed;
        t.uiAnimated = 1;
        for (int n = 1; n <= 90; ++n) {
            frames();
            // A negative speed counts as 0; a negative double must not reach the cast to size_t,
            // where the conversion is undefined.
            const double rate = std::max(0.0, k.speed);
            const auto want = static_cast<std::size_t>(std::min(17.0, std::floor(n * rate / frames_per_second)));
            ASSERT_EQ(t.typed(), want) << k.name << " after " << n << " frames";
            ASSERT_EQ(drawn_chars(), line.substr(0, want)) << k.name << " after " << n << " frames";
        }
        // uiAnimated is a start request that the control takes back, not a sign of running: at 3 a
        // second only 9 of the 17 characters are out by now, and it already reads 0.
        EXPECT_EQ(t.uiAnimated, 0);
        t.destroy();
        frames();
    }
}

TEST_F(Ui_Textani, AtThreeASecondACharacterComesEveryThirdOfASecond) {
    auto& t = text("Hey", 3);
    t.uiAnimated = 1;
    // 9 * 3 / 30 is 0.9, still no whole character; the tenth frame makes it 1 and the twentieth 2.
    frames(9);
    EXPECT_EQ(t.typed(), 0u);
    frames();
    EXPECT_EQ(t.typed(), 1u);
    frames(10);
    EXPECT_EQ(t.typed(), 2u);
    // Started again, it starts from nothing.
    t.uiAnimated = 1;
    frames();
    EXPECT_EQ(t.typed(), 0u);
}

TEST_F(Ui_Textani, TheTypewriterNeverShowsHalfACharacter) {
    auto& t = text("Jalape\xc3\xb1o", 3);  // "n" with a tilde is two bytes
    t.uiTypeSpeed = 30;
    t.uiAnimated = 1;
    // One character a frame, so seven frames reach the two-byte letter. The array holds 8
    // characters though the string has 9 bytes; counting bytes would cut the letter in two.
    frames(7);
    ASSERT_EQ(t.uiCArray.size(), 8u);
    EXPECT_EQ(drawn_chars(), "Jalape\xc3\xb1");
}

TEST(Typewriter_Count, NeverMoreThanTheTextAndNothingForANonsenseSpeed) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        long long frames;
        double speed;
        std::size_t shown;
    } cases[] = {{10, 3, 1}, {29, 3, 2}, {1, 45, 1}, {2, 45, 3}, {1000, 3, 17}, {5, 1e300, 17},
                 {5, inf, 17}, {5, nan, 0}, {5, 0, 0}, {0, 30, 0}};
    // 29 frames at 3 a second give 2.9, shown as 2, and 1000 frames give 100, cut to the 17 there
    // are. Huge and infinite speeds also end at 17, while NaN gives 0.
    for (const Case& k : cases) EXPECT_EQ(typewriter_count(k.frames, k.speed, 30, 17), k.shown) << k.speed;
}

// Three characters make a row 30 wide in a box from 100 to 300. Left starts at 105, centre at 185
// and right ends at 292, and the first character's middle lies 5 past the row's start: 110, 190
// and 267.
TEST_F(Ui_Textani, TheRowIsPlacedByItsAlignment) {
    struct Case {
        int align;
        double first_x;
    } cases[] = {{0, 110}, {1, 190}, {2, 267}};
    for (const Case& k : cases) {
        auto& t = text("ABC");
        t.uiAlignAni = k.align;
        t.uiAnimated = 1;
        frames();
        ASSERT_EQ(t.uiCArray.size(), 3u);
        // Each character is drawn centred in its own ten pixels.
        EXPECT_DOUBLE_EQ(t.uiCArrayXpos[0], k.first_x) << k.align;
        EXPECT_DOUBLE_EQ(t.uiCArrayXpos[2], k.first_x + 20) << k.align;
        EXPECT_DOUBLE_EQ(t.uiCArrayYpos[1], 120);
        EXPECT_EQ(drawn_chars(), "ABC");
        t.destroy();
        frames();
    }
}

TEST_F(Ui_Textani, AlternateCharactersSwingTheOtherWay) {
    auto& t = text("ABCD", 1);
    t.uiWobble = 10;
    t.uiPulse = 0.5;
    t.uiPulseSpeed = 0.1;
    t.uiAnimated = 1;
    // Three frames bring 3 degrees of turn and 0.3 of zoom; characters at odd places take both
    // with the opposite sign.
    frames(3);
    EXPECT_DOUBLE_EQ(t.uiCArrayRot[0], 3);
    EXPECT_DOUBLE_EQ(t.uiCArrayRot[1], -3);
    EXPECT_DOUBLE_EQ(t.uiCArrayRot[2], 3);
    EXPECT_NEAR(t.uiCArrayZoom[0], 1.3, 1e-9);
    EXPECT_NEAR(t.uiCArrayZoom[1], 0.7, 1e-9);
    EXPECT_TRUE(t.animators().empty()) << "its own oscillators, not the base's animations";
    // All alike, the turn accumulates: 1 + 2 + 3 degrees after three frames.
    auto& u = text("AB", 0);
    u.uiWobble = 10;
    u.uiAnimated = 1;
    frames(3);
    EXPECT_DOUBLE_EQ(u.uiCArrayRot[0], 6);
    EXPECT_DOUBLE_EQ(u.uiCArrayRot[1], 6);
}

TEST_F(Ui_Textani, OnAPathTheCharactersFollowItAndANegativeSpeedDropsOneALap) {
    auto& t = text("ABC");
    t.uiPath = Path{{{0, 0}, {100, 0}}, false};
    t.uiPathSpeed = -50;  // half the path a frame
    t.uiAnimated = 1;
    frames();
    // Relative to the control, from the path's start, each drawn in the middle of its ten pixels of path.
    EXPECT_DOUBLE_EQ(t.uiCArrayXpos[0], 105);
    EXPECT_DOUBLE_EQ(t.uiCArrayXpos[1], 115);
    EXPECT_DOUBLE_EQ(t.uiCArrayYpos[2], 100);
    frames();
    EXPECT_DOUBLE_EQ(t.uiCArrayXpos[0], 155);
    std::size_t dropped = 0;
    // The limit of 20 frames makes a control that never stops fail the check below instead of
    // hanging the test. Dropped characters must not come back, so first_shown() may only grow.
    for (int k = 0; k < 20 && t.moving(); ++k) {
        frames();
        EXPECT_GE(t.first_shown(), dropped);
        dropped = t.first_shown();
    }
    EXPECT_FALSE(t.moving());
    EXPECT_EQ(t.first_shown(), 3u);
    frames();
    EXPECT_EQ(drawn_chars(), "");

    // At no speed it sits at the start, in the path's own coordinates when absolute.
    auto& still = text("Z");
    still.uiPath = Path{{{300, 400}, {300, 200}}, false};
    still.uiPathAbsolute = 1;
    still.uiAnimated = 1;
    // Several frames show that it stays put: the middle of its ten pixels is 5 up the path from y
    // 400, and the control's own (100, 100) is not added.
    frames(5);
    EXPECT_DOUBLE_EQ(still.uiCArrayXpos[0], 300);
    EXPECT_DOUBLE_EQ(still.uiCArrayYpos[0], 395);
    ASSERT_NE(drawn().text_of("Z"), nullptr);
    EXPECT_DOUBLE_EQ(drawn().text_of("Z")->style.angle, 90) << "turned the way the path heads";
}

TEST_F(Ui_Textani, ACharacterPastTheEndOfAnOpenPathIsNotDrawn) {
    auto& t = text("ABCDEF");
    // The middles fall at 5, 15, 25 and 35; the fifth would be at 45, beyond the path's 40.
    t.uiPath = Path{{{0, 0}, {40, 0}}, false};
    t.uiAnimated = 1;
    frames();
    // Four characters of ten fill it; the rest have run off its end.
    EXPECT_EQ(drawn_chars(), "ABCD");
}

}  // namespace
}  // namespace zv
