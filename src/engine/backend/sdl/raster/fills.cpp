// Large fills of triangles done on the CPU for the software renderer, with the very sums SDL's own
// rasterizer and blitter use: the same whole-pixel corners, edge tests, top-left rule, colour divisions and
// blend, so every pixel comes out as SDL would make it. SDL tests each pixel of a triangle's box, divides
// four times for each shaded one, and blends a see-through triangle through a box-sized copy of its own;
// here each row's span is worked out once and the colours are stepped along it. Large see-through copies
// at their own size are blended here too, with the sums of SDL's blitter.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/sdl_canvas_numbers.h"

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
// Smaller see-through copies are left to SDL: reading both sides back costs more than it spares.
constexpr i64 min_cpu_copy = 128 * 128;
// How many pixels of each side such a copy holds at once.
constexpr i64 copy_band_pixels = 32 * 1024;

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
    // The step is the triangle's: divided once for all its rows.
    void set_step(i64 step, i64 area) {
        dq = floor_div(step, area);
        dr = step - dq * area;
    }
    void start(i64 n, i64 area) {
        q = n / area;  // n >= 0 inside the triangle
        rem = n % area;
    }
    void next(i64 area) {
        rem += dr;
        const i64 carry = rem >= area;  // no branch: it goes either way from pixel to pixel
        rem -= carry * area;
        q += dq + carry;
    }
};

Uint32 argb(Uint32 a, Uint32 r, Uint32 g, Uint32 b) { return a << 24 | r << 16 | g << 8 | b; }

// SDL's blend of a see-through pixel over another, as its MMX blitter for same-format pixels sums it:
// each byte of the two weighted by the source's alpha and cut to whole numbers apart, and the target's
// alpha weighted too. Two bytes at a time: no product spills into its neighbour.
struct Blend_Over {
    Uint32 s, a, keep, src;  // keep = 255 - a; src: the source's own weighted bytes
    explicit Blend_Over(Uint32 p) : s(p), a(p >> 24), keep(255 - a), src(weigh(p | 0xFF000000u, a)) {}
    static Uint32 weigh(Uint32 p, Uint32 w) {
        return ((((p & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu) | ((((p >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u);
    }
    // Fully see-through and fully opaque pixels are left and copied as they are.
    Uint32 over(Uint32 d) const { return a == 0 ? d : a == 255 ? s : src + weigh(d, keep); }
};

// One colour blended over a run of pixels, four at a time where SSE2 is there: the same sums in 16-bit lanes.
void blend_span(Uint32* out, i64 count, const Blend_Over& b) {
    if (b.a == 0) return;
    if (b.a == 255) {
        std::fill(out, out + count, b.s);
        return;
    }
    i64 x = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi16(static_cast<short>(b.keep)), zero = _mm_setzero_si128();
    const __m128i src = _mm_set1_epi32(static_cast<int>(b.src));
    for (; x + 4 <= count; x += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), 8);
        __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_add_epi8(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; x < count; ++x) out[x] = b.over(out[x]);
}

// A row of a see-through picture blended over the target's, pixel by pixel as Blend_Over sums it, four at
// a time where SSE2 is there. SDL's blitter goes a pixel at a time; a list's picture is mostly pixels of
// no alpha, which pass here four at once.
void blend_row(const Uint32* s, Uint32* d, i64 count) {
    i64 x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255), all_255 = _mm_set1_epi16(255);
    const __m128i alpha_lanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    for (; x + 4 <= count; x += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i a = _mm_srli_epi32(sp, 24);
        const __m128i none = _mm_cmpeq_epi32(a, zero), whole = _mm_cmpeq_epi32(a, full);
        if (_mm_movemask_epi8(none) == 0xFFFF) continue;
        __m128i* out = reinterpret_cast<__m128i*>(d + x);
        if (_mm_movemask_epi8(whole) == 0xFFFF) {
            _mm_storeu_si128(out, sp);
            continue;
        }
        const __m128i dp = _mm_loadu_si128(out);
        // Each pixel's alpha in its four 16-bit lanes: the source's weights (its own alpha weighed by 255)
        // and the target's (255 - alpha in all four).
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i a_lo = _mm_unpacklo_epi32(a2, a2), a_hi = _mm_unpackhi_epi32(a2, a2);
        auto half = [&](__m128i sv, __m128i dv, __m128i av) {
            const __m128i from = _mm_srli_epi16(_mm_mullo_epi16(sv, _mm_or_si128(av, alpha_lanes)), 8);
            return _mm_add_epi16(from, _mm_srli_epi16(_mm_mullo_epi16(dv, _mm_xor_si128(av, all_255)), 8));
        };
        const __m128i lo = half(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), a_lo);
        const __m128i hi = half(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), a_hi);
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        // Pixels of no alpha are left, opaque ones copied, as SDL does.
        const __m128i kept = _mm_or_si128(_mm_and_si128(none, dp), _mm_and_si128(whole, sp));
        _mm_storeu_si128(out, _mm_or_si128(_mm_andnot_si128(_mm_or_si128(none, whole), mixed), kept));
    }
#endif
    for (; x < count; ++x) d[x] = Blend_Over(s[x]).over(d[x]);
}

#if defined(__SSE2__)
// Where every sum of a triangle fits 32 bits, so that four channels can step side by side.
constexpr i64 lane_limit = i64{1} << 29;

// The opaque shaded pixels of a row: Channel's very steps for blue, green, red and alpha side by side in
// 32-bit lanes, packed into a pixel as they go. Each quotient is a colour byte, so the packing cuts nothing.
void shaded_span(Uint32* out, i64 count, const Channel& r, const Channel& g, const Channel& b, const Channel& a,
                 i64 area) {
    auto lanes = [&](i64 Channel::*f) {
        return _mm_setr_epi32(static_cast<int>(b.*f), static_cast<int>(g.*f), static_cast<int>(r.*f),
                              static_cast<int>(a.*f));
    };
    __m128i q = lanes(&Channel::q), rem = lanes(&Channel::rem);
    const __m128i dq = lanes(&Channel::dq), dr = lanes(&Channel::dr);
    const __m128i whole = _mm_set1_epi32(static_cast<int>(area)), below = _mm_set1_epi32(static_cast<int>(area - 1));
    for (i64 x = 0; x < count; ++x) {
        const __m128i words = _mm_packs_epi32(q, q);
        out[x] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
        rem = _mm_add_epi32(rem, dr);
        const __m128i carry = _mm_cmpgt_epi32(rem, below);  // all ones where a whole area was passed
        rem = _mm_sub_epi32(rem, _mm_and_si128(carry, whole));
        q = _mm_sub_epi32(_mm_add_epi32(q, dq), carry);
    }
}
#endif

// Which pixels of a triangle SDL fills: its box inside the clip, and in each row of the box the pixels
// where every edge function plus its bias is at least zero.
struct Triangle_Rows {
    i64 area = 0;  // twice the triangle's, in fixed point: the colours' divisor
    SDL_Rect box{0, 0, 0, 0};
    i64 sx[3] = {}, sy[3] = {};  // steps of the three edge functions for one pixel across and one down
    i64 row[3] = {};             // the edge functions at the middle of the current row's first pixel
    i64 bias[3] = {};

    // False when nothing of it is drawn.
    bool start(const Fixed_Point d[3], const SDL_Rect& clip) {
        area = cross(d[0], d[1], d[2].x, d[2].y);
        if (area == 0) return false;
        box = box_of(d[0], d[1], d[2]);
        if (!SDL_IntersectRect(&box, &clip, &box)) return false;
        const bool clockwise = area > 0;
        area = std::llabs(area);
        const i64 sign = clockwise ? 1 : -1;
        const i64 x[3] = {(d[1].y - d[2].y) << fp_bits, (d[2].y - d[0].y) << fp_bits, (d[0].y - d[1].y) << fp_bits};
        const i64 y[3] = {(d[2].x - d[1].x) << fp_bits, (d[0].x - d[2].x) << fp_bits, (d[1].x - d[0].x) << fp_bits};
        const i64 px0 = (static_cast<i64>(box.x) << fp_bits) + (1 << fp_bits) / 2;
        const i64 py0 = (static_cast<i64>(box.y) << fp_bits) + (1 << fp_bits) / 2;
        const i64 at[3] = {cross(d[1], d[2], px0, py0), cross(d[2], d[0], px0, py0), cross(d[0], d[1], px0, py0)};
        const bool tl[3] = {top_left(d[1], d[2], clockwise), top_left(d[2], d[0], clockwise),
                            top_left(d[0], d[1], clockwise)};
        for (int e = 0; e < 3; ++e) {
            sx[e] = sign * x[e];
            sy[e] = sign * y[e];
            row[e] = sign * at[e];
            bias[e] = tl[e] ? 0 : -1;
        }
        return true;
    }
    // The current row's pixels lo..hi from the box's left; none when lo > hi.
    void span(i64& lo, i64& hi) const {
        lo = 0;
        hi = box.w - 1;
        for (int e = 0; e < 3 && lo <= hi; ++e) {
            i64 k = row[e] + bias[e];
            if (sx[e] > 0)
                lo = std::max(lo, -floor_div(k, sx[e]));
            else if (sx[e] < 0)
                hi = std::min(hi, floor_div(k, -sx[e]));
            else if (k < 0)
                hi = -1;
        }
    }
    void down() {
        for (int e = 0; e < 3; ++e) row[e] += sy[e];
    }
};

// Fills one triangle into `px`, the pixels of `region` (ARGB8888, row by row), drawing only inside `clip`;
// `blend` as SDL blends a fill that is not opaque, else the colours are written as they are.
void fill_triangle(const Fixed_Point d[3], const SDL_Color c[3], bool blend, const SDL_Rect& clip,
                   const SDL_Rect& region, Uint32* px) {
    Triangle_Rows t;
    if (!t.start(d, clip)) return;
    const i64 area = t.area;
    const SDL_Rect& box = t.box;
    const i64* sx = t.sx;
    const i64* row = t.row;
    auto same = [](const SDL_Color& p, const SDL_Color& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    const bool uniform = same(c[0], c[1]) && same(c[1], c[2]);
    // The weights add up to the area, so an alpha all three corners share comes out as it is.
    const bool one_alpha = c[0].a == c[1].a && c[1].a == c[2].a;
    const Uint8 SDL_Color::*ch[4] = {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b, &SDL_Color::a};
    const int channels = one_alpha ? 3 : 4;
    i64 step[4] = {};
    Channel stepped[4];
    for (int k = 0; k < channels; ++k) {
        step[k] = sx[0] * (c[0].*ch[k]) + sx[1] * (c[1].*ch[k]) + sx[2] * (c[2].*ch[k]);
        stepped[k].set_step(step[k], area);
    }
#if defined(__SSE2__)
    bool in_lanes = !uniform && !blend && area < lane_limit;
    for (int k = 0; k < channels && in_lanes; ++k) in_lanes = std::llabs(step[k]) < lane_limit;
#endif

    for (int y = 0; y < box.h; ++y, t.down()) {
        i64 lo = 0, hi = 0;
        t.span(lo, hi);
        if (lo <= hi) {
            Uint32* out = px + static_cast<std::size_t>(box.y + y - region.y) * region.w +
                          (box.x - region.x) + lo;
            const i64 count = hi - lo + 1;
            if (uniform) {
                const Uint32 colour = argb(c[0].a, c[0].r, c[0].g, c[0].b);
                if (!blend)
                    std::fill(out, out + count, colour);
                else
                    blend_span(out, count, Blend_Over(colour));
            } else {
                Channel chan[4] = {stepped[0], stepped[1], stepped[2], stepped[3]};
                for (int k = 0; k < channels; ++k) {
                    i64 n = 0;
                    for (int e = 0; e < 3; ++e) n += (row[e] + lo * sx[e]) * (c[e].*ch[k]);
                    chan[k].start(n, area);
                }
                if (one_alpha) chan[3].q = c[0].a;  // stays: no step
                Channel r = chan[0], g = chan[1], b = chan[2], al = chan[3];
#if defined(__SSE2__)
                if (in_lanes) {
                    shaded_span(out, count, r, g, b, al, area);
                } else
#endif
                if (one_alpha && !blend) {
                    const Uint32 a = Uint32{c[0].a} << 24;
                    for (i64 x = 0; x < count; ++x) {
                        out[x] = a | static_cast<Uint32>(r.q) << 16 | static_cast<Uint32>(g.q) << 8 |
                                 static_cast<Uint32>(b.q);
                        r.next(area);
                        g.next(area);
                        b.next(area);
                    }
                } else {
                    for (i64 x = 0; x < count; ++x) {
                        const Uint32 a = one_alpha ? c[0].a : static_cast<Uint32>(al.q);
                        const Uint32 colour = argb(a, static_cast<Uint32>(r.q), static_cast<Uint32>(g.q),
                                                   static_cast<Uint32>(b.q));
                        out[x] = blend ? Blend_Over(colour).over(out[x]) : colour;
                        r.next(area);
                        g.next(area);
                        b.next(area);
                        if (!one_alpha) al.next(area);
                    }
                }
            }
        }
    }
}

// The rectangles an opaque fill of one colour covers, as SDL fills its triangles: each row's spans joined,
// and rows that are alike one rectangle.
std::vector<SDL_Rect> covered(const std::vector<Fixed_Point>& corner, const std::vector<std::size_t>& order,
                              const SDL_Rect& clip) {
    struct Span {
        int y, x1, x2;  // x2 past the last pixel
    };
    std::vector<Span> spans;
    for (std::size_t i = 0; i + 2 < order.size(); i += 3) {
        const Fixed_Point d[3] = {corner[order[i]], corner[order[i + 1]], corner[order[i + 2]]};
        Triangle_Rows t;
        if (!t.start(d, clip)) continue;
        for (int y = 0; y < t.box.h; ++y, t.down()) {
            i64 lo = 0, hi = 0;
            t.span(lo, hi);
            if (lo <= hi)
                spans.push_back(Span{t.box.y + y, t.box.x + static_cast<int>(lo), t.box.x + static_cast<int>(hi) + 1});
        }
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x1 < b.x1; });
    std::vector<Span> joined;
    for (const Span& sp : spans)
        if (!joined.empty() && joined.back().y == sp.y && sp.x1 <= joined.back().x2)
            joined.back().x2 = std::max(joined.back().x2, sp.x2);
        else
            joined.push_back(sp);
    // A row of one span that is the last row's one span again makes that rectangle a row taller.
    std::vector<SDL_Rect> out;
    bool last_alone = false;
    for (std::size_t i = 0; i < joined.size();) {
        std::size_t next = i;
        while (next < joined.size() && joined[next].y == joined[i].y) ++next;
        const bool alone = next == i + 1;
        const Span& sp = joined[i];
        if (alone && last_alone && out.back().y + out.back().h == sp.y && out.back().x == sp.x1 &&
            out.back().w == sp.x2 - sp.x1)
            ++out.back().h;
        else
            for (std::size_t k = i; k < next; ++k)
                out.push_back(SDL_Rect{joined[k].x1, joined[k].y, joined[k].x2 - joined[k].x1, 1});
        last_alone = alone;
        i = next;
    }
    return out;
}

// Whether SDL blends see-through fills here with the blitter Blend_Over copies (on other processors it
// has others, with other sums).
bool sdl_blends_as_mmx() {
#if defined(__x86_64__) || defined(_M_X64)
    static const bool mmx = SDL_HasMMX() && !SDL_Has3DNow();
    return mmx;
#else
    return false;
#endif
}

// Where SDL's linear stretch of n source pixels over m samples, and how many samples at each end it
// holds at the first and last pixel: its own sums, in 16.16 fixed point.
struct Stretch_Steps {
    int start = 0, step = 0, left = 0, right = 0;
    Stretch_Steps(int n, int m) {
        step = (n << 16) / m;
        const i64 half = i64{step} * 0x8000;
        start = static_cast<int>((half + 0x8000) >> 16) - 0x8000;
        int at = start;
        for (int i = 0; i < m; ++i, at += step)
            if (at < 0)
                ++left;
            else if (static_cast<int>(static_cast<Uint32>(at) >> 16) > n - 2)
                ++right;
    }
};
constexpr int frac_bits = 7, frac_one = 1 << frac_bits;
int frac_of(int at) { return static_cast<int>(static_cast<Uint32>(at >> (16 - frac_bits)) & (frac_one - 1)); }

// Whether SDL stretches with the SSE2 loop stretched_row copies (elsewhere it rounds in between).
bool sdl_stretches_as_sse2() {
#if defined(__x86_64__) || defined(_M_X64)
    static const bool sse2 = SDL_HasSSE2();
    return sse2;
#else
    return false;
#endif
}

// rect4's small picture, channel by channel (blue, green, red, as the bytes of an ARGB8888 pixel lie).
struct Gradient_Picture {
    int gw, gh;
    bool columns_alike;  // every row one colour
    std::vector<std::array<int, 3>> px;

    Gradient_Picture(int w, int h, SDL_Color tl, SDL_Color tr, SDL_Color br, SDL_Color bl)
        : gw(w), gh(h), columns_alike(SDL_memcmp(&tl, &tr, sizeof tl) == 0 && SDL_memcmp(&bl, &br, sizeof bl) == 0),
          px(static_cast<std::size_t>(w) * h) {
        for (int j = 0; j < gh; ++j)
            for (int i = 0; i < gw; ++i) {
                auto& p = px[static_cast<std::size_t>(j) * gw + i];
                if (columns_alike && i > 0) {
                    p = px[static_cast<std::size_t>(j) * gw];
                } else {
                    SDL_Color c = sdl_numbers::gradient_at(tl, tr, br, bl, gw, gh, i, j);
                    p = {c.b, c.g, c.r};
                }
            }
    }
    int at(int row, int col, int k) const { return px[static_cast<std::size_t>(row) * gw + col][k]; }
};

// Row `i` of the picture stretched over `out` (across.m pixels), `at_h` being where SDL's step down the
// picture stands at that row.
void stretched_row(const Gradient_Picture& pic, const Stretch_Steps& across, const Stretch_Steps& down, int rows,
                   int i, int at_h, Uint32* out, int w) {
    const bool padded = i < down.left || i > rows - 1 - down.right;
    const int row0 = padded ? (i < down.left ? 0 : pic.gh - 1) : static_cast<int>(static_cast<Uint32>(at_h) >> 16);
    const int row1 = padded ? row0 : row0 + 1;
    const int f0 = padded ? 0 : frac_of(at_h), f1 = frac_one - f0;
    // Each column of the picture blended down to this row, kept whole (SSE2 keeps 16 bits).
    auto column = [&](int col, int k) { return pic.at(row0, col, k) * f1 + pic.at(row1, col, k) * f0; };
    auto sample = [&](int col, int fw) {
        Uint32 p = 0xFF000000u;
        for (int k = 0; k < 3; ++k) {
            const int v = (column(col, k) * (frac_one - fw) + column(col + 1, k) * fw) >> (2 * frac_bits);
            p |= static_cast<Uint32>(std::min(v, 255)) << (8 * k);
        }
        return p;
    };
    if (pic.columns_alike) {
        std::fill(out, out + w, sample(0, 0));
        return;
    }
    const int middle = w - across.left - across.right;
    Uint32* o = out;
    for (int k = 0; k < across.left; ++k) *o++ = sample(0, 0);
    int at_w = across.start + across.left * across.step;
    for (int k = 0; k < middle; ++k, at_w += across.step)
        *o++ = sample(static_cast<int>(static_cast<Uint32>(at_w) >> 16), frac_of(at_w));
    for (int k = 0; k < across.right; ++k) *o++ = sample(pic.gw - 2, frac_one);
}

}  // namespace

// Where an opaque gradient of x, y, w, h stretched from a gw x gh picture lands in the target's texture,
// when it can be made here: nothing when SDL would stretch it its own way (unstretched, or cut by an edge,
// which SDL then works out in floating point).
std::optional<SDL_Rect> Sdl_Canvas::stretch_place(double x, double y, double w, double h, int gw, int gh) const {
    if (!software_ || fills_by_sdl || !sdl_stretches_as_sse2()) return std::nullopt;
    const Sdl_Target t = sdl_target();
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t.tex, &format, nullptr, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888)
        return std::nullopt;
    // The copy's place as SDL takes it: whole pixels, cut toward zero.
    SDL_Rect dst{static_cast<int>(static_cast<float>(x)) + t.area.x, static_cast<int>(static_cast<float>(y)) + t.area.y,
                 static_cast<int>(static_cast<float>(w)), static_cast<int>(static_cast<float>(h))};
    if (dst.w <= 0 || dst.h <= 0 || (dst.w == gw && dst.h == gh)) return std::nullopt;
    SDL_Rect clip = t.area, whole{0, 0, tw, th}, inside;
    if (t.clip) {
        SDL_Rect c{t.clip->x + t.area.x, t.clip->y + t.area.y, t.clip->w, t.clip->h};
        SDL_IntersectRect(&t.area, &c, &clip);
    }
    if (!SDL_IntersectRect(&clip, &whole, &clip) || !SDL_IntersectRect(&dst, &clip, &inside) ||
        !SDL_RectEquals(&inside, &dst))
        return std::nullopt;
    return dst;
}

// An opaque gradient made as SDL stretches rect4's small picture into the target, each pixel from the two
// nearest rows and columns of the picture weighted in 128ths as SDL's SSE2 loop sums them, but written
// straight into the target without the picture. A picture whose columns are alike gives rows of one colour.
bool Sdl_Canvas::stretch_on_cpu(double x, double y, double w, double h, int gw, int gh, SDL_Color tl, SDL_Color tr,
                                SDL_Color br, SDL_Color bl) {
    const std::optional<SDL_Rect> place = stretch_place(x, y, w, h, gw, gh);
    if (!place) return false;
    const SDL_Rect dst = *place;
    const Gradient_Picture pic(gw, gh, tl, tr, br, bl);
    const Stretch_Steps across(gw, dst.w), down(gh, dst.h);
    // A few rows at a time, so no copy the size of the whole gradient is made.
    constexpr int band = 32;
    std::unique_ptr<Uint32[]> rows(new Uint32[static_cast<std::size_t>(dst.w) * std::min(band, dst.h)]);
    SDL_RenderFlush(renderer_);  // what is queued for the target goes first
    int at_h = down.start;
    for (int y0 = 0; y0 < dst.h; y0 += band) {
        const int n = std::min(band, dst.h - y0);
        for (int r = 0; r < n; ++r, at_h += down.step)
            stretched_row(pic, across, down, dst.h, y0 + r, at_h, rows.get() + static_cast<std::size_t>(r) * dst.w, dst.w);
        SDL_Rect part{dst.x, dst.y + y0, dst.w, n};
        SDL_UpdateTexture(target_texture(), &part, rows.get(), dst.w * 4);
    }
    return true;
}

// Where SDL would let drawing on the current target reach, in the target's pixels: the frame, inside the
// clip; empty when nothing shows. Nothing when the target is not one these sums can stand in for SDL on.
std::optional<SDL_Rect> Sdl_Canvas::cpu_reach() const {
    const Sdl_Target t = sdl_target();
    Uint32 format = 0;
    int tw = 0, th = 0;
    float scale_x = 0, scale_y = 0;
    SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
    if (SDL_QueryTexture(t.tex, &format, nullptr, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        tw > target_limit || th > target_limit || scale_x != 1 || scale_y != 1)
        return std::nullopt;
    SDL_Rect clip = t.area, whole{0, 0, tw, th};
    if (t.clip) {
        SDL_Rect c{t.clip->x + t.area.x, t.clip->y + t.area.y, t.clip->w, t.clip->h};
        SDL_IntersectRect(&t.area, &c, &clip);
    }
    if (!SDL_IntersectRect(&clip, &whole, &clip)) return SDL_Rect{0, 0, 0, 0};
    return clip;
}

bool Sdl_Canvas::fill_on_cpu(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    if (!software_ || fills_by_sdl || blend() != Blend::normal || v.empty()) return false;
    const std::size_t n = idx.empty() ? v.size() : idx.size();
    if (n < 3) return false;
    // SDL picks the blend from the first corner; an added fill goes through blitters not copied here.
    const bool blend = v.front().color.a != 255;
    if (blend && !sdl_blends_as_mmx()) return false;
    for (const SDL_Vertex& p : v)
        if (!(std::fabs(p.position.x) <= corner_limit && std::fabs(p.position.y) <= corner_limit)) return false;
    auto at = [&](std::size_t i) { return idx.empty() ? i : static_cast<std::size_t>(idx[i]); };
    // SDL looks for pairs of triangles that make a rectangle by their shared corners; a triangle naming one
    // corner twice could look like half of one.
    for (std::size_t i = 0; i + 2 < n; i += 3)
        if (at(i) == at(i + 1) || at(i + 1) == at(i + 2) || at(i) == at(i + 2)) return false;
    // Corners that are not there are SDL's to refuse.
    for (int k : idx)
        if (k < 0 || static_cast<std::size_t>(k) >= v.size()) return false;

    const Sdl_Target t = sdl_target();
    const std::optional<SDL_Rect> reach = cpu_reach();
    if (!reach) return false;
    if (SDL_RectEmpty(&*reach)) return true;
    const SDL_Rect clip = *reach;

    std::vector<Fixed_Point> corner(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        corner[i] = {(static_cast<i64>(static_cast<int>(v[i].position.x)) + t.area.x) << fp_bits,
                     (static_cast<i64>(static_cast<int>(v[i].position.y)) + t.area.y) << fp_bits};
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

    // An opaque fill of one colour changes only the pixels it covers, to that colour: they are filled as
    // rectangles, and nothing is read back.
    const SDL_Color one = v.front().color;
    const bool one_colour = !blend && std::all_of(v.begin(), v.end(), [&](const SDL_Vertex& p) {
        return p.color.r == one.r && p.color.g == one.g && p.color.b == one.b && p.color.a == one.a;
    });
    if (one_colour) {
        std::vector<std::size_t> order(n - n % 3);
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = at(i);
        const std::vector<SDL_Rect> rects = covered(corner, order, clip);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, one.r, one.g, one.b, one.a);
        const bool drawn =
            rects.empty() || SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size())) == 0;
        apply_target();
        return drawn;
    }

    // Not cleared: it is read over at once.
    std::unique_ptr<Uint32[]> px(new Uint32[static_cast<std::size_t>(region.w) * region.h]);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool read = SDL_RenderReadPixels(renderer_, &region, SDL_PIXELFORMAT_ARGB8888, px.get(), region.w * 4) == 0;
    if (read) {
        for (std::size_t i = 0; i + 2 < n; i += 3) {
            const Fixed_Point d[3] = {corner[at(i)], corner[at(i + 1)], corner[at(i + 2)]};
            const SDL_Color c[3] = {v[at(i)].color, v[at(i + 1)].color, v[at(i + 2)].color};
            fill_triangle(d, c, blend, clip, region, px.get());
        }
        SDL_UpdateTexture(t.tex, &region, px.get(), region.w * 4);
    }
    apply_target();
    return read;
}

const std::vector<char>* Sdl_Canvas::ink_rows(SDL_Texture* tex, int w, int h) {
    const auto stamp = drawn_at_.find(tex);
    if (stamp == drawn_at_.end()) return nullptr;
    Ink_Rows& known = ink_rows_[tex];
    if (known.at == stamp->second && known.w == w && known.h == h) return &known.rows;
    known = Ink_Rows{};
    std::vector<Uint32> row(static_cast<std::size_t>(w));
    std::vector<char> rows(static_cast<std::size_t>(h), 0);
    SDL_SetRenderTarget(renderer_, tex);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool read = true;
    for (int y = 0; y < h && read; ++y) {
        const SDL_Rect r{0, y, w, 1};
        read = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, row.data(), w * 4) == 0;
        rows[static_cast<std::size_t>(y)] = std::any_of(row.begin(), row.end(), [](Uint32 p) { return (p >> 24) != 0; });
    }
    apply_target();
    if (!read) return nullptr;
    // Reading set no pixel of it; only what is drawn next can.
    known = Ink_Rows{stamp->second, w, h, std::move(rows)};
    return &known.rows;
}

// A see-through copy at its own size, blended as SDL's blitter for same-format pixels would: both sides are
// read back, blended by Blend_Over's sums and the result written over the target's part.
bool Sdl_Canvas::blend_copy_on_cpu(SDL_Texture* tex, const SDL_Rect& src, double dx, double dy) {
    if (!software_ || fills_by_sdl || blend() != Blend::normal || !sdl_blends_as_mmx()) return false;
    if (static_cast<i64>(src.w) * src.h < min_cpu_copy || !(std::fabs(dx) <= corner_limit) ||
        !(std::fabs(dy) <= corner_limit) || dx != std::floor(dx) || dy != std::floor(dy))
        return false;
    // Only a texture that can be drawn into: SDL keeps static ones run-length coded and blends those
    // another way.
    Uint32 format = 0;
    int access = 0, sw = 0, sh = 0;
    if (SDL_QueryTexture(tex, &format, &access, &sw, &sh) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_TARGET || src.x < 0 || src.y < 0 || src.x + src.w > sw || src.y + src.h > sh)
        return false;
    const Sdl_Target t = sdl_target();
    const std::optional<SDL_Rect> reach = cpu_reach();
    if (!reach) return false;
    const SDL_Rect dst{static_cast<int>(dx) + t.area.x, static_cast<int>(dy) + t.area.y, src.w, src.h};
    SDL_Rect part;
    if (!SDL_IntersectRect(&dst, &*reach, &part)) return true;
    const SDL_Rect from{src.x + part.x - dst.x, src.y + part.y - dst.y, part.w, part.h};
    // A band of rows at a time, so that the two sides held stay small however large the copy.
    const int band = std::max(1, static_cast<int>(copy_band_pixels / part.w));
    const std::size_t n = static_cast<std::size_t>(part.w) * std::min(band, part.h);
    copy_from_.resize(n);
    copy_onto_.resize(n);
    const std::vector<char>* ink = ink_rows(tex, sw, sh);
    int done = 0;
    while (done < part.h) {
        const int rows = std::min(band, part.h - done);
        const SDL_Rect from_rows{from.x, from.y + done, part.w, rows}, onto_rows{part.x, part.y + done, part.w, rows};
        // Clear rows leave the target as it is (blend_row skips clear pixels): nothing to read or write.
        if (ink && std::none_of(ink->begin() + from_rows.y, ink->begin() + from_rows.y + rows, [](char c) { return c; })) {
            done += rows;
            continue;
        }
        SDL_SetRenderTarget(renderer_, tex);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        bool read =
            SDL_RenderReadPixels(renderer_, &from_rows, SDL_PIXELFORMAT_ARGB8888, copy_from_.data(), part.w * 4) == 0;
        SDL_SetRenderTarget(renderer_, t.tex);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        read = read &&
               SDL_RenderReadPixels(renderer_, &onto_rows, SDL_PIXELFORMAT_ARGB8888, copy_onto_.data(), part.w * 4) == 0;
        if (!read) break;
        for (int y = 0; y < rows; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * part.w;
            blend_row(copy_from_.data() + row, copy_onto_.data() + row, part.w);
        }
        SDL_UpdateTexture(t.tex, &onto_rows, copy_onto_.data(), part.w * 4);
        done += rows;
    }
    apply_target();
    if (done == 0) return false;
    if (done < part.h) {
        // A read refused part way: SDL blends the rows still to do, as it would have done them all.
        const SDL_Rect rest_from{from.x, from.y + done, part.w, part.h - done};
        const SDL_Rect rest_onto{part.x - t.area.x, part.y + done - t.area.y, part.w, part.h - done};
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_RenderCopy(renderer_, tex, &rest_from, &rest_onto);
    }
    return true;
}

}  // namespace zv
