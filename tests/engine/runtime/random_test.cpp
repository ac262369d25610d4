/*
 * Checks the random source and the conversions between numbers and text. The random tests drive
 * one generator object through a fixed seed or a queue of forced draws, so no result depends on
 * chance. The text tests run tables of cases through the formatter and two parsers, which differ
 * in what they do with a number too large for a double.
 */
#include "engine/runtime/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "engine/runtime/number_text.h"

namespace zv {
namespace {

TEST(Random, FixedSeedRepeatsAndReseedDoesNothing) {
    Clock clock;
    // Both generators get the same seed, so one differing draw out of 50 would show that reseed()
    // had disturbed the fixed seed in b.
    Random a(clock), b(clock);
    a.fix_seed(42);
    b.fix_seed(42);
    b.reseed();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.whole(1, 1000), b.whole(1, 1000));
}

TEST(Random, WholeCoversBothEndsAndNothingElse) {
    Clock clock;
    Random r(clock);
    r.fix_seed(3);
    std::set<std::int64_t> seen;
    // With 2000 draws over four values a missed end is practically impossible, and the set also
    // exposes a 16 or a 21.
    for (int i = 0; i < 2000; ++i) seen.insert(r.whole(17, 20));
    EXPECT_EQ(seen, (std::set<std::int64_t>{17, 18, 19, 20}));
    for (int i = 0; i < 1000; ++i) {
        double v = r.real(0.5, 1.5);
        EXPECT_GE(v, 0.5);
        EXPECT_LE(v, 1.5);
    }
}

TEST(Random, ForcedDrawsComeFirstAndAreCheckedAgainstTheRange) {
    Clock clock;
    Random r(clock);
    r.force({3, 1, 100});
    EXPECT_EQ(r.whole(1, 5), 3);
    EXPECT_EQ(r.whole(1, 5), 1);
    // 100 lies outside 1..5, so the draw throws rather than being clamped. It is used up all the
    // same: the queue is empty afterwards.
    EXPECT_THROW(r.whole(1, 5), Forced_Draw_Error);
    EXPECT_EQ(r.forced_left(), 0u);
    std::vector<std::string> names{"a", "b", "c"};
    // A forced draw for pick() is a zero-based index, so 2 gives the third name.
    r.force({2});
    EXPECT_EQ(r.pick(names), "c");
}

TEST(Random, ShuffleKeepsTheElements) {
    Clock clock;
    Random r(clock);
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    r.shuffle(v);
    // A multiset ignores order but counts duplicates, so a lost or doubled element fails.
    std::multiset<int> s(v.begin(), v.end());
    EXPECT_EQ(s, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Number_Text, WholeNumbersHaveNoDecimalsOthersTwo) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{20000, "20000"}, {0, "0"}, {-0.0, "0"}, {-15, "-15"}, {2.5, "2.50"},
                 {26875.000000000004, "26875.00"}, {0.126, "0.13"}, {1e15, "1000000000000000"}};
    for (const auto& c : cases) EXPECT_EQ(num_text(c.v), c.text) << c.v;
}

TEST(Number_Text, ParseAcceptsPlainNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        double v;
    } cases[] = {{"10", true, 10},    {" 2.5 ", true, 2.5}, {"-3", true, -3}, {"", false, 0},
                 {"abc", false, 0},   {"10abc", false, 0},  {"inf", false, 0}, {"nan", false, 0},
                 {"1e999", false, 0}, {"0x10", false, 0}};
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(parse_number(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.v) << c.text;
        }
    }
}

TEST(Number_Text, AnAmountTooLongToReadIsMoreThanAnything) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::string digits400(400, '9');
    struct Case {
        std::string text;
        bool ok;
        double v;
    } cases[] = {{"10", true, 10},          {" 2.5 ", true, 2.5},         {"1e309", true, inf},
                 {digits400, true, inf},    {"-" + digits400, true, -inf}, {"-1e309", true, -inf},
                 {"1e-400", true, 0},       {"12345678901234567890123", true, 1.2345678901234568e22},
                 {"", false, 0},            {"abc", false, 0},            {"inf", false, 0},
                 {"nan", false, 0},         {"1e309x", false, 0},         {"0x10", false, 0}};
    for (const auto& c : cases) {
        // Starts at -1 so that the 0 expected for 1e-400 must have been written by the parser.
        // Overflow gives a signed infinity, yet the word "inf" is still refused.
        double v = -1;
        EXPECT_EQ(parse_amount(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.v) << c.text;
        }
    }
}

}  // namespace
}  // namespace zv
