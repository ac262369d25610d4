/*
 * Turns a sheet's pixels into frames ready to blend, each with the box of its showing pixels. A
 * frame at its own size points straight into the sheet's pixels, while a stretched one owns its
 * pixels and is looked up in the recent slots, then the map, before being made. Callers hold the
 * returned pointers through a batch, so trimming must come before the batch's first lookup.
 */
#include "engine/backend/sdl/raster/sprite_sheet.h"

#include <algorithm>

#include "engine/backend/sdl/sdl_canvas_numbers.h"

namespace zv {

using namespace sdl_numbers;

namespace {

// Stretched frames past this size, or past this many pixels in all, are not kept.
constexpr int max_stretched_side = 512;
constexpr std::size_t max_stretched_pixels = 1 << 21;

// Finds the box around every pixel of a frame that shows.
void find_box(Sprite_Frame& f) {
    // Starts inside out, so a frame with nothing showing keeps right below left and its copies are
    // skipped as empty.
    f.left = f.w;
    f.top = f.h;
    f.right = f.bottom = 0;
    for (int y = 0; y < f.h; ++y) {
        const Uint32* p = f.px + static_cast<std::ptrdiff_t>(y) * f.pitch;
        int from = 0, to = f.w;
        while (from < to && (p[from] >> 24) == 0) ++from;
        while (to > from && (p[to - 1] >> 24) == 0) --to;
        if (from == to) continue;
        f.left = std::min(f.left, from);
        f.right = std::max(f.right, to);
        f.top = std::min(f.top, y);
        f.bottom = y + 1;
    }
}

}  // namespace

const Sprite_Frame* frame_at(Sprite_Sheet& sheet, const Image::Impl& im, int f, int w, int h) {
    if (w == im.w && h == im.h) {
        // Growing the list moves only the owning pointers, so frames handed out earlier stay where
        // they are.
        if (sheet.frames.size() <= static_cast<std::size_t>(f)) sheet.frames.resize(static_cast<std::size_t>(f) + 1);
        auto& one = sheet.frames[static_cast<std::size_t>(f)];
        if (!one) {
            one = std::make_unique<Sprite_Frame>();
            auto cell = im.cell(f);
            one->px = sheet.px.data() + static_cast<std::ptrdiff_t>(cell.y) * sheet.w + cell.x;
            one->pitch = sheet.w;
            one->w = w;
            one->h = h;
            find_box(*one);
        }
        return one.get();
    }
    if (w > max_stretched_side || h > max_stretched_side) return nullptr;
    // Sides of at most 512 fit in 10 bits each, so no two sizes share a key: frame 2 at 64 x 32
    // gives 2097152 + 65536 + 32 = 2162720.
    const std::uint64_t key = static_cast<std::uint64_t>(f) << 20 | static_cast<std::uint64_t>(w) << 10 |
                              static_cast<std::uint64_t>(h);
    auto& recent = sheet.recent[static_cast<std::size_t>(w * 31 + h * 7 + f) % sheet.recent.size()];
    if (recent.first == key) return recent.second;
    if (auto it = sheet.stretched.find(key); it != sheet.stretched.end()) {
        recent = {key, &it->second};
        return &it->second;
    }
    // Earlier copies of the batch point into the cache, so it is emptied only between batches.
    const std::size_t pixels = static_cast<std::size_t>(w) * h;
    if (sheet.stretched_pixels + pixels > max_stretched_pixels) return nullptr;
    // The stretch SDL itself makes of a frame before blending it.
    Sprite_Frame out;
    out.own.resize(pixels);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(sheet.px.data(), sheet.w, sheet.h, 32, sheet.w * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.own.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect src = frame_rect(im, f);
    bool ok = from && to && SDL_SoftStretchLinear(from, &src, to, nullptr) == 0;
    // The surfaces only borrow their pixels, so freeing them leaves the stretched result in place.
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!ok) return nullptr;
    out.px = out.own.data();
    out.pitch = out.w = w;
    out.h = h;
    find_box(out);
    sheet.stretched_pixels += pixels;
    // Moving the vector keeps its buffer, so px stays valid, and the map's growth does not move
    // its elements.
    const Sprite_Frame* made = &sheet.stretched.emplace(key, std::move(out)).first->second;
    recent = {key, made};
    return made;
}

void trim_stretched(Sprite_Sheet& sheet) {
    if (sheet.stretched_pixels <= max_stretched_pixels / 2) return;
    sheet.stretched.clear();
    sheet.stretched_pixels = 0;
    // These slots point into the map just cleared and would otherwise dangle.
    sheet.recent.fill({});
}

}  // namespace zv
