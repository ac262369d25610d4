// The dialog's rows and a box's cut text measure less than they did, and must come out exactly as they did: the
// layout as it was is kept here and both are run, with the game's own fonts, over a table of texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_session.h"
#include "engine/dialogs/dialog_box.h"
#include "support/null_canvas.h"
#include "ui/ui_text.h"
#include "ui/ui_textbox.h"

namespace zv {
namespace {

// Gives the index just after the character at i by skipping UTF-8 continuation bytes: for a
// two-byte letter at 0 it returns 2. Past the end it returns the size, so callers can step without
// a check.
std::size_t next_char_before(const std::string& s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// wrap_text as it was: every word measured with the row twice, the rest of a long word copied at every cut.
std::vector<std::string> wrap_text_before(Canvas& c, const std::string& text, int font, double width) {
    // Starts with one paragraph, so an empty text still gives one empty row.
    std::vector<std::string> paras(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escaped "#" keeps its backslash in the row and does not break; the extra step skips
        // the "#" that was just taken.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '#') {
            paras.back() += "\\#";
            ++i;
        } else if (text[i] == '#' || text[i] == '\n') {
            paras.emplace_back();
        } else {
            paras.back() += text[i];
        }
    }
    std::vector<std::string> out;
    for (const std::string& p : paras) {
        std::string line;
        std::size_t i = 0;
        if (p.empty()) out.emplace_back();
        while (i < p.size()) {
            // Words end at single spaces, so two spaces make an empty word between them and "a  b"
            // keeps both. Leading spaces vanish, because an empty row takes the next word without
            // a space before it.
            std::size_t j = p.find(' ', i);
            std::string word = p.substr(i, j == std::string::npos ? std::string::npos : j - i);
            i = j == std::string::npos ? p.size() : j + 1;
            std::string trial = line.empty() ? word : line + " " + word;
            if (!line.empty() && c.measure(trial, font).w > width) {
                out.push_back(line);
                line = word;
            } else {
                line = trial;
            }
            // Moves an index back to the start of its character, so that a cut never splits a
            // UTF-8 sequence.
            const auto boundary = [&](std::size_t k) {
                while (k > 0 && k < line.size() && (static_cast<unsigned char>(line[k]) & 0xC0) == 0x80) --k;
                return k;
            };
            const auto too_wide = [&](std::size_t k) { return c.measure(line.substr(0, k), font).w > width; };
            for (bool over = line.size() > 1 && too_wide(line.size()); over && line.size() > 1;) {
                std::size_t fits = 0, wide = 0;
                // Doubles the reach until a piece is too wide, which keeps the measured pieces
                // short even in a very long word. At 5 pixels a character and a width of 95, 16
                // characters fit and 32 do not.
                for (std::size_t reach = 16; wide == 0; reach *= 2) {
                    std::size_t k = boundary(std::min(line.size(), reach));
                    if (k <= fits) k = next_char_before(line, fits);
                    if (too_wide(k)) wide = k;
                    else if (k == line.size()) break;
                    else fits = k;
                }
                over = wide != 0;
                if (!over) break;
                // Halves the gap between the longest piece known to fit and the shortest known to
                // be too wide, until they are neighbouring characters. From 16 and 32 it tries 24,
                // 20, 18 and 19, and cuts at 19.
                while (next_char_before(line, fits) < wide) {
                    std::size_t mid = boundary(fits + (wide - fits) / 2);
                    if (mid <= fits) mid = next_char_before(line, fits);
                    (too_wide(mid) ? wide : fits) = mid;
                }
                // Takes at least one character even if it is wider than the row; without that the
                // line would never get shorter and the loop would not end.
                const std::size_t cut = fits > 0 ? fits : next_char_before(line, 0);
                out.push_back(line.substr(0, cut));
                line = line.substr(cut);
            }
        }
        // A paragraph of nothing but spaces leaves the line empty and gives no row, unlike an
        // empty paragraph, which gave one above.
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

// fit_text as it was: the whole text measured first, then the cut halved down from the whole length.
std::string fit_text_before(Canvas& c, const std::string& text, int font, double xscale, double width,
                            std::size_t min_chars, bool literal) {
    // Cuts first and escapes afterwards, so k counts characters of the text itself and an escape
    // is never cut in half.
    auto drawn = [&](std::size_t k) { return literal ? literal_text(utf8_head(text, k)) : utf8_head(text, k); };
    const std::size_t n = utf8_count(text);
    // The added "X" reserves room for one more character after the text.
    auto too_wide = [&](std::size_t k) { return c.measure(drawn(k) + "X", font).w * xscale > width; };
    if (n <= min_chars || !too_wide(n)) return drawn(n);
    // Throughout the loop wide is too wide, and fits either fits or is the minimum, which is never
    // measured. For "Humboldt" at 5 pixels a character, width 44 and a minimum of 2, it tries 5, 6
    // and 7 and keeps 7.
    std::size_t fits = min_chars, wide = n;
    while (wide - fits > 1) {
        const std::size_t mid = fits + (wide - fits) / 2;
        (too_wide(mid) ? wide : fits) = mid;
    }
    return drawn(fits);
}

// Words of every length, a "#" or a line feed now and then: a long paragraph of a hand-edited file.
std::string long_prose(std::size_t words) {
    const char* pieces[] = {"a",     "dealer", "sold",  "Thornbuckle", "six",  "pounds", "of",   "Maui",
                            "Wowie", "to",     "the",   "loan",        "shark's", "cousin", "in", "Humboldt,",
                            "\xc3\xa9t\xc3\xa9", "$1,000", "\\#1", "WWWWWW", "iiii", "--"};
    std::string s;
    for (std::size_t i = 0; i < words; ++i) {
        // The index depends on i alone, so the prose is the same on every run and a failure can be
        // repeated. The i / 3 term shifts the order, so the pieces do not simply repeat in one
        // cycle.
        s += pieces[(i * 7 + i / 3) % std::size(pieces)];
        s += i % 97 == 96 ? "#" : i % 211 == 210 ? "\n" : i % 13 == 12 ? "  " : " ";
    }
    return s;
}

// Covers the empty text, a single character, breaks and escapes, runs of spaces, characters of two
// to four bytes, bytes that are not valid UTF-8, words far wider than any row, and long prose.
std::vector<std::string> layout_texts() {
    return {
        "",
        "x",
        "The price of a good time has gone up again.",
        "\"Never trust a man who counts his money twice.\" - Somebody's uncle, twice",
        "Line one#line two##after a blank\\#three\nand a fourth",
        "  spaces   before,  between   and after  ",
        "\xc3\xa9\xc3\xa9\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\x8c\xb4 caf\xc3\xa9 na\xc3\xafve",
        "\xff\xfe\x80 not \xc3\x28 utf-8 at all",
        std::string(300, 'W'),
        std::string(6000, 'y'),
        "short words then " + std::string(3000, 'm') + " and on again",
        std::string(700, '#'),
        long_prose(60),
        long_prose(1500),
    };
}

TEST(Text_Layout, DialogRowsComeOutAsTheyDidBefore) {
    Headless_Session s;
    Canvas& c = s.engine->canvas;
    // A second canvas with simple widths runs the same texts, so agreement does not rest on the
    // fonts' measurements alone.
    test::Null_Canvas plain;
    for (const std::string& text : layout_texts())
        for (int font : {14, 18, 20})
            for (double width : {600.0, 300.0, 95.0, 5.0}) {
                EXPECT_EQ(wrap_text(c, text, font, width), wrap_text_before(c, text, font, width))
                    << text.substr(0, 40) << " font " << font << " width " << width;
                EXPECT_EQ(wrap_text(plain, text, font, width), wrap_text_before(plain, text, font, width))
                    << text.substr(0, 40) << " font " << font << " width " << width;
            }
}

TEST(Text_Layout, ABoxCutsItsTextWhereItDidBefore) {
    Headless_Session s;
    Canvas& c = s.engine->canvas;
    for (std::string text : layout_texts()) {
        // Counts bytes, so it shortens the 6000 letter word and leaves the short texts whole. The
        // loop takes its text by value because of this cut.
        text = text.substr(0, 5000);  // a box holds a line: the longest a player can paste
        // Tries each mix of font, width, minimum, escaping and scale: 2 x 3 x 2 x 2 x 2 = 48
        // comparisons for a text.
        for (int font : {14, 20})
            for (double width : {300.0, 100.0, 10.0})
                for (std::size_t min_chars : {std::size_t{0}, std::size_t{3}})
                    for (bool literal : {false, true})
                        for (double xscale : {1.0, 0.75})
                            EXPECT_EQ(fit_text(c, text, font, xscale, width, min_chars, literal),
                                      fit_text_before(c, text, font, xscale, width, min_chars, literal))
                                << text.substr(0, 40) << " font " << font << " width " << width;
    }
}

}  // namespace
}  // namespace zv
