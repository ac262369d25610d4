// Shaded triangles filled on the CPU for the software renderer, with the very sums SDL's own rasterizer
// uses: the same whole-pixel corners, edge tests, top-left rule and colour divisions, so every pixel comes
// out as SDL would make it. SDL tests each pixel of a triangle's box and divides four times for each one
// inside; here each row's span is worked out once and the colours are stepped along it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/backend/sdl/sdl_canvas.h"

namespace zv {

namespace {

using i64 = std::int64_t;

struct Fixed_Point {
    i64 x, y;
};

// SDL's corners are whole pixels in fixed point with one bit of fraction, cut toward zero.
constexpr int fp_bits = 1;
// Within these, SDL's 32-bit sums cannot overflow, so 64-bit ones here give the same answers.
constexpr float corner_limit = 4096;
constexpr int target_limit = 8192;
// Below this many pixels of box, reading the pixels back costs more than SDL's own way.
constexpr int min_cpu_pixels = 1024;

i64 cross(const Fixed_Point& a, const Fixed_Point& b, i64 cx, i64 cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool top_left(const Fixed_Point& a, const Fixed_Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

i64 floor_div(i64 n, i64 d) {  // d > 0
    i64 q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

SDL_Rect box_of(const Fixed_Point& a, const Fixed_Point& b, const Fixed_Point& c) {
    i64 x1 = std::min({a.x, b.x, c.x}), x2 = std::max({a.x, b.x, c.x});
    i64 y1 = std::min({a.y, b.y, c.y}), y2 = std::max({a.y, b.y, c.y});
    return SDL_Rect{static_cast<int>(x1 >> fp_bits), static_cast<int>(y1 >> fp_bits),
                    static_cast<int>((x2 - x1) >> fp_bits), static_cast<int>((y2 - y1) >> fp_bits)};
}

// One colour channel along a row: the quotient SDL divides out at each pixel, stepped without dividing.
struct Channel {
    i64 q = 0, rem = 0, dq = 0, dr = 0;
    void start(i64 n, i64 step, i64 area) {
        q = n / area;  // n >= 0 inside the triangle
        rem = n % area;
        dq = floor_div(step, area);
        dr = step - dq * area;
    }
    void next(i64 area) {
        rem += dr;
        const i64 carry = rem >= area;  // no branch: it goes either way from pixel to pixel
        rem -= carry * area;
        q += dq + carry;
    }
};

// Fills one triangle into `px`, the pixels of `region` (ARGB8888, row by row), drawing only inside `clip`.
void fill_triangle(const Fixed_Point d[3], const SDL_Color c[3], const SDL_Rect& clip, const SDL_Rect& region,
                   std::vector<Uint32>& px) {
    i64 area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    SDL_Rect box = box_of(d[0], d[1], d[2]);
    if (!SDL_IntersectRect(&box, &clip, &box)) return;

    const bool clockwise = area > 0;
    area = std::llabs(area);
    const i64 sign = clockwise ? 1 : -1;
    // Steps of the three edge functions for one pixel across and one down.
    const i64 sx[3] = {sign * ((d[1].y - d[2].y) << fp_bits), sign * ((d[2].y - d[0].y) << fp_bits),
                       sign * ((d[0].y - d[1].y) << fp_bits)};
    const i64 sy[3] = {sign * ((d[2].x - d[1].x) << fp_bits), sign * ((d[0].x - d[2].x) << fp_bits),
                       sign * ((d[1].x - d[0].x) << fp_bits)};
    // At the middle of the box's first pixel.
    const i64 px0 = (static_cast<i64>(box.x) << fp_bits) + (1 << fp_bits) / 2;
    const i64 py0 = (static_cast<i64>(box.y) << fp_bits) + (1 << fp_bits) / 2;
    i64 row[3] = {sign * cross(d[1], d[2], px0, py0), sign * cross(d[2], d[0], px0, py0),
                  sign * cross(d[0], d[1], px0, py0)};
    const i64 bias[3] = {top_left(d[1], d[2], clockwise) ? 0 : -1, top_left(d[2], d[0], clockwise) ? 0 : -1,
                         top_left(d[0], d[1], clockwise) ? 0 : -1};
    const Uint8 SDL_Color::*ch[3] = {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b};
    i64 step[3];
    for (int k = 0; k < 3; ++k) step[k] = sx[0] * (c[0].*ch[k]) + sx[1] * (c[1].*ch[k]) + sx[2] * (c[2].*ch[k]);

    for (int y = 0; y < box.h; ++y) {
        // The pixels where every edge function plus its bias is at least zero.
        i64 lo = 0, hi = box.w - 1;
        for (int e = 0; e < 3 && lo <= hi; ++e) {
            i64 k = row[e] + bias[e];
            if (sx[e] > 0)
                lo = std::max(lo, -floor_div(k, sx[e]));
            else if (sx[e] < 0)
                hi = std::min(hi, floor_div(k, -sx[e]));
            else if (k < 0)
                hi = -1;
        }
        if (lo <= hi) {
            Channel chan[3];
            for (int k = 0; k < 3; ++k) {
                i64 n = 0;
                for (int e = 0; e < 3; ++e) n += (row[e] + lo * sx[e]) * (c[e].*ch[k]);
                chan[k].start(n, step[k], area);
            }
            Uint32* out = px.data() + static_cast<std::size_t>(box.y + y - region.y) * region.w +
                          (box.x - region.x);
            for (i64 x = lo; x <= hi; ++x) {
                out[x] = 0xFF000000u | static_cast<Uint32>(chan[0].q) << 16 | static_cast<Uint32>(chan[1].q) << 8 |
                         static_cast<Uint32>(chan[2].q);
                for (auto& k : chan) k.next(area);
            }
        }
        for (int e = 0; e < 3; ++e) row[e] += sy[e];
    }
}

}  // namespace

bool Sdl_Canvas::fill_on_cpu(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    if (!software_ || fills_by_sdl || blend_ != Blend::normal || targets_.empty()) return false;
    const std::size_t n = idx.empty() ? v.size() : idx.size();
    // Opaque and shaded only: a blended fill goes through SDL's blitters, and one colour is quick in SDL.
    bool shaded = false;
    for (const SDL_Vertex& p : v) {
        if (p.color.a != 255) return false;
        shaded = shaded || p.color.r != v[0].color.r || p.color.g != v[0].color.g || p.color.b != v[0].color.b;
        if (!(std::fabs(p.position.x) <= corner_limit && std::fabs(p.position.y) <= corner_limit)) return false;
    }
    if (!shaded || n < 3) return false;

    const Target& t = targets_.back();
    Uint32 format = 0;
    int tw = 0, th = 0;
    float scale_x = 0, scale_y = 0;
    SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
    if (SDL_QueryTexture(t.tex->get(), &format, nullptr, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        tw > target_limit || th > target_limit || scale_x != 1 || scale_y != 1)
        return false;
    // Where SDL would let a fill reach: the frame, inside the clip.
    SDL_Rect clip = t.area, whole{0, 0, tw, th};
    if (t.clip) {
        SDL_Rect c{t.clip->x + t.area.x, t.clip->y + t.area.y, t.clip->w, t.clip->h};
        SDL_IntersectRect(&t.area, &c, &clip);
    }
    if (!SDL_IntersectRect(&clip, &whole, &clip)) return true;

    std::vector<Fixed_Point> corner(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        corner[i] = {(static_cast<i64>(static_cast<int>(v[i].position.x)) + t.area.x) << fp_bits,
                     (static_cast<i64>(static_cast<int>(v[i].position.y)) + t.area.y) << fp_bits};
    auto at = [&](std::size_t i) { return idx.empty() ? i : static_cast<std::size_t>(idx[i]); };
    SDL_Rect region{0, 0, 0, 0};
    for (std::size_t i = 0; i + 2 < n; i += 3) {
        SDL_Rect b = box_of(corner[at(i)], corner[at(i + 1)], corner[at(i + 2)]);
        if (!SDL_IntersectRect(&b, &clip, &b)) continue;
        if (region.w == 0)
            region = b;
        else
            SDL_UnionRect(&region, &b, &region);
    }
    if (region.w == 0) return true;
    if (region.w * region.h < min_cpu_pixels) return false;

    std::vector<Uint32> px(static_cast<std::size_t>(region.w) * region.h);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool read = SDL_RenderReadPixels(renderer_, &region, SDL_PIXELFORMAT_ARGB8888, px.data(), region.w * 4) == 0;
    if (read) {
        for (std::size_t i = 0; i + 2 < n; i += 3) {
            const Fixed_Point d[3] = {corner[at(i)], corner[at(i + 1)], corner[at(i + 2)]};
            const SDL_Color c[3] = {v[at(i)].color, v[at(i + 1)].color, v[at(i + 2)].color};
            fill_triangle(d, c, clip, region, px);
        }
        SDL_UpdateTexture(t.tex->get(), &region, px.data(), region.w * 4);
    }
    apply_target();
    return read;
}

}  // namespace zv
