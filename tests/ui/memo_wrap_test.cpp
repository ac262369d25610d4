/*
 * Checks how the toolkit breaks memo text into rows and cuts text that is too wide, against a
 * canvas with fixed character widths, so that expected rows can be worked out by hand. The wrap
 * tests compare whole row lists from a table, then rejoin the rows of a long text to show that no
 * word is lost or moved. The shorten tests check the cut, its lower limit and the UTF-8 helpers
 * that count characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/null_canvas.h"
#include "ui/ui_text.h"

namespace zv {
namespace {

using Rows = std::vector<std::string>;

struct Wrap_Case {
    const char* name;
    std::string text;
    double width;   // font 10 on the null canvas: 5 pixels a character; rows stay below width - 3
    double xscale;
    Rows rows;
};

// Every finished word carries a trailing space, so "a" comes back as "a ". At width 60 the limit
// is 57: "one two three" needs 13 x 5 = 65 and breaks, while "one two" needs 35 and stays.
const Wrap_Case wrap_cases[] = {
    {"a break", "a#b", 100, 1, {"a ", "b "}},
    {"an escaped break stays in its word", "a\\#b", 100, 1, {"a\\#b "}},
    {"words share a row while they fit", "one two three", 100, 1, {"one two three "}},
    {"the word that does not fit starts a row", "one two three", 60, 1, {"one two ", "three "}},
    {"a scale narrows the room", "one two three", 120, 2, {"one two ", "three "}},
    {"a word too wide goes alone, after an empty row", "wordtoowideforit", 60, 1, {"", "wordtoowideforit "}},
    {"a wide word amid others", "ab wordtoowideforit cd", 60, 1, {"ab ", "wordtoowideforit ", "cd "}},
    {"line feeds break, carriage returns vanish", "a\r\nb", 100, 1, {"a ", "b "}},
    {"two breaks leave a blank row", "a##b", 100, 1, {"a ", " ", "b "}},
    {"a closing break adds no row", "a#", 100, 1, {"a "}},
    {"nothing", "", 100, 1, {}},
};

TEST(Ui_Memo_Wrap, RowsOfTheTable) {
    test::Null_Canvas c;
    for (const Wrap_Case& k : wrap_cases) EXPECT_EQ(wrap_memo(c, k.text, 10, k.width, k.xscale), k.rows) << k.name;
}

TEST(Ui_Memo_Wrap, ALongTextKeepsEveryWordInOrder) {
    test::Null_Canvas c;
    std::string text;
    // No "#" survives wrapping, and each word gets a space whether a break or a space followed it,
    // so the expected text below uses spaces throughout.
    for (int i = 0; i < 500; ++i) text += "w" + std::to_string(i) + (i % 37 == 36 ? "#" : " ");
    Rows rows = wrap_memo(c, text, 10, 200);
    std::string joined;
    for (const std::string& r : rows) {
        EXPECT_LT(static_cast<Canvas&>(c).measure(r, 10).w, 200 + 5) << r;  // the trailing space may pass the limit
        joined += r;
    }
    std::string expected;
    for (int i = 0; i < 500; ++i) expected += "w" + std::to_string(i) + " ";
    EXPECT_EQ(joined, expected);
}

struct Shorten_Case {
    std::string text;
    double width;
    std::string shown;
};

TEST(Ui_Shorten, CutFromTheEndButNeverBelowTwoCharacters) {
    test::Null_Canvas c;  // font 10: 5 pixels a character
    // The cut leaves room for one more character: "Humboldt" needs (8 + 1) x 5 = 45, so 44 already
    // costs it a letter.
    const Shorten_Case cases[] = {
        {"Humboldt", 45, "Humboldt"}, {"Humboldt", 44, "Humbold"}, {"Humboldt", 20, "Hum"},
        {"Humboldt", 3, "Hu"},        {"Hu", 1, "Hu"},             {"", 0, ""},
    };
    for (const Shorten_Case& k : cases) EXPECT_EQ(shorten_text(c, k.text, 10, 1, k.width), k.shown) << k.width;
}

TEST(Ui_Shorten, CountsCharactersNotBytes) {
    EXPECT_EQ(utf8_count("caf\xc3\xa9"), 4u);
    EXPECT_EQ(utf8_head("caf\xc3\xa9s", 4), "caf\xc3\xa9");
    EXPECT_TRUE(same_char_ignoring_case("Q", "q"));
    // The two strings are the small and capital form of one accented letter, and they do not
    // match: ignoring case does not reach this pair.
    EXPECT_FALSE(same_char_ignoring_case("\xc3\xa9", "\xc3\x89"));
}

}  // namespace
}  // namespace zv
