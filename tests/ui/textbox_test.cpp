#include <gtest/gtest.h>

#include "ui/ui.h"
#include "ui/ui_textbox.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// Boxes are 128 x 32 at (100, 100); a press in the middle opens the box's dialog.
class Ui_Textbox : public Ui_Test {
  protected:
    template <class T = ui_textbox>
    T& box(const std::string& text = "old") {
        T& b = make<T>(100, 100);
        b.uiTextValue = text;
        frames();
        return b;
    }
    void press_box() { click(150, 110); }
    void answer(Scripted_Answer::Kind k, const std::string& v = "") { engine.dialogs.queue({k, v}); }
};

struct Entry_Case {
    const char* name;
    int get_number;
    int limit;
    Scripted_Answer answer;
    std::string want;
    int modified;
};

const Entry_Case entry_cases[] = {
    {"a confirmed text replaces it", 0, 0, {Scripted_Answer::text, "new text"}, "new text", 1},
    {"an empty entry leaves the text", 0, 0, {Scripted_Answer::text, ""}, "old", 1},
    {"a cancelled box changes nothing", 0, 0, {Scripted_Answer::cancel, ""}, "old", 0},
    {"the limit cuts the entry", 0, 4, {Scripted_Answer::text, "abcdefgh"}, "abcd", 1},
    {"a number is written out", 1, 0, {Scripted_Answer::text, "42"}, "42", 1},
    {"a number box given words counts 0", 1, 0, {Scripted_Answer::text, "lots"}, "0", 1},
};

TEST_F(Ui_Textbox, TheConfirmedEntryBecomesTheText) {
    for (const Entry_Case& k : entry_cases) {
        auto& b = box();
        b.uiGetNumber = k.get_number;
        b.uiTextLimit = k.limit;
        engine.dialogs.queue(k.answer);
        press_box();
        frames(2);
        EXPECT_EQ(b.uiTextValue, k.want) << k.name;
        EXPECT_EQ(b.modified, k.modified) << k.name;
        EXPECT_EQ(b.uitextboxmsg, -1) << k.name;
        b.destroy();
        frames();
    }
}

TEST_F(Ui_Textbox, EveryControlIgnoresThePointerUntilTheAnswerComes) {
    auto& b = box();
    auto& other = make<ui_textbox>(400, 400);
    b.uiTextLabel = "Your name?";
    // The press opens the box; the scripted answer arrives with the next frame.
    down(150, 110);
    ASSERT_NE(b.uitextboxmsg, -1);
    EXPECT_EQ(other.uiMouseHandle, 0);
    EXPECT_EQ(b.uiMouseHandle, 0);
    answer(Scripted_Answer::text, "Al");
    up(150, 110);
    EXPECT_EQ(other.uiMouseHandle, 1);
    EXPECT_EQ(b.uiMouseHandle, 1);
    EXPECT_EQ(b.uiTextValue, "Al");
    EXPECT_EQ(engine.dialogs.log().back(), "text: Your name?");
}

TEST_F(Ui_Textbox, WithAnOwnerThePressGoesToTheOwnerAndNoBoxOpens) {
    auto& boss = owner();
    auto& b = box();
    b.uiEventObject = "Test_Owner";
    b.uiEventNum = 3;
    press_box();
    frames();
    ASSERT_EQ(boss.calls.size(), 1u);
    EXPECT_EQ(boss.calls[0].n, 3);
    EXPECT_TRUE(engine.dialogs.log().empty());
    EXPECT_EQ(b.uiMouseHandle, 1);
}

TEST_F(Ui_Textbox, APasswordOfThreeCharactersShowsTenMarks) {
    auto& b = box("abc");
    b.set_size(300, 32);
    b.uiPasswordChar = "*";
    EXPECT_EQ(b.shown_text(), "**********");
    frames();
    EXPECT_NE(drawn().text_of("**********"), nullptr);
    b.uiTextValue = "abcdefghijkl";
    EXPECT_EQ(b.shown_text(), "************");
}

TEST_F(Ui_Textbox, AHashIsDrawnAsItselfAndALongTextIsShortened) {
    auto& b = box("a#b");
    frames();
    EXPECT_NE(drawn().text_of("a\\#b"), nullptr);
    // 12 pixels a character at font 24: 128 pixels take 9 characters plus the "X".
    b.uiTextValue = "abcdefghijklmnop";
    frames();
    EXPECT_NE(drawn().text_of("abcdefghi"), nullptr);
    // Nine characters fit and the ninth is a "#": no half of its escape is left behind.
    b.uiTextValue = "abcdefgh#ijkl";
    frames();
    EXPECT_NE(drawn().text_of("abcdefgh"), nullptr);
    EXPECT_EQ(drawn().text_of("abcdefgh\\"), nullptr);
}

// Counts the measurements a fit takes; text is font / 2 pixels a character, as on the recording canvas.
class Counting_Canvas : public test::Null_Canvas {
  public:
    int measured = 0;
    Text_Size measure(std::string_view s, int font, bool bold) override {
        ++measured;
        return Null_Canvas::measure(s, font, bold);
    }
};

TEST(Fit_Text, KeepsTheLongestHeadThatFitsWithAnXAndNeverFewerThanTheMinimum) {
    struct Case {
        const char* name;
        std::string text;
        double width;
        std::string want;
    };
    // Font 20: 10 pixels a character, so 100 pixels hold 9 characters and the "X".
    const Case cases[] = {
        {"a text that fits stays whole", "abcdefghi", 100, "abcdefghi"},
        {"one too many loses its end", "abcdefghij", 100, "abcdefghi"},
        {"a long text keeps what fits", std::string(5000, 'a'), 100, std::string(9, 'a')},
        {"a narrow box keeps the minimum", "abcdefghij", 10, "abc"},
        {"a text below the minimum stays whole", "ab", 5, "ab"},
        // This canvas measures bytes: five two-byte letters and the "X" take 110 pixels, four fit.
        {"a cut falls between characters", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 100,
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
    };
    for (const Case& k : cases) {
        Counting_Canvas c;
        EXPECT_EQ(fit_text(c, k.text, 20, 1, k.width, 3), k.want) << k.name;
        // A pasted name of thousands of characters must not cost thousands of measurements every frame.
        EXPECT_LE(c.measured, 16) << k.name;
    }
}

TEST_F(Ui_Textbox, ThePlayerNameBoxStartsEmptyAndTakesEvenAnEmptyName) {
    std::vector<std::string> names;
    auto& b = box<ui_textbox_Playername>("Strawberry");
    b.on_name = [&](const std::string& n) { names.push_back(n); };

    answer(Scripted_Answer::text, "Maria#Two");
    press_box();
    frames();
    EXPECT_EQ(b.uiTextValue, "Maria#Two");
    EXPECT_EQ(names, std::vector<std::string>{"Maria#Two"});
    // Drawn with its line break, not as a literal "#".
    EXPECT_NE(drawn().text_of("Maria#Two"), nullptr);

    answer(Scripted_Answer::text, "");
    press_box();
    frames();
    EXPECT_EQ(b.uiTextValue, "");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], "");
}

TEST_F(Ui_Textbox, CancellingThePlayerNameBoxLeavesItEmptyAndTheNameAlone) {
    int calls = 0;
    auto& b = box<ui_textbox_Playername>("Strawberry");
    b.on_name = [&](const std::string&) { ++calls; };
    answer(Scripted_Answer::cancel);
    press_box();
    frames();
    EXPECT_EQ(b.uiTextValue, "");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(b.uiMouseHandle, 1);
}

}  // namespace
}  // namespace zv
