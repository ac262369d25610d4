#include "ui/ui_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zv {

std::vector<std::string> wrap_memo(Canvas& c, std::string_view text, int font, double width, double xscale) {
    std::vector<std::string> rows;
    std::string line, word;
    // The line's width is kept as the sum of its words' widths, and measured whole only when a word comes
    // near the limit, where a pixel of kerning could change the answer: a third of the measuring.
    double line_w = 0;
    const double space_w = c.measure(" ", font).w;
    const double limit = width - 3;
    const double near = std::max(8, font);
    auto take_word = [&](bool ends_line) {
        std::string w = word + " ";
        word.clear();
        double spaced = c.measure(" " + w, font).w;
        if (!line.empty() && std::fabs((line_w + spaced) * xscale - limit) <= near * std::fabs(xscale))
            line_w = c.measure(line, font).w;
        if ((line_w + spaced) * xscale < limit) {
            line += w;
            line_w += spaced - space_w;
        } else {
            rows.push_back(line);
            line = w;
            line_w = spaced - space_w;
        }
        if (ends_line) {
            rows.push_back(line);
            line.clear();
            line_w = 0;
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        bool escaped = i > 0 && text[i - 1] == '\\';
        if (ch == ' ') {
            take_word(false);
        } else if (ch == '\n' || (ch == '#' && !escaped)) {
            take_word(true);
        } else if (ch != '\r') {
            word += ch;
        }
    }
    // The last word has no space after it but is taken all the same.
    if (!word.empty()) take_word(false);
    if (!line.empty()) rows.push_back(line);
    return rows;
}


std::string shorten_text(Canvas& c, const std::string& text, int font, double xscale, double width) {
    auto fits = [&](const std::string& t) { return c.measure(t + "X", font).w * xscale <= width; };
    if (fits(text)) return text;
    std::size_t n = utf8_count(text);
    if (n <= 2) return text;
    // Widths grow with the length, so the longest prefix that fits is found by halving.
    std::size_t lo = 2, hi = n - 1;
    if (!fits(utf8_head(text, lo))) return utf8_head(text, lo);
    while (lo < hi) {
        std::size_t mid = (lo + hi + 1) / 2;
        if (fits(utf8_head(text, mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return utf8_head(text, lo);
}

bool same_char_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x < 128 && y < 128) {
            if (std::tolower(x) != std::tolower(y)) return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

}  // namespace zv
