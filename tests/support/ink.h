#pragma once
// Where text landed on the screen, read back from its pixels: for tests that check what lines up.
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/gfx/canvas.h"

namespace zv::test {

// One line of text inside a region: the rows it covers and the leftmost and rightmost inked columns.
struct Ink_Line {
    int top = 0, bottom = 0, left = 0, right = 0;
};

using Ink_Test = std::function<bool(const RGBA_Pixel&)>;

inline bool greenish(const RGBA_Pixel& p) { return p.g > 140 && p.r < 110 && p.b < 110; }
inline bool yellowish(const RGBA_Pixel& p) { return p.g > 140 && p.r > 140 && p.b < 110; }

// Lines are runs of pixel rows with ink in them; a screen of 960 pixels a row.
inline std::vector<Ink_Line> ink_lines(const std::vector<RGBA_Pixel>& screen, const Rect& r, const Ink_Test& ink,
                                       int screen_w = 960) {
    std::vector<Ink_Line> lines;
    bool open = false;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
        int left = -1, right = -1;
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(screen_w) +
                                  static_cast<std::size_t>(x);
            if (i < screen.size() && ink(screen[i])) {
                if (left < 0) left = x;
                right = x;
            }
        }
        if (left < 0) {
            open = false;
            continue;
        }
        if (!open) lines.push_back({y, y, left, right});
        Ink_Line& l = lines.back();
        l.bottom = y;
        l.left = std::min(l.left, left);
        l.right = std::max(l.right, right);
        open = true;
    }
    return lines;
}

// All the ink inside a region as one box (a row of text whose thin strokes leave gaps); none when blank.
inline std::optional<Ink_Line> ink_box(const std::vector<RGBA_Pixel>& screen, const Rect& r, const Ink_Test& ink,
                                       int screen_w = 960) {
    const auto lines = ink_lines(screen, r, ink, screen_w);
    if (lines.empty()) return std::nullopt;
    Ink_Line box = lines.front();
    for (const Ink_Line& l : lines) {
        box.bottom = l.bottom;
        box.left = std::min(box.left, l.left);
        box.right = std::max(box.right, l.right);
    }
    return box;
}

}  // namespace zv::test
