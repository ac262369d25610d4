#pragma once
// A picture's pixels kept on the CPU for blending batches of its copies, with its frames stretched to the
// sizes asked for so far.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/gfx/picture.h"

namespace zv {

// One frame of a picture at one size, ready for blending sprites on the CPU, with the box around its pixels
// that are not wholly transparent (only those change the target).
struct Sprite_Frame {
    std::vector<Uint32> own;  // a stretched frame's pixels; empty for a frame shown at its own size
    const Uint32* px = nullptr;
    int pitch = 0, w = 0, h = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // around every pixel that shows
};

struct Sprite_Sheet {
    int w = 0, h = 0;
    std::vector<Uint32> px;  // ARGB8888, row by row
    std::vector<std::unique_ptr<Sprite_Frame>> frames;                     // at their own size, when first used
    std::unordered_map<std::uint64_t, Sprite_Frame> stretched;            // by frame, width and height
    std::size_t stretched_pixels = 0;
    // The stretched frames last looked up, by a hash of their key (0: none), in front of the map.
    std::array<std::pair<std::uint64_t, const Sprite_Frame*>, 64> recent{};
};

// Frame `f` (already wrapped into the strip) at w x h, made the first time it is wanted. Null when it
// cannot be made, or when keeping it would pass the cache's bound in the middle of a batch.
const Sprite_Frame* frame_at(Sprite_Sheet& sheet, const Image::Impl& im, int f, int w, int h);
// Between batches: forgets the stretched frames once they fill half the cache's bound.
void trim_stretched(Sprite_Sheet& sheet);

}  // namespace zv
