// Batches of copies of one picture. The software renderer spends most of a copy's time on its own
// bookkeeping (a scratch surface, a stretch and a blit for each), so there the batch is blended here on
// the CPU with SDL's own sums: a row of tiles at a time, the part of the target the copies touch is read
// once, every copy is blended into it and it goes back in plain copies. Other renderers get the batch as
// one list of textured triangles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/sdl_canvas_numbers.h"
#include "engine/backend/sdl/raster/sprite_blend.h"

namespace zv {

using namespace sdl_numbers;

// The target is read and written back in tiles of this size, only where copies land.
constexpr int tile_w = 32, tile_h = 32;

// One batch blended on the CPU: where it may draw, its copies, and the tiles and rows of tiles they reach.
struct Sprite_Pass {
    struct Copy {
        const Sprite_Frame* frame;
        int fx, fy;    // the frame's corner on the target
        SDL_Rect at;   // on the target, cut to the clip and to where the frame shows
        int ty1, ty2;  // the rows of tiles it reaches
        Sprite_Mods mods;
    };
    int tw, th, cols, rows;
    SDL_Rect clip;                      // the part of the target that may be drawn on
    std::vector<std::uint8_t> touched;  // the tiles the copies land on, row by row
    std::vector<std::uint8_t> left;     // those the last batch on this ground touched (empty: not known)
    std::vector<Copy> copies;           // in the batch's order
    // How many copies reach each row of tiles, counted from first[1] on; once ordered, where each row's
    // copies start in in_row.
    std::vector<int> first;
    std::vector<int> in_row;
    // The touched runs of the current row of tiles, and the parts of a ground copied around them: rows of
    // it joined where they meet.
    std::vector<SDL_Rect> runs, rest, tight;

    Sprite_Pass(int w, int h, const std::optional<SDL_Rect>& target_clip)
        : tw(w), th(h), cols((w + tile_w - 1) / tile_w), rows((h + tile_h - 1) / tile_h) {
        int cx1 = 0, cy1 = 0, cx2 = w, cy2 = h;
        if (target_clip) {
            cx1 = std::max(cx1, target_clip->x);
            cy1 = std::max(cy1, target_clip->y);
            cx2 = std::min(cx2, target_clip->x + target_clip->w);
            cy2 = std::min(cy2, target_clip->y + target_clip->h);
        }
        clip = cx2 <= cx1 || cy2 <= cy1 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{cx1, cy1, cx2 - cx1, cy2 - cy1};
        touched.assign(static_cast<std::size_t>(cols) * rows, 0);
        first.assign(static_cast<std::size_t>(rows) + 1, 0);
    }
};

namespace {

// Where SDL puts a copy: its float rectangle cut to whole pixels as the software renderer does.
SDL_Rect placed(const Image::Impl& im, const Sprite& s) {
    auto f = [](double v) { return static_cast<int>(static_cast<float>(v)); };
    return SDL_Rect{f(s.x - im.ox * s.xscale), f(s.y - im.oy * s.yscale), f(im.w * s.xscale), f(im.h * s.yscale)};
}

// Each copy that shows, cut to the clip and to its frame's pixels, and the tiles it touches. False when
// SDL would blend the batch with sums other than these.
bool place_copies(Sprite_Pass& pass, Sprite_Sheet& sheet, const Image::Impl& im, const std::vector<Sprite>& batch,
                  double alpha, bool add) {
    const int cx1 = pass.clip.x, cy1 = pass.clip.y, cx2 = pass.clip.x + pass.clip.w, cy2 = pass.clip.y + pass.clip.h;
    pass.copies.reserve(batch.size());
    const int frames = std::max(im.frames, 1);
    for (const Sprite& s : batch) {
        if (!sane(s.x, s.y, s.xscale, s.yscale) || !std::isfinite(s.angle)) continue;
        if ((s.angle != 0 && std::fmod(s.angle, 360.0) != 0) || !(s.xscale > 0) || !(s.yscale > 0)) return false;
        if (!add && (s.tint & 0xFFFFFF) == 0xFFFFFF) return false;
        if (!sane(im.w * s.xscale, im.h * s.yscale)) continue;
        Uint8 a = to_byte(alpha * unit(s.alpha));
        if (a == 0) continue;
        SDL_Rect r = placed(im, s);
        if (r.w <= 0 || r.h <= 0) continue;
        int x1 = std::max(r.x, cx1), y1 = std::max(r.y, cy1);
        int x2 = std::min(r.x + r.w, cx2), y2 = std::min(r.y + r.h, cy2);
        if (x2 <= x1 || y2 <= y1) continue;
        const bool stretched = r.w != im.w || r.h != im.h;
        // SDL samples a stretched copy that a clip cuts (not the target's edge) from the part left showing.
        const bool cut = (x1 > r.x && x1 > 0) || (y1 > r.y && y1 > 0) || (x2 < r.x + r.w && x2 < pass.tw) ||
                         (y2 < r.y + r.h && y2 < pass.th);
        if (cut && stretched) return false;
        const Sprite_Frame* f = frame_at(sheet, im, ((s.frame % frames) + frames) % frames, r.w, r.h);
        if (!f) return false;
        x1 = std::max(x1, r.x + f->left);
        y1 = std::max(y1, r.y + f->top);
        x2 = std::min(x2, r.x + f->right);
        y2 = std::min(y2, r.y + f->bottom);
        if (x2 <= x1 || y2 <= y1) continue;
        Sprite_Mods m{static_cast<Uint32>(color_r(s.tint)), static_cast<Uint32>(color_g(s.tint)),
                      static_cast<Uint32>(color_b(s.tint)), a};
        const int ty1 = y1 / tile_h, ty2 = (y2 - 1) / tile_h, tx1 = x1 / tile_w, tx2 = (x2 - 1) / tile_w;
        pass.copies.push_back(Sprite_Pass::Copy{f, r.x, r.y, SDL_Rect{x1, y1, x2 - x1, y2 - y1}, ty1, ty2, m});
        for (int ty = ty1; ty <= ty2; ++ty) {
            ++pass.first[static_cast<std::size_t>(ty) + 1];
            std::fill_n(pass.touched.begin() + static_cast<std::ptrdiff_t>(ty) * pass.cols + tx1, tx2 - tx1 + 1,
                        std::uint8_t{1});
        }
    }
    return true;
}

// The copies by the rows of tiles they reach, each row's in the batch's order.
void order_by_rows(Sprite_Pass& pass) {
    auto& first = pass.first;
    for (int ty = 0; ty < pass.rows; ++ty) first[static_cast<std::size_t>(ty) + 1] += first[static_cast<std::size_t>(ty)];
    pass.in_row.assign(static_cast<std::size_t>(first.back()), 0);
    std::vector<int> next(first.begin(), first.end() - 1);
    for (std::size_t k = 0; k < pass.copies.size(); ++k)
        for (int ty = pass.copies[k].ty1; ty <= pass.copies[k].ty2; ++ty)
            pass.in_row[static_cast<std::size_t>(next[static_cast<std::size_t>(ty)]++)] = static_cast<int>(k);
}

// The runs of touched tiles in row `ty`, cut to the clip (rows y1 to y2).
void touched_runs(Sprite_Pass& pass, int ty, int y1, int y2) {
    const std::size_t row = static_cast<std::size_t>(ty) * pass.cols;
    for (int tx = 0; tx < pass.cols;) {
        if (!pass.touched[row + tx]) {
            ++tx;
            continue;
        }
        int end = tx;
        while (end < pass.cols && pass.touched[row + end]) ++end;
        const int x1 = std::max(tx * tile_w, pass.clip.x), x2 = std::min(end * tile_w, pass.clip.x + pass.clip.w);
        if (x2 > x1 && y2 > y1) pass.runs.push_back(SDL_Rect{x1, y1, x2 - x1, y2 - y1});
        tx = end;
    }
}

// Each run cut down to what its copies cover: sparse small sparks would otherwise take whole tiles each.
void tighten_runs(Sprite_Pass& pass, int ty, int y1, int y2) {
    pass.tight.assign(pass.runs.size(), SDL_Rect{0, 0, 0, 0});
    for (int i = pass.first[static_cast<std::size_t>(ty)]; i < pass.first[static_cast<std::size_t>(ty) + 1]; ++i) {
        const SDL_Rect& at = pass.copies[static_cast<std::size_t>(pass.in_row[static_cast<std::size_t>(i)])].at;
        const SDL_Rect part{at.x, std::max(at.y, y1), at.w, std::min(at.y + at.h, y2) - std::max(at.y, y1)};
        std::size_t k = 0;
        while (k + 1 < pass.runs.size() && pass.runs[k].x + pass.runs[k].w <= part.x) ++k;
        SDL_Rect& t = pass.tight[k];
        if (t.w == 0) t = part;
        else SDL_UnionRect(&t, &part, &t);
    }
    pass.runs.clear();
    for (const SDL_Rect& t : pass.tight)
        if (t.w > 0 && t.h > 0) pass.runs.push_back(t);
}

// A part of the ground to copy, joined to the last when it carries on its full-width rows.
void ground_part(Sprite_Pass& pass, int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    auto& rest = pass.rest;
    if (!rest.empty() && x1 == 0 && x2 == pass.tw && rest.back().x == 0 && rest.back().w == pass.tw &&
        rest.back().y + rest.back().h == y1)
        rest.back().h += y2 - y1;
    else
        rest.push_back(SDL_Rect{x1, y1, x2 - x1, y2 - y1});
}

// The ground of row `ty` that its runs leave, or, over what the last batch left, only its tiles this batch
// does not touch.
void ground_around(Sprite_Pass& pass, int ty) {
    const int b1 = ty * tile_h, b2 = std::min(b1 + tile_h, pass.th), tw = pass.tw;
    if (!pass.left.empty()) {
        const std::size_t row = static_cast<std::size_t>(ty) * pass.cols;
        for (int tx = 0; tx < pass.cols;) {
            if (!pass.left[row + tx] || pass.touched[row + tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < pass.cols && pass.left[row + end] && !pass.touched[row + end]) ++end;
            ground_part(pass, tx * tile_w, b1, std::min(end * tile_w, tw), b2);
            tx = end;
        }
        return;
    }
    if (pass.runs.empty()) return ground_part(pass, 0, b1, tw, b2);
    const int y1 = pass.runs.front().y, y2 = y1 + pass.runs.front().h;
    ground_part(pass, 0, b1, tw, y1);
    int x = 0;
    for (const SDL_Rect& r : pass.runs) {
        ground_part(pass, x, y1, r.x, y2);
        x = r.x + r.w;
    }
    ground_part(pass, x, y1, tw, y2);
    ground_part(pass, 0, y2, tw, b2);
}

}  // namespace

void Sdl_Canvas::draw_sprites(const Image& img, const std::vector<Sprite>& batch) {
    if (!drawable()) return;
    const Image::Impl* im = img.impl();
    const Gpu_Texture* tex = texture_of(im->store.get());
    if (!tex || tex->get() == target_texture()) return;
    if (software_ && !sprites_as_geometry) {
        if (!sprites_on_cpu(*im, *tex, batch)) Canvas::draw_sprites(img, batch);
        return;
    }
    sprites_as_triangles(*im, tex->get(), batch);
}

bool Sdl_Canvas::draw_sprites_on_ground(const Image& ground, const Image& img, const std::vector<Sprite>& batch) {
    const std::uint64_t seen = draws_;
    if (!software_ || sprites_as_geometry || !drawable()) return false;
    const Image::Impl* g = ground.impl();
    const Image::Impl* im = img.impl();
    const Gpu_Texture* gt = texture_of(g->store.get());
    const Gpu_Texture* tex = texture_of(im->store.get());
    if (!gt || !tex) return false;
    const Sdl_Target target = sdl_target();
    SDL_Rect whole = frame_rect(*g, 0);
    // Only a ground that is copied plainly onto all of the target, pixel for pixel.
    if (!g->opaque || g->ox != 0 || g->oy != 0 || whole.x != 0 || whole.y != 0 || whole.w != target.area.w ||
        whole.h != target.area.h || gt->get() == target.tex || tex->get() == target.tex)
        return false;
    const bool over_left = ground_left_.draws == seen && ground_left_.target == target.tex &&
                           ground_left_.ground == gt->get();
    return sprites_on_cpu(*im, *tex, batch, gt->get(), over_left);
}

void Sdl_Canvas::copy_ground(SDL_Texture* ground, const std::vector<SDL_Rect>& parts) {
    if (parts.empty()) return;
    SDL_SetTextureBlendMode(ground, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(ground, 255, 255, 255);
    SDL_SetTextureAlphaMod(ground, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const SDL_Rect& r : parts) SDL_RenderCopy(renderer_, ground, &r, &r);
    apply_target();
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
        Uint8 a = to_byte(alpha() * unit(s.alpha));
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
    SDL_SetTextureBlendMode(tex, blend() == Blend::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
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

bool Sdl_Canvas::sprites_on_cpu(const Image::Impl& im, const Gpu_Texture& tex, const std::vector<Sprite>& batch,
                                SDL_Texture* ground, bool over_left) {
    const Sdl_Target target = sdl_target();
    // Kept only by a batch drawn whole on a ground.
    Ground_Left left = std::move(ground_left_);
    ground_left_ = {};
    // Only what SDL blends with sums known here: a fixed picture, copies neither turned nor mirrored, a
    // target that starts at its texture's corner, and a normal blend only where a tint makes SDL modulate
    // (its plain alpha blitters round another way).
    if (!tex.fixed || target.area.x != 0 || target.area.y != 0) return false;
    const bool add = blend() == Blend::add;
    const Copy_Blend blend_one = copy_blend(sprite_blend_way, add);
    if (!add && im.opaque) return false;
    Sprite_Sheet* sheet = sheet_of(tex);
    if (!sheet) return false;

    Sprite_Pass pass(target.area.w, target.area.h, target.clip);
    const std::vector<SDL_Rect> all_ground{SDL_Rect{0, 0, pass.tw, pass.th}};
    if (SDL_RectEmpty(&pass.clip)) {
        if (ground) copy_ground(ground, all_ground);
        return true;
    }
    // Over what the last batch on this ground left, under the same clip, the ground needs copying only
    // over the tiles that batch touched and this one does not.
    if (over_left && left.touched.size() == pass.touched.size() && SDL_RectEquals(&left.clip, &pass.clip))
        pass.left = std::move(left.touched);
    trim_stretched(*sheet);
    if (!place_copies(pass, *sheet, im, batch, alpha(), add)) return false;
    if (pass.copies.empty()) {
        if (ground) copy_ground(ground, all_ground);
        return true;
    }
    SDL_Texture* back = blend_back(pass.tw);
    if (!back) return false;
    order_by_rows(pass);

    // A row of tiles at a time, while its pixels are still in the cache: the touched runs of it are read
    // straight into the texture they go back through, blended there and copied back. With a ground, the
    // tiles are read from it and it is copied around them.
    bool drawn = false;
    for (int ty = 0; ty < pass.rows; ++ty) {
        pass.runs.clear();
        if (pass.first[static_cast<std::size_t>(ty)] == pass.first[static_cast<std::size_t>(ty) + 1]) {
            if (ground) ground_around(pass, ty);
            continue;
        }
        const int y1 = std::max(ty * tile_h, pass.clip.y), y2 = std::min((ty + 1) * tile_h, pass.clip.y + pass.clip.h);
        touched_runs(pass, ty, y1, y2);
        // Read from the target and written back to it, a run need hold only what its copies cover.
        if (!ground) tighten_runs(pass, ty, y1, y2);
        // Nothing drawn yet: the batch goes a copy at a time. Part drawn: what could not be read is left
        // out rather than drawn twice (the software renderer reads what it draws, so this does not come).
        if (!blend_tile_row(pass, ty, y1, y2, ground, back, blend_one)) {
            if (ground && drawn) {
                pass.runs.clear();
                ground_part(pass, 0, ty * tile_h, pass.tw, pass.th);
                copy_ground(ground, pass.rest);
            }
            return drawn;
        }
        if (ground) ground_around(pass, ty);
        drawn = true;
    }
    if (ground) {
        copy_ground(ground, pass.rest);
        ground_left_ = Ground_Left{target.tex, ground, draws_, pass.clip, std::move(pass.touched)};
    }
    return true;
}

SDL_Texture* Sdl_Canvas::blend_back(int tw) {
    if (!blend_back_ || blend_back_->owner() != registry_.get()) blend_back_.reset();
    int bw = 0, bh = 0;
    if (blend_back_) SDL_QueryTexture(blend_back_->get(), nullptr, nullptr, &bw, &bh);
    if (!blend_back_ || bw < tw || bh < tile_h) {
        blend_back_ = new_texture(SDL_TEXTUREACCESS_STREAMING, std::max(tw, bw), std::max(tile_h, bh), SDL_PIXELFORMAT_ARGB8888);
        if (!blend_back_) return nullptr;
    }
    SDL_Texture* back = blend_back_->get();
    SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(back, 255, 255, 255);
    SDL_SetTextureAlphaMod(back, 255);
    return back;
}

bool Sdl_Canvas::blend_tile_row(Sprite_Pass& pass, int ty, int y1, int y2, SDL_Texture* ground, SDL_Texture* back,
                                Copy_Blend blend_one) {
    void* locked = nullptr;
    int pitch = 0;
    SDL_Rect all{0, 0, pass.tw, tile_h};
    bool read = SDL_LockTexture(back, &all, &locked, &pitch) == 0 && pitch % 4 == 0;
    // The texture holds one row of tiles: the target's row y is its row y - band.
    const int band = ty * tile_h, stride = pitch / 4;
    Uint32* buffer = static_cast<Uint32*>(locked);
    if (ground && read) {
        SDL_SetRenderTarget(renderer_, ground);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    for (const SDL_Rect& r : pass.runs)
        read = read && SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888,
                                            buffer + static_cast<std::ptrdiff_t>(r.y - band) * stride + r.x, pitch) == 0;
    if (ground) apply_target();
    if (read)
        for (int i = pass.first[static_cast<std::size_t>(ty)]; i < pass.first[static_cast<std::size_t>(ty) + 1]; ++i) {
            const Sprite_Pass::Copy& c = pass.copies[static_cast<std::size_t>(pass.in_row[static_cast<std::size_t>(i)])];
            SDL_Rect at = c.at;
            const int top = std::max(at.y, y1), bottom = std::min(at.y + at.h, y2);
            at.y = top;
            at.h = bottom - top;
            if (at.h > 0) blend_one(*c.frame, c.fx, c.fy, buffer, stride, band, at, c.mods);
        }
    if (locked) SDL_UnlockTexture(back);
    if (!read) return false;
    for (const SDL_Rect& r : pass.runs) {
        const SDL_Rect from{r.x, r.y - band, r.w, r.h};
        SDL_RenderCopy(renderer_, back, &from, &r);
    }
    return true;
}

}  // namespace zv
