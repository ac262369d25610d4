// Batches of copies of one picture. The software renderer spends most of a copy's time on its own
// bookkeeping (a scratch surface, a stretch and a blit for each), so there the batch is blended here on
// the CPU with SDL's own sums: the part of the target it touches is read once, every copy is blended into
// it and it goes back in one plain copy. Other renderers get the batch as one list of textured triangles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/sdl_canvas_numbers.h"

namespace zv {

using namespace sdl_numbers;

namespace {

// Stretched frames past this size, or past this many pixels in all, are not kept.
constexpr int max_stretched_side = 512;
constexpr std::size_t max_stretched_pixels = 1 << 21;
// The target is read and written back in tiles of this size, only where copies land.
constexpr int tile = 32;

struct Mods {
    Uint32 r, g, b, a;
};

// x / 255 rounded down, exact for every product of two bytes.
inline Uint32 div255(Uint32 x) { return (x * 0x8081u) >> 23; }

// One copy blended onto the CPU's copy of the target, with the sums of SDL's own blitters for 32-bit
// pixels with colour and alpha modulation: modulate, premultiply by alpha, then add or blend. A byte
// times 255 over 255 is itself, so SDL's steps left out for white and opaque come to the same here, and
// the loops have no branches for the compiler to trip on.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Made twice, the second for processors with SSE4.1 (32-bit multiplies and minimums in one step), and
// picked when the program loads.
__attribute__((target_clones("sse4.1", "default")))
#endif
void blend_copy(const Uint32* src, int src_pitch, int sx, int sy, Uint32* dst, int dst_pitch, int dx, int dy, int w,
                int h, const Mods& m, bool add) {
    for (int j = 0; j < h; ++j) {
        const Uint32* s = src + static_cast<std::ptrdiff_t>(sy + j) * src_pitch + sx;
        Uint32* d = dst + static_cast<std::ptrdiff_t>(dy + j) * dst_pitch + dx;
        if (add) {
            for (int i = 0; i < w; ++i) {
                const Uint32 sp = s[i], dp = d[i];
                const Uint32 sa = div255((sp >> 24) * m.a);
                const Uint32 sr = div255(div255(((sp >> 16) & 0xFF) * m.r) * sa);
                const Uint32 sg = div255(div255(((sp >> 8) & 0xFF) * m.g) * sa);
                const Uint32 sb = div255(div255((sp & 0xFF) * m.b) * sa);
                const Uint32 dr = std::min<Uint32>(((dp >> 16) & 0xFF) + sr, 255);
                const Uint32 dg = std::min<Uint32>(((dp >> 8) & 0xFF) + sg, 255);
                const Uint32 db = std::min<Uint32>((dp & 0xFF) + sb, 255);
                d[i] = (dp & 0xFF000000u) | dr << 16 | dg << 8 | db;
            }
            continue;
        }
        for (int i = 0; i < w; ++i) {
            const Uint32 sp = s[i], dp = d[i];
            const Uint32 sa = div255((sp >> 24) * m.a), keep = 255 - sa;
            const Uint32 sr = div255(div255(((sp >> 16) & 0xFF) * m.r) * sa);
            const Uint32 sg = div255(div255(((sp >> 8) & 0xFF) * m.g) * sa);
            const Uint32 sb = div255(div255((sp & 0xFF) * m.b) * sa);
            const Uint32 da = sa + div255(keep * (dp >> 24));
            const Uint32 dr = sr + div255(keep * ((dp >> 16) & 0xFF));
            const Uint32 dg = sg + div255(keep * ((dp >> 8) & 0xFF));
            const Uint32 db = sb + div255(keep * (dp & 0xFF));
            d[i] = da << 24 | dr << 16 | dg << 8 | db;
        }
    }
}

// Where SDL puts a copy: its float rectangle cut to whole pixels as the software renderer does.
SDL_Rect placed(const Image::Impl& im, const Sprite& s) {
    auto f = [](double v) { return static_cast<int>(static_cast<float>(v)); };
    return SDL_Rect{f(s.x - im.ox * s.xscale), f(s.y - im.oy * s.yscale), f(im.w * s.xscale), f(im.h * s.yscale)};
}

}  // namespace

void Sdl_Canvas::sprites(const Image& img, const std::vector<Sprite>& batch) {
    if (batch.empty() || batch.size() > max_sprites || !drawable()) return;
    const Image::Impl* im = img.impl();
    const Gpu_Texture* tex = im ? texture_of(im->store.get()) : nullptr;
    if (!tex || tex->get() == targets_.back().tex->get()) return;
    if (software_ && !sprites_as_geometry) {
        if (!sprites_on_cpu(*im, *tex, batch)) Canvas::sprites(img, batch);
        return;
    }
    sprites_as_triangles(*im, tex->get(), batch);
}

void Sdl_Canvas::sprites_as_triangles(const Image::Impl& im, SDL_Texture* tex, const std::vector<Sprite>& batch) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw < 1 || th < 1) return;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(batch.size() * 4);
    idx.reserve(batch.size() * 6);
    for (const Sprite& s : batch) {
        if (!sane(s.x, s.y, s.xscale, s.yscale) || !std::isfinite(s.angle)) continue;
        double w = im.w * s.xscale, h = im.h * s.yscale;
        if (w == 0 || h == 0 || !sane(w, h)) continue;
        Uint8 a = to_byte(alpha_ * unit(s.alpha));
        if (a == 0) continue;
        SDL_Color col = sdl_color(s.tint, a);
        // Corners about the drawing position, turned counter-clockwise on the screen.
        double l = -im.ox * s.xscale, t = -im.oy * s.yscale;
        double turn = std::fmod(s.angle, 360.0) * std::numbers::pi / 180;
        double c = std::cos(turn), sn = std::sin(turn);
        auto corner = [&](double cx, double cy, double u, double vv) {
            v.push_back(SDL_Vertex{SDL_FPoint{static_cast<float>(s.x + cx * c + cy * sn), static_cast<float>(s.y - cx * sn + cy * c)},
                                   col, SDL_FPoint{static_cast<float>(u / tw), static_cast<float>(vv / th)}});
        };
        auto at = im.cell(s.frame);
        int base = static_cast<int>(v.size());
        corner(l, t, at.x, at.y);
        corner(l + w, t, at.x + im.w, at.y);
        corner(l + w, t + h, at.x + im.w, at.y + im.h);
        corner(l, t + h, at.x, at.y + im.h);
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (v.empty()) return;
    SDL_SetTextureBlendMode(tex, blend_ == Blend::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

Sprite_Sheet* Sdl_Canvas::sheet_of(const Gpu_Texture& tex) {
    if (tex.sheet) return tex.sheet.get();
    int w = 0, h = 0;
    if (SDL_QueryTexture(tex.get(), nullptr, nullptr, &w, &h) != 0 || w < 1 || h < 1) return nullptr;
    auto sheet = std::make_unique<Sprite_Sheet>();
    sheet->w = w;
    sheet->h = h;
    sheet->px.resize(static_cast<std::size_t>(w) * h);
    SDL_SetRenderTarget(renderer_, tex.get());
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Rect all{0, 0, w, h};
    bool read = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, sheet->px.data(), w * 4) == 0;
    apply_target();
    if (!read) return nullptr;
    tex.sheet = std::move(sheet);
    return tex.sheet.get();
}

bool Sdl_Canvas::sprites_on_cpu(const Image::Impl& im, const Gpu_Texture& tex, const std::vector<Sprite>& batch) {
    const Target& target = targets_.back();
    // Only what SDL blends with sums known here: a fixed picture, copies neither turned nor mirrored, a
    // target that starts at its texture's corner, and a normal blend only where a tint makes SDL modulate
    // (its plain alpha blitters round another way).
    if (!tex.fixed || target.area.x != 0 || target.area.y != 0) return false;
    const bool add = blend_ == Blend::add;
    for (const Sprite& s : batch) {
        if (!sane(s.x, s.y, s.xscale, s.yscale) || !std::isfinite(s.angle)) continue;
        if (std::fmod(s.angle, 360.0) != 0 || !(s.xscale > 0) || !(s.yscale > 0)) return false;
        if (!add && (s.tint & 0xFFFFFF) == 0xFFFFFF) return false;
    }
    if (!add && im.opaque) return false;
    Sprite_Sheet* sheet = sheet_of(tex);
    if (!sheet) return false;

    // The part of the target that may be drawn on.
    int cx1 = 0, cy1 = 0, cx2 = target.area.w, cy2 = target.area.h;
    if (target.clip) {
        cx1 = std::max(cx1, target.clip->x);
        cy1 = std::max(cy1, target.clip->y);
        cx2 = std::min(cx2, target.clip->x + target.clip->w);
        cy2 = std::min(cy2, target.clip->y + target.clip->h);
    }
    if (cx2 <= cx1 || cy2 <= cy1) return true;
    const int tw = target.area.w, th = target.area.h;
    const int cols = (tw + tile - 1) / tile, rows = (th + tile - 1) / tile;
    std::vector<std::uint8_t> touched(static_cast<std::size_t>(cols) * rows, 0);

    struct Copy {
        const Uint32* px;
        int pitch, sx, sy;
        SDL_Rect at;  // on the target, cut to the clip
        Mods mods;
    };
    std::vector<Copy> copies;
    copies.reserve(batch.size());
    for (const Sprite& s : batch) {
        if (!sane(s.x, s.y, s.xscale, s.yscale) || !std::isfinite(s.angle)) continue;
        if (!sane(im.w * s.xscale, im.h * s.yscale)) continue;
        Uint8 a = to_byte(alpha_ * unit(s.alpha));
        if (a == 0) continue;
        SDL_Rect r = placed(im, s);
        if (r.w <= 0 || r.h <= 0) continue;
        const Uint32* px = nullptr;
        int pitch = 0, ox = 0, oy = 0;
        if (r.w == im.w && r.h == im.h) {
            auto cell = im.cell(s.frame);
            px = sheet->px.data();
            pitch = sheet->w;
            ox = cell.x;
            oy = cell.y;
        } else {
            if (r.w > max_stretched_side || r.h > max_stretched_side) return false;
            int f = ((s.frame % std::max(im.frames, 1)) + std::max(im.frames, 1)) % std::max(im.frames, 1);
            auto key = std::tuple{f, r.w, r.h};
            auto it = sheet->stretched.find(key);
            if (it == sheet->stretched.end()) {
                if (sheet->stretched_pixels > max_stretched_pixels) {
                    sheet->stretched.clear();
                    sheet->stretched_pixels = 0;
                }
                // The stretch SDL itself makes of a frame before blending it.
                std::vector<Uint32> out(static_cast<std::size_t>(r.w) * r.h);
                SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(sheet->px.data(), sheet->w, sheet->h, 32,
                                                                       sheet->w * 4, SDL_PIXELFORMAT_ARGB8888);
                SDL_Surface* to =
                    SDL_CreateRGBSurfaceWithFormatFrom(out.data(), r.w, r.h, 32, r.w * 4, SDL_PIXELFORMAT_ARGB8888);
                SDL_Rect src = frame_rect(im, f);
                bool ok = from && to && SDL_SoftStretchLinear(from, &src, to, nullptr) == 0;
                SDL_FreeSurface(from);
                SDL_FreeSurface(to);
                if (!ok) return false;
                sheet->stretched_pixels += out.size();
                it = sheet->stretched.emplace(key, std::move(out)).first;
            }
            px = it->second.data();
            pitch = r.w;
        }
        int x1 = std::max(r.x, cx1), y1 = std::max(r.y, cy1);
        int x2 = std::min(r.x + r.w, cx2), y2 = std::min(r.y + r.h, cy2);
        if (x2 <= x1 || y2 <= y1) continue;
        // SDL samples a stretched copy that a clip cuts (not the target's edge) from the part left showing.
        const bool cut = (x1 > r.x && x1 > 0) || (y1 > r.y && y1 > 0) || (x2 < r.x + r.w && x2 < tw) ||
                         (y2 < r.y + r.h && y2 < th);
        if (cut && px != sheet->px.data()) return false;
        Mods m{static_cast<Uint32>(color_r(s.tint)), static_cast<Uint32>(color_g(s.tint)),
               static_cast<Uint32>(color_b(s.tint)), a};
        copies.push_back(Copy{px, pitch, ox + x1 - r.x, oy + y1 - r.y, SDL_Rect{x1, y1, x2 - x1, y2 - y1}, m});
        for (int ty = y1 / tile; ty <= (y2 - 1) / tile; ++ty)
            for (int tx = x1 / tile; tx <= (x2 - 1) / tile; ++tx) touched[static_cast<std::size_t>(ty) * cols + tx] = 1;
    }
    if (copies.empty()) return true;

    // Runs of touched tiles along each row, cut to the clip: read, blend, write back.
    std::vector<SDL_Rect> runs;
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols;) {
            if (!touched[static_cast<std::size_t>(ty) * cols + tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < cols && touched[static_cast<std::size_t>(ty) * cols + end]) ++end;
            int x1 = std::max(tx * tile, cx1), y1 = std::max(ty * tile, cy1);
            int x2 = std::min(end * tile, cx2), y2 = std::min((ty + 1) * tile, cy2);
            if (x2 > x1 && y2 > y1) runs.push_back(SDL_Rect{x1, y1, x2 - x1, y2 - y1});
            tx = end;
        }
    if (!blend_back_ || blend_back_->owner() != registry_.get()) blend_back_.reset();
    int bw = 0, bh = 0;
    if (blend_back_) SDL_QueryTexture(blend_back_->get(), nullptr, nullptr, &bw, &bh);
    if (!blend_back_ || bw < tw || bh < th) {
        blend_back_ = new_texture(SDL_TEXTUREACCESS_STREAMING, std::max(tw, bw), std::max(th, bh), SDL_PIXELFORMAT_ARGB8888);
        if (!blend_back_) return false;
        SDL_QueryTexture(blend_back_->get(), nullptr, nullptr, &bw, &bh);
    }
    // The target's pixels are read straight into the texture they go back through, and blended there.
    SDL_Texture* back = blend_back_->get();
    void* locked = nullptr;
    int pitch = 0;
    SDL_Rect all{0, 0, tw, th};
    if (SDL_LockTexture(back, &all, &locked, &pitch) != 0 || pitch % 4 != 0) return false;
    Uint32* buffer = static_cast<Uint32*>(locked);
    const int stride = pitch / 4;
    bool read = true;
    for (const SDL_Rect& r : runs)
        read = read && SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888,
                                            buffer + static_cast<std::ptrdiff_t>(r.y) * stride + r.x, pitch) == 0;
    if (read)
        for (const Copy& c : copies)
            blend_copy(c.px, c.pitch, c.sx, c.sy, buffer, stride, c.at.x, c.at.y, c.at.w, c.at.h, c.mods, add);
    SDL_UnlockTexture(back);
    if (!read) return false;
    SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(back, 255, 255, 255);
    SDL_SetTextureAlphaMod(back, 255);
    for (const SDL_Rect& r : runs) SDL_RenderCopy(renderer_, back, &r, &r);
    return true;
}

}  // namespace zv
