#pragma once
// Small sums shared by the SDL canvas's source files.
#include <cmath>

#include <SDL.h>

#include "engine/gfx/canvas.h"
#include "engine/gfx/picture.h"

namespace zv::sdl_numbers {

inline SDL_Rect frame_rect(const Image::Impl& im, int frame) {
    auto at = im.cell(frame);
    return SDL_Rect{at.x, at.y, im.w, im.h};
}

// Beyond this, coordinates are junk; SDL's software rasterizer would overflow on them.
constexpr double coord_limit = Canvas::coord_limit;

inline bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= coord_limit; }
template <typename... T>
bool sane(double v, T... rest) {
    return sane(v) && sane(rest...);
}

inline double unit(double a) {
    if (!(a > 0)) return 0;
    return a > 1 ? 1 : a;
}

inline Uint8 to_byte(double a) { return static_cast<Uint8>(std::lround(unit(a) * 255)); }

inline SDL_Color sdl_color(Color c, Uint8 a) {
    return SDL_Color{static_cast<Uint8>(color_r(c)), static_cast<Uint8>(color_g(c)),
                     static_cast<Uint8>(color_b(c)), a};
}

// A colour of rect4's small picture of a gradient, gw x gh, at column i, row j: the corners blended at the
// middle of that pixel.
inline SDL_Color gradient_at(const SDL_Color& tl, const SDL_Color& tr, const SDL_Color& br, const SDL_Color& bl,
                             int gw, int gh, int i, int j) {
    auto lerp = [](double p, double q, double t) { return p + (q - p) * t; };
    double u = (i + 0.5) / gw, v = (j + 0.5) / gh;
    auto mix = [&](Uint8 SDL_Color::*ch) {
        double top = lerp(tl.*ch, tr.*ch, u), bottom = lerp(bl.*ch, br.*ch, u);
        return static_cast<Uint8>(std::lround(lerp(top, bottom, v)));
    };
    return SDL_Color{mix(&SDL_Color::r), mix(&SDL_Color::g), mix(&SDL_Color::b), 255};
}

}  // namespace zv::sdl_numbers
