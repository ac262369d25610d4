/*
 * Checks colour mixing and the names of keys, both as plain functions from value to value with no
 * canvas involved. Mixing is compared with colours worked out by hand, then with std::lround over
 * a dense sweep of fractions and channel values. Key names are read, written back and read again
 * in upper and lower case.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/input/keys.h"

namespace zv {
namespace {

TEST(GfxColor, MixBlendsEachChannelAndClampsTheFraction) {
    // At 0.5 red is 127.5 and rounds up to 128, green is 50 and blue 150. Fractions outside 0 to 1
    // give the nearer end, and NaN gives the first colour.
    const Color a = make_color(0, 100, 200), b = make_color(255, 0, 100);
    struct Case {
        double t;
        Color want;
    } cases[] = {
        {0, a},
        {1, b},
        {0.5, make_color(128, 50, 150)},
        {-3, a},
        {7, b},
        {std::numeric_limits<double>::quiet_NaN(), a},
    };
    for (const auto& c : cases) EXPECT_EQ(mix_color(a, b, c.t), c.want) << "t = " << c.t;
}

TEST(GfxColor, MixRoundsEachChannelAsLroundDoes) {
    // Fractions that land each channel on or right beside a half, and a spread of others.
    std::vector<double> ts{0.5, 0.25, 0.75, 1.0 / 3, 2.0 / 3, 0.1, 0.9};
    for (int k = 1; k < 255; ++k) {
        // Going from 0 to 255, this fraction lands on k + 0.5, so k = 1 gives 1.5. Its two
        // neighbouring doubles fall just beside the half.
        const double t = (k + 0.5) / 255;
        ts.insert(ts.end(), {t, std::nextafter(t, 0.0), std::nextafter(t, 1.0)});
    }
    ts.insert(ts.end(), {std::nextafter(0.5, 0.0), std::nextafter(0.5 / 255, 0.0)});
    // Failures are counted because the loops make about ten million comparisons, too many for a
    // check each.
    int wrong = 0;
    for (double t : ts)
        for (int x = 0; x < 256; x += 5)
            for (int y = 0; y < 256; ++y) {
                // Blue runs opposite to red, so one call tests a rising and a falling channel.
                const Color got = mix_color(make_color(x, 0, 255 - x), make_color(y, 0, 255 - y), t);
                const int r = static_cast<int>(std::lround(x + (y - x) * t));
                const int b = static_cast<int>(std::lround((255 - x) + ((255 - y) - (255 - x)) * t));
                if (color_r(got) != r || color_b(got) != b) ++wrong;
            }
    EXPECT_EQ(wrong, 0);
}

TEST(GfxColor, BlueSitsInTheHighByte) {
    EXPECT_EQ(color_r(c_red), 255);
    EXPECT_EQ(color_b(c_blue), 255);
    EXPECT_EQ(make_color(255, 255, 0), c_yellow);
    EXPECT_EQ(mix_color(c_red, c_blue, 0.5), make_color(128, 0, 128));
}

TEST(GfxKeys, EveryNamedKeyReadsBackAndCaseDoesNotMatter) {
    struct Case {
        const char* name;
        Key key;
    } cases[] = {
        {"Enter", Key::enter}, {"Escape", Key::escape}, {"Backspace", Key::backspace}, {"Tab", Key::tab},
        {"Delete", Key::del},  {"Left", Key::left},     {"Right", Key::right},         {"Up", Key::up},
        {"Down", Key::down},   {"Home", Key::home},     {"End", Key::end},             {"Shift", Key::shift},
        {"Ctrl", Key::ctrl},   {"Alt", Key::alt},       {"Space", Key::space},         {"F11", Key::f11},
        {"PageUp", Key::page_up}, {"PageDown", Key::page_down},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(key_from_name(c.name), c.key) << c.name;
        EXPECT_EQ(key_name(c.key), c.name);
        std::string upper = c.name, lower = c.name;
        // The cast matters because std::toupper is undefined for negative values other than EOF.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(key_from_name(upper), c.key) << upper;
        EXPECT_EQ(key_from_name(lower), c.key) << lower;
    }
}

TEST(GfxKeys, UnknownNamesAreNone) {
    // Near misses: a name must match as a whole, with no spaces or newline trimmed.
    for (const char* name : {"", "Enterr", " Enter", "Page Up", "F12", "\xff\xfe", "Escape\n"})
        EXPECT_EQ(key_from_name(name), Key::none) << name;
}

}  // namespace
}  // namespace zv
