#pragma once
// Copies of a sprite's frame blended onto the CPU's copy of the target, with the sums of SDL's own
// blitters for 32-bit pixels with colour and alpha modulation. The same sums are done in ways of several
// widths; the widest this processor has is the one used.
#include <vector>

#include <SDL.h>

namespace zv {

struct Sprite_Frame;

// The copy's colour and opacity, each 0 to 255.
struct Sprite_Mods {
    Uint32 r, g, b, a;
};

enum class Blend_Way {
    plain,  // a pixel at a time, on any processor
    sse2,   // two pixels at a time
    avx2,   // four to eight at a time
};

// The ways this processor has, narrowest first.
const std::vector<Blend_Way>& blend_ways();

// Blends the part `at` of a copy of `f` whose corner is at (fx, fy) on the target. `dst` holds the
// target's rows from `dst_top` on, `dst_pitch` pixels apart. `at` lies inside the copy; its pixels of no
// alpha are blended too, which leaves them as they were.
using Copy_Blend = void (*)(const Sprite_Frame& f, int fx, int fy, Uint32* dst, int dst_pitch, int dst_top,
                            const SDL_Rect& at, const Sprite_Mods& m);
// Added or blended, in the given way; a way the processor lacks gives the widest it has.
Copy_Blend copy_blend(Blend_Way way, bool add);

}  // namespace zv
