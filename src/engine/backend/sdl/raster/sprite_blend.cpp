// The sums, per channel: modulate by the copy's colour and opacity, premultiply by the alpha that gives,
// then add to the target (colours cut at 255, its alpha kept) or blend over it. A byte times 255 over 255 is
// itself, so SDL's steps left out for white and opaque come to the same here. A pixel of no alpha leaves
// the target as it was under both blends, so a copy is blended over the whole box where its frame shows,
// row by row, the same length each.
//
// Every product is of two bytes, and x / 255 rounded down is (x * 0x8081) >> 23 for all of those. The
// wide ways widen each channel to 16 bits, where the high half of x * 0x8081 is one instruction.
#include "engine/backend/sdl/raster/sprite_blend.h"

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#define ZV_X86 1
#endif

#include "engine/backend/sdl/raster/sprite_sheet.h"

namespace zv {

namespace {

// The rows of one copy, with everything a row needs held apart from the pixels written, which the
// compiler could not otherwise tell from them.
struct Copy_Rows {
    const Uint32* src;
    Uint32* dst;
    std::ptrdiff_t src_pitch, dst_pitch;
    int n, rows;

    Copy_Rows(const Sprite_Frame& f, int fx, int fy, Uint32* to, int to_pitch, int to_top, const SDL_Rect& at)
        : src(f.px + static_cast<std::ptrdiff_t>(at.y - fy) * f.pitch + (at.x - fx)),
          dst(to + static_cast<std::ptrdiff_t>(at.y - to_top) * to_pitch + at.x),
          src_pitch(f.pitch),
          dst_pitch(to_pitch),
          n(at.w),
          rows(at.h) {}

    const Uint32* src_row(int k) const { return src + k * src_pitch; }
    Uint32* dst_row(int k) const { return dst + k * dst_pitch; }
};

inline Uint32 div255(Uint32 x) { return (x * 0x8081u) >> 23; }

template <bool add>
void copy_plain(const Sprite_Frame& f, int fx, int fy, Uint32* dst, int dst_pitch, int dst_top, const SDL_Rect& at,
                const Sprite_Mods& m) {
    const Copy_Rows c(f, fx, fy, dst, dst_pitch, dst_top, at);
    for (int k = 0; k < c.rows; ++k) {
        const Uint32* s = c.src_row(k);
        Uint32* d = c.dst_row(k);
        for (int i = 0; i < c.n; ++i) {
            const Uint32 sp = s[i], dp = d[i];
            const Uint32 sa = div255((sp >> 24) * m.a);
            const Uint32 sr = div255(div255(((sp >> 16) & 0xFF) * m.r) * sa);
            const Uint32 sg = div255(div255(((sp >> 8) & 0xFF) * m.g) * sa);
            const Uint32 sb = div255(div255((sp & 0xFF) * m.b) * sa);
            if constexpr (add) {
                const Uint32 dr = std::min<Uint32>(((dp >> 16) & 0xFF) + sr, 255);
                const Uint32 dg = std::min<Uint32>(((dp >> 8) & 0xFF) + sg, 255);
                const Uint32 db = std::min<Uint32>((dp & 0xFF) + sb, 255);
                d[i] = (dp & 0xFF000000u) | dr << 16 | dg << 8 | db;
            } else {
                const Uint32 keep = 255 - sa;
                const Uint32 da = sa + div255(keep * (dp >> 24));
                const Uint32 dr = sr + div255(keep * ((dp >> 16) & 0xFF));
                const Uint32 dg = sg + div255(keep * ((dp >> 8) & 0xFF));
                const Uint32 db = sb + div255(keep * (dp & 0xFF));
                d[i] = da << 24 | dr << 16 | dg << 8 | db;
            }
        }
    }
}

#if defined(ZV_X86)
// Pixels widened to 16-bit channels B G R A, two to a 128-bit register.
inline __m128i div255_sse2(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

inline __m128i alpha_everywhere_sse2(__m128i px) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF); }

template <bool add>
inline __m128i blend_two(__m128i s, __m128i d, __m128i mods) {
    const __m128i alpha_lanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i t = div255_sse2(_mm_mullo_epi16(s, mods));  // modulated; its alpha is the copy's
    const __m128i ta = alpha_everywhere_sse2(t);
    if constexpr (add) {
        // Added colours past 255 are cut to it when packed back to bytes; the target's alpha stays.
        const __m128i u = div255_sse2(_mm_mullo_epi16(t, ta));
        return _mm_add_epi16(d, _mm_andnot_si128(alpha_lanes, u));
    }
    // Colours times that alpha; the alpha itself times 255, which leaves it.
    const __m128i u = div255_sse2(_mm_mullo_epi16(t, _mm_or_si128(ta, alpha_lanes)));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), ta);
    return _mm_add_epi16(u, div255_sse2(_mm_mullo_epi16(d, keep)));
}

template <bool add>
void copy_sse2(const Sprite_Frame& f, int fx, int fy, Uint32* dst, int dst_pitch, int dst_top, const SDL_Rect& at,
               const Sprite_Mods& m) {
    const __m128i zero = _mm_setzero_si128();
    const short a = static_cast<short>(m.a), r = static_cast<short>(m.r), g = static_cast<short>(m.g),
                b = static_cast<short>(m.b);
    const __m128i mods = _mm_set_epi16(a, r, g, b, a, r, g, b);
    const Copy_Rows c(f, fx, fy, dst, dst_pitch, dst_top, at);
    for (int k = 0; k < c.rows; ++k) {
        const Uint32* s = c.src_row(k);
        Uint32* d = c.dst_row(k);
        const int n = c.n;
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const __m128i lo = blend_two<add>(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), mods);
            const __m128i hi = blend_two<add>(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), mods);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
        }
        if (i + 2 <= n) {
            const __m128i sp = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i));
            const __m128i dp = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i));
            const __m128i two = blend_two<add>(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), mods);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(two, zero));
            i += 2;
        }
        if (i < n) {
            const __m128i sp = _mm_cvtsi32_si128(static_cast<int>(s[i]));
            const __m128i dp = _mm_cvtsi32_si128(static_cast<int>(d[i]));
            const __m128i one = blend_two<add>(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), mods);
            d[i] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(one, zero)));
        }
    }
}

// The same four pixels to a 256-bit register. Only these functions use the wider instructions, and only
// once the processor has said it has them.
#define ZV_AVX2 __attribute__((target("avx2")))

ZV_AVX2 inline __m256i div255_avx2(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

template <bool add>
ZV_AVX2 inline __m256i blend_four(__m256i s, __m256i d, __m256i mods) {
    // Each pixel's alpha (bytes 6 and 7 of its eight) into all four of its channels.
    const __m256i to_alpha = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7,
                                              6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i alpha_lanes = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i t = div255_avx2(_mm256_mullo_epi16(s, mods));
    const __m256i ta = _mm256_shuffle_epi8(t, to_alpha);
    if constexpr (add) {
        const __m256i u = div255_avx2(_mm256_mullo_epi16(t, ta));
        return _mm256_add_epi16(d, _mm256_andnot_si256(alpha_lanes, u));
    }
    const __m256i u = div255_avx2(_mm256_mullo_epi16(t, _mm256_or_si256(ta, alpha_lanes)));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), ta);
    return _mm256_add_epi16(u, div255_avx2(_mm256_mullo_epi16(d, keep)));
}

// Four widened pixels back to bytes, in their order.
ZV_AVX2 inline __m128i narrow_four(__m256i x) {
    return _mm_packus_epi16(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
}

template <bool add>
ZV_AVX2 void copy_avx2(const Sprite_Frame& f, int fx, int fy, Uint32* dst, int dst_pitch, int dst_top,
                       const SDL_Rect& at, const Sprite_Mods& m) {
    const __m256i zero = _mm256_setzero_si256();
    const short a = static_cast<short>(m.a), r = static_cast<short>(m.r), g = static_cast<short>(m.g),
                b = static_cast<short>(m.b);
    const __m256i mods = _mm256_setr_epi16(b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a);
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    const Copy_Rows c(f, fx, fy, dst, dst_pitch, dst_top, at);
    for (int k = 0; k < c.rows; ++k) {
        const Uint32* s = c.src_row(k);
        Uint32* d = c.dst_row(k);
        const int n = c.n;
        int i = 0;
        // Eight at a time: the halves unpacked hold pixels 0, 1, 4, 5 and 2, 3, 6, 7, and pack back in order.
        for (; i + 8 <= n; i += 8) {
            const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
            const __m256i lo = blend_four<add>(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), mods);
            const __m256i hi = blend_four<add>(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), mods);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
        }
        if (i + 4 <= n) {
            const __m256i sp = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
            const __m256i dp = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), narrow_four(blend_four<add>(sp, dp, mods)));
            i += 4;
        }
        // The last one to three under a mask: the pixels past the row are neither read nor written.
        if (i < n) {
            const __m128i mask = _mm_cmplt_epi32(lanes, _mm_set1_epi32(n - i));
            const __m256i sp = _mm256_cvtepu8_epi16(_mm_maskload_epi32(reinterpret_cast<const int*>(s + i), mask));
            const __m256i dp = _mm256_cvtepu8_epi16(_mm_maskload_epi32(reinterpret_cast<const int*>(d + i), mask));
            _mm_maskstore_epi32(reinterpret_cast<int*>(d + i), mask, narrow_four(blend_four<add>(sp, dp, mods)));
        }
    }
}

#endif

}  // namespace

const std::vector<Blend_Way>& blend_ways() {
    static const std::vector<Blend_Way> ways = [] {
        std::vector<Blend_Way> w{Blend_Way::plain};
#if defined(ZV_X86)
        __builtin_cpu_init();
        if (__builtin_cpu_supports("sse2")) w.push_back(Blend_Way::sse2);
        if (__builtin_cpu_supports("sse2") && __builtin_cpu_supports("avx2")) w.push_back(Blend_Way::avx2);
#endif
        return w;
    }();
    return ways;
}

Copy_Blend copy_blend(Blend_Way way, bool add) {
    const auto& ways = blend_ways();
    if (std::find(ways.begin(), ways.end(), way) == ways.end()) way = ways.back();
    switch (way) {
#if defined(ZV_X86)
        case Blend_Way::avx2: return add ? copy_avx2<true> : copy_avx2<false>;
        case Blend_Way::sse2: return add ? copy_sse2<true> : copy_sse2<false>;
#endif
        default: return add ? copy_plain<true> : copy_plain<false>;
    }
}

}  // namespace zv
