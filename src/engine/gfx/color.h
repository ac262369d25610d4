#pragma once
#include <cstdint>

namespace zv {

// 24-bit colour with blue in the high byte and red in the low byte: 255 is red, 16711680 blue.
using Color = std::uint32_t;

constexpr Color c_white = 16777215;
constexpr Color c_black = 0;
constexpr Color c_red = 255;
constexpr Color c_green = 65280;
constexpr Color c_blue = 16711680;
constexpr Color c_yellow = 65535;
constexpr Color c_navy = 8388608;
constexpr Color c_grey = 8421504;
constexpr Color c_dark_grey = 4210752;

constexpr Color make_color(int r, int g, int b) {
    return static_cast<Color>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
constexpr int color_r(Color c) { return static_cast<int>(c & 255); }
constexpr int color_g(Color c) { return static_cast<int>((c >> 8) & 255); }
constexpr int color_b(Color c) { return static_cast<int>((c >> 16) & 255); }

// Blend of two colours; t = 0 gives a, t = 1 gives b.
Color mix_color(Color a, Color b, double t);

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

}  // namespace zv
