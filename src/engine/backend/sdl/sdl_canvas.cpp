/*
 * Draws shapes, images and text through an SDL renderer into an off-screen screen texture, which
 * show_on_window then copies to the window. Drawing calls compute positions and colours, then go
 * through fill_geometry, copy_texture or a plain SDL draw call, with CPU shortcuts tried first for
 * some of them. The renderer's target, viewport and clip are shared state: apply_target sets them
 * from the canvas's current target, and code that points the renderer elsewhere has to call it
 * again afterwards. Textures register themselves in a registry shared with the canvas, so images
 * may outlive the canvas. Fonts, rendered lines and measured widths are cached between calls.
 */
#include "engine/backend/sdl/sdl_canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <numbers>
#include <unordered_set>

#include <SDL_ttf.h>
#include <dlfcn.h>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
// Where this is not defined, Font_File stays empty and open_face opens the font by its path
// instead.
#define ZORVANE_MAP_FONTS 1
#endif

#include "engine/backend/sdl/sdl_canvas_numbers.h"
#include "engine/gfx/utf8.h"

namespace zv {

// Shared by the canvas and its textures. Each Gpu_Texture holds a reference, so the registry is
// still there when an image is dropped after the canvas.
struct Texture_Registry {
    // Null until the canvas has accepted a renderer, and null again once the canvas is gone;
    // ~Gpu_Texture tests it before it calls SDL.
    SDL_Renderer* renderer = nullptr;
    // Plain pointers that own nothing: the constructor of a texture adds it and the destructor
    // takes it out.
    std::unordered_set<Gpu_Texture*> live;
};

// A font file read through the page cache as memory: FreeType then loads each new glyph without a seek
// and a read of its own, and only the pages it touches are kept.
struct Sdl_Canvas::Font_File {
    // Null means the file could not be mapped. Fonts opened from this memory go on reading it, so
    // they must be closed before the mapping ends.
    const void* data = nullptr;
    std::size_t size = 0;
    // A failure at any step leaves data null and size 0 rather than reporting an error; open_face
    // then tries the path itself.
    explicit Font_File(const std::string& path) {
#ifdef ZORVANE_MAP_FONTS
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        // An empty file is passed over because mmap refuses a length of zero.
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            // The mapping stays valid after its descriptor is closed, so fd need not be kept.
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data = p;
                size = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
#else
        (void)path;
#endif
    }
    ~Font_File() {
#ifdef ZORVANE_MAP_FONTS
        if (data) ::munmap(const_cast<void*>(data), size);
#endif
    }
    // A copy would unmap the same memory a second time.
    Font_File(const Font_File&) = delete;
    Font_File& operator=(const Font_File&) = delete;
};

// Takes over the SDL texture; from here on the destructor or release() destroys it.
Gpu_Texture::Gpu_Texture(std::shared_ptr<Texture_Registry> owner, SDL_Texture* tex)
    : owner_(std::move(owner)), tex_(tex) {
    owner_->live.insert(this);
}

// After the canvas is gone tex_ has been cleared by release() and the registry's renderer is null,
// so SDL is left alone and only the registry entry is dropped.
Gpu_Texture::~Gpu_Texture() {
    if (tex_ && owner_->renderer) SDL_DestroyTexture(tex_);
    owner_->live.erase(this);
}

// Called by the canvas destructor while it walks the live set, so it must not erase itself there:
// that would invalidate the loop's iterator. Clearing tex_ keeps the destructor from destroying
// the texture twice.
void Gpu_Texture::release() {
    if (tex_) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
}

using namespace sdl_numbers;

namespace {

static_assert(sizeof(RGBA_Pixel) == 4, "read_screen hands SDL the pixel vector as RGBA32 bytes");

constexpr int max_texture_side = 16384;
// First limit on a line, applied before any measuring so that a huge line is not sized whole.
constexpr std::size_t max_line_bytes = 4096;
constexpr int max_line_pixels = 8192;
// Sizes outside this range are pulled into it by font_size, so a size of 0 stays free to mark a
// face that has no usable size.
constexpr int min_font = 1, max_font = 512;

// The texture position is left at 0, 0 because shapes are drawn without a texture.
SDL_Vertex vertex(double x, double y, SDL_Color c) {
    return SDL_Vertex{SDL_FPoint{static_cast<float>(x), static_cast<float>(y)}, c, SDL_FPoint{0, 0}};
}

// Enough segments that the polygon strays less than a quarter pixel from the true curve.
int segments_for(double r) {
    // Tiny radii are answered first: below 0.125 the value given to acos would drop under -1 and
    // the result would not be a number.
    if (r <= 1) return 12;
    // Half the angle of one segment: a chord strays r * (1 - cos(step)) from its arc, set here to
    // 0.25. Because it is half, the count is pi / step and not 2 * pi / step. For r = 100, step is
    // about 0.0707 and the result is 45 segments.
    double step = std::acos(1 - 0.25 / r);
    return std::clamp(static_cast<int>(std::ceil(std::numbers::pi / step)), 12, 360);
}

// Both '#' and a newline end a line, while a backslash before '#' gives a plain '#'. So a#b\#c
// followed by a newline becomes three lines: "a", "b#c" and an empty one.
std::vector<std::string> split_lines(std::string_view s) {
    // Starts with one empty line, so lines.back() is valid at once and an empty string still
    // counts as one line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // The test for a following character keeps a backslash at the very end from reading past
        // the text; a backslash before anything else is kept as it is.
        if (c == '\\' && i + 1 < s.size() && s[i + 1] == '#') {
            lines.back() += '#';
            ++i;
        } else if (c == '#' || c == '\n') {
            lines.emplace_back();
        } else if (c != '\r' && c != '\0') {
            // Carriage returns and zero bytes were left out by the test above; a zero byte would
            // end the line early once it is passed on as a C string.
            lines.back() += c;
        }
    }
    return lines;
}

// Cuts at a UTF-8 character boundary.
std::string utf8_prefix(const std::string& s, std::size_t bytes) {
    // Also keeps s[bytes] inside the string for the loop below, which steps back until the first
    // byte cut off starts a character. Cutting "aé" (three bytes) at 2 lands inside the é, so it
    // steps back to 1 and gives "a".
    if (bytes >= s.size()) return s;
    while (bytes > 0 && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) --bytes;
    return s.substr(0, bytes);
}

// Counts the bytes that start a character, skipping those of the form 10xxxxxx: "aé" has three
// bytes and counts as 2.
std::size_t utf8_length(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// A line from a hand-edited file can be megabytes long; only what fits in one texture is drawn. Its width
// comes along (0 when the font cannot size it).
struct Drawable_Text {
    std::string text;
    int w = 0;
};
// Cuts by bytes first, then halves the text until it is narrow enough. At 10 pixels a byte, 4096
// bytes measure 40960 pixels, and the halving goes on through 2048 and 1024 to 512 bytes, 5120
// pixels wide.
Drawable_Text drawable_text(TTF_Font* f, const std::string& line) {
    std::string t = utf8_prefix(line, max_line_bytes);
    int w = 0, h = 0;
    bool sized = false;
    // Each round at least halves the length, so the loop ends even when a single character is too
    // wide; the text is then empty. A sizing error also stops it, with the text kept and sized
    // false.
    while (!t.empty() && (sized = TTF_SizeUTF8(f, t.c_str(), &w, &h) == 0) && w > max_line_pixels)
        t = utf8_prefix(t, t.size() / 2);
    // When the loop has cut everything away, w still holds the width of the last text that was too
    // wide, so it is measured again.
    if (t.empty()) sized = TTF_SizeUTF8(f, "", &w, &h) == 0;
    if (!sized) w = 0;
    return {std::move(t), w};
}

int font_size(int font) { return std::clamp(font, min_font, max_font); }

// Stands in for the font's own line distance when there is no font: size 20 gives 23.4, rounded up
// to 24.
double estimated_line_height(int size) { return std::ceil(size * 1.17); }

}  // namespace

// Each failure that stops the set-up puts its reason in error_ before returning. The renderer is
// borrowed: the destructor does not destroy it, so the owner must destroy it after the canvas.
Sdl_Canvas::Sdl_Canvas(SDL_Renderer* renderer, int screen_w, int screen_h, std::string font_dir)
    : Canvas(std::clamp(screen_w, 1, max_texture_side), std::clamp(screen_h, 1, max_texture_side)),
      renderer_(renderer),
      registry_(std::make_shared<Texture_Registry>()),
      screen_w_(std::clamp(screen_w, 1, max_texture_side)),
      screen_h_(std::clamp(screen_h, 1, max_texture_side)),
      font_dir_(std::move(font_dir)) {
    // A font engine that does not start is not an error of the canvas: pictures still work, and
    // open_face reports it when text is first needed. The result is kept so that TTF_Quit is
    // called just when TTF_Init succeeded.
    ttf_ = TTF_Init() == 0;
    if (!renderer_) {
        error_ = "no renderer";
        return;
    }
    registry_->renderer = renderer_;
    SDL_RendererInfo info{};
    // The screen, surfaces and painted images are textures that get drawn into, so a renderer
    // without target textures is of no use here.
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        error_ = "the renderer cannot draw into textures";
        return;
    }
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // With the colour baked into the glyphs, text is copied with a white tint, which is what the
    // CPU shortcut in copy_texture asks for.
    bake_text_colour_ = software_;
    // A renderer may report 0 for no fixed limit; the member then keeps its starting value. Either
    // way the cap of max_texture_side is applied below.
    if (info.max_texture_width > 0) max_texture_w_ = info.max_texture_width;
    if (info.max_texture_height > 0) max_texture_h_ = info.max_texture_height;
    max_texture_w_ = std::min(max_texture_w_, max_texture_side);
    max_texture_h_ = std::min(max_texture_h_, max_texture_side);

    screen_ = new_texture(SDL_TEXTUREACCESS_TARGET, screen_w_, screen_h_, SDL_PIXELFORMAT_ARGB8888);
    if (!screen_) {
        error_ = std::string("cannot make the screen texture: ") + SDL_GetError();
        return;
    }
    // The target must be set before the first draw, and the screen painted because SDL does not
    // define what a new target texture holds.
    apply_target();
    clear(c_black);
}

// The order matters: text textures go while the renderer lives, fonts before the file mappings
// they read from, and fonts before TTF_Quit.
Sdl_Canvas::~Sdl_Canvas() {
    drop_text_cache();
    for (auto& weight : faces_)
        for (Face& f : weight) TTF_CloseFont(f.font);
    font_files_.clear();
    if (ttf_) TTF_Quit();
    screen_.reset();
    // Images still held elsewhere lose their textures now, while the renderer is alive.
    for (Gpu_Texture* t : registry_->live) t->release();
    // Emptied after the release loop, so textures destroyed later find nothing to erase and do no
    // harm to the set.
    registry_->live.clear();
    // Hands the renderer back drawing to the window rather than to a texture that no longer
    // exists.
    if (renderer_) SDL_SetRenderTarget(renderer_, nullptr);
    registry_->renderer = nullptr;
}

// Returns null for a size outside the limits as well as for an SDL failure, so callers test the
// one result. The size tests also mean SDL_GetError may hold nothing about this call.
std::shared_ptr<Gpu_Texture> Sdl_Canvas::new_texture(SDL_TextureAccess access, int w, int h, Uint32 format) {
    if (!renderer_ || w < 1 || h < 1 || w > max_texture_w_ || h > max_texture_h_) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, access, w, h);
    if (!t) return nullptr;
    ++draws_;  // it may take the place of one just freed
    // The map is keyed by address, and a new texture can get the address of a freed one; the fresh
    // stamp overwrites what the old one left.
    drawn_at_[t] = ++draw_clock_;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<Gpu_Texture>(registry_, t);
}

// Gives null for a store of another kind, of another canvas, or already released. Callers skip the
// drawing then, so a texture is not handed to a renderer it does not belong to.
const Gpu_Texture* Sdl_Canvas::texture_of(const Pixel_Store* store) const {
    auto* t = dynamic_cast<const Gpu_Texture*>(store);
    return t && t->owner() == registry_.get() && t->get() != nullptr ? t : nullptr;
}

// Counts the attempt even when it answers no. The test for an empty clip is needed here because
// apply_target sets no clip at all for an empty one, and the draw would cover the whole target.
bool Sdl_Canvas::drawable() const {
    ++draws_;
    if (!ok()) return false;
    const auto& clip = target().clip;
    return !clip || (clip->w > 0 && clip->h > 0);
}

// The cast is not checked: a target other than the screen must hold a Gpu_Texture.
SDL_Texture* Sdl_Canvas::target_texture() const {
    return on_screen() ? screen_->get() : static_cast<const Gpu_Texture&>(*target().store).get();
}

// The area becomes the viewport, which is how one frame of a strip is drawn into as if it were a
// picture of its own.
Sdl_Canvas::Sdl_Target Sdl_Canvas::sdl_target() const {
    const Target& t = target();
    Sdl_Target out{target_texture(), SDL_Rect{t.area.x, t.area.y, t.area.w, t.area.h}, std::nullopt};
    if (t.clip) out.clip = SDL_Rect{t.clip->x, t.clip->y, t.clip->w, t.clip->h};
    return out;
}

// Brings the renderer in line with the canvas's target. Needed after every detour that sets
// another target, viewport or clip, or later draws land in the wrong place.
void Sdl_Canvas::apply_target() {
    if (!ok()) return;
    const Sdl_Target t = sdl_target();
    // Whatever is drawn from now on may land in it.
    drawn_at_[t.tex] = ++draw_clock_;
    // The texture comes first, since SDL resets viewport and clip when the target becomes a
    // texture. The clip comes after the viewport and is counted from its corner.
    SDL_SetRenderTarget(renderer_, t.tex);
    SDL_RenderSetViewport(renderer_, &t.area);
    if (t.clip && t.clip->w > 0 && t.clip->h > 0)
        SDL_RenderSetClipRect(renderer_, &*t.clip);
    else
        SDL_RenderSetClipRect(renderer_, nullptr);
}

// Alpha and blend are read anew at each draw, so a change of either needs nothing from the
// renderer.
void Sdl_Canvas::changed(Change what, const Surface*) {
    if (what != Change::alpha && what != Change::blend) apply_target();
}

bool Sdl_Canvas::draws_into(const Surface::Impl& s) const { return texture_of(s.store.get()) != nullptr; }

// --- shapes ---

Uint8 Sdl_Canvas::shape_alpha() const { return to_byte(alpha()); }

// Additive drawing is tested first: even a fully opaque additive fill has to be mixed with what
// lies beneath.
void Sdl_Canvas::apply_draw_blend(Uint8 a) {
    // An opaque normal draw is the same as a blended one; saying so spares the software renderer the
    // blending pass.
    SDL_BlendMode m = blend() == Blend::add ? SDL_BLENDMODE_ADD
                      : a == 255           ? SDL_BLENDMODE_NONE
                                           : SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer_, m);
}

// Fills triangles given by index, or by vertices in threes when idx is empty. The CPU path gets
// the first try and SDL draws what it declines. The blend mode is taken from the first vertex, so
// one call must use the same alpha throughout.
void Sdl_Canvas::fill_geometry(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    if (v.empty() || fill_on_cpu(v, idx)) return;
    apply_draw_blend(v.front().color.a);
    // SDL's software renderer draws two triangles that make up a rectangle as a filled rect instead,
    // rounding its edges another way (a seam against the neighbouring triangles) and losing the
    // additive mode. An empty triangle after each one keeps every pair apart.
    std::vector<int> apart;
    std::size_t n = idx.empty() ? v.size() : idx.size();
    apart.reserve(n * 2);
    // Stops before an incomplete last triple.
    for (std::size_t i = 0; i + 2 < n; i += 3) {
        for (std::size_t k = 0; k < 3; ++k) apart.push_back(idx.empty() ? static_cast<int>(i + k) : idx[i + k]);
        // Repeats the first corner of the triangle just added three times, which covers no pixels.
        // Indices 0 1 2 0 2 3 become 0 1 2 0 0 0 0 2 3 0 0 0, twice the length, as reserved above.
        apart.insert(apart.end(), 3, apart[apart.size() - 3]);
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), apart.data(),
                       static_cast<int>(apart.size()));
}

// Joins the points in order without closing the line; callers that want a closed outline repeat
// the first point at the end.
void Sdl_Canvas::polyline(const std::vector<SDL_FPoint>& pts, Color c) {
    Uint8 a = shape_alpha();
    apply_draw_blend(a);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(color_r(c)), static_cast<Uint8>(color_g(c)),
                           static_cast<Uint8>(color_b(c)), a);
    SDL_RenderDrawLinesF(renderer_, pts.data(), static_cast<int>(pts.size()));
}

// Overwrites the whole target whatever the clip. The screen is forced opaque, because
// show_on_window copies it without blending.
void Sdl_Canvas::fill_target(Color c, Uint8 a) {
    ++draws_;
    if (!ok()) return;
    if (on_screen()) a = 255;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without this mode a fill with alpha 0 would change nothing instead of making the target
    // transparent.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(color_r(c)), static_cast<Uint8>(color_g(c)),
                           static_cast<Uint8>(color_b(c)), a);
    // Not SDL_RenderClear: that would wipe every frame of an image strip, not just this one.
    SDL_Rect all{0, 0, width(), height()};
    SDL_RenderFillRect(renderer_, &all);
    apply_target();
}

void Sdl_Canvas::draw_clear(Color c, bool transparent) { fill_target(c, transparent ? 0 : 255); }

void Sdl_Canvas::draw_rect(double x1, double y1, double x2, double y2, Color c, bool outline) {
    if (!drawable()) return;
    Uint8 a = shape_alpha();
    apply_draw_blend(a);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(color_r(c)), static_cast<Uint8>(color_g(c)),
                           static_cast<Uint8>(color_b(c)), a);
    if (outline) {
        SDL_FRect r{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                    static_cast<float>(y2 - y1)};
        SDL_RenderDrawRectF(renderer_, &r);
        return;
    }
    SDL_FRect r{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                static_cast<float>(y2 - y1)};
    SDL_RenderFillRectF(renderer_, &r);
}

// An outline is built from one-pixel strips. A fill is a small gradient picture stretched to size,
// drawn by stretch_on_cpu if it accepts the job and by copy_texture otherwise.
void Sdl_Canvas::draw_rect4(double x1, double y1, double x2, double y2, Color tl, Color tr, Color br, Color bl,
                            bool outline) {
    if (!drawable()) return;
    Uint8 a = shape_alpha();
    const SDL_Color ctl = sdl_color(tl, a), ctr = sdl_color(tr, a), cbr = sdl_color(br, a), cbl = sdl_color(bl, a);
    const double w = x2 - x1, h = y2 - y1;

    if (outline) {
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        auto quad = [&](double qx1, double qy1, double qx2, double qy2, SDL_Color q_tl, SDL_Color q_tr,
                        SDL_Color q_br, SDL_Color q_bl) {
            int base = static_cast<int>(v.size());
            v.push_back(vertex(qx1, qy1, q_tl));
            v.push_back(vertex(qx2, qy1, q_tr));
            v.push_back(vertex(qx2, qy2, q_br));
            v.push_back(vertex(qx1, qy2, q_bl));
            // Two triangles that share the diagonal from top-left to bottom-right.
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        };
        // In a box thinner than two pixels opposite strips would overlap and a see-through colour
        // would be laid on twice, so it is filled whole.
        if (w < 2 || h < 2) {
            quad(x1, y1, x2, y2, ctl, ctr, cbr, cbl);
        } else {
            // Top and bottom run the full width and the sides fit between them, so no corner is
            // covered twice. For a box 10 by 6 at 0, 0 they cover y from 0 to 1 and from 5 to 6,
            // the sides y from 1 to 5.
            quad(x1, y1, x2, y1 + 1, ctl, ctr, ctr, ctl);
            quad(x1, y2 - 1, x2, y2, cbl, cbr, cbr, cbl);
            quad(x1, y1 + 1, x1 + 1, y2 - 1, ctl, ctl, cbl, cbl);
            quad(x2 - 1, y1 + 1, x2, y2 - 1, ctr, ctr, cbr, cbr);
        }
        fill_geometry(v, idx);
        return;
    }

    // A small picture of the blend, stretched with linear filtering: a true bilinear gradient, and on
    // the software renderer several times quicker than triangles across a whole screen.
    // SDL's stretch treats the four bytes of a pixel alike, so the same picture in the target's byte
    // order comes out the same, only without the conversion. Blended and added copies keep the old
    // order, as they go through other blitters of SDL's.
    const bool argb = software_ && !fills_by_sdl && a == 255 && blend() == Blend::normal;
    // At least two columns, so that both end colours appear, and no more than the scratch texture
    // holds.
    int gw = std::clamp(static_cast<int>(std::ceil(w)), 2, gradient_size);
    int gh = std::clamp(static_cast<int>(std::ceil(h)), 2, gradient_size);
    if (argb && stretch_on_cpu(x1, y1, w, h, gw, gh, ctl, ctr, cbr, cbl)) return;
    // One scratch texture per byte order, made at first use at full size and kept; a call writes
    // and reads just its gw by gh corner.
    auto& scratch = argb ? gradient_argb_ : gradient_;
    if (!scratch)
        scratch = new_texture(SDL_TEXTUREACCESS_STREAMING, gradient_size, gradient_size,
                              argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32);
    if (!scratch) return;
    std::vector<Uint32> px(static_cast<std::size_t>(gw) * gh);
    for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i) {
            SDL_Color c = gradient_at(ctl, ctr, cbr, cbl, gw, gh, i, j);
            Uint32& out = px[static_cast<std::size_t>(j) * gw + i];
            // Both branches store alpha 255, because copy_texture applies the canvas's alpha
            // itself and would otherwise apply it twice. Red 1, green 2, blue 3 becomes 0xFF010203
            // here, while the other branch copies the bytes in R, G, B, A order.
            if (argb) {
                out = 0xFF000000u | Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
            } else {
                RGBA_Pixel p{c.r, c.g, c.b, 255};
                std::memcpy(&out, &p, sizeof out);
            }
        }
    SDL_Rect part{0, 0, gw, gh};
    SDL_UpdateTexture(scratch->get(), &part, px.data(), gw * static_cast<int>(sizeof(Uint32)));
    // Passed as opaque, so at full alpha the copy skips blending.
    copy_texture(scratch->get(), part, x1, y1, w, h, 0, x1, y1, c_white, 1, true);
}

void Sdl_Canvas::draw_round_rect(double x1, double y1, double x2, double y2, double rx, double ry, Color c,
                                 bool outline) {
    if (!drawable()) return;
    Uint8 a = shape_alpha();
    SDL_Color col = sdl_color(c, a);
    // Segments for one corner, from the larger radius: 100 needs 45 for a full circle and so gets
    // 11 here.
    int quarter = std::max(2, segments_for(std::max(rx, ry)) / 4);
    // Corner centres, clockwise from top-left, each with the angle its arc starts at.
    const double cx[4] = {x1 + rx, x2 - rx, x2 - rx, x1 + rx};
    const double cy[4] = {y1 + ry, y1 + ry, y2 - ry, y2 - ry};
    // As y grows downward, the angles run clockwise on screen: the first corner starts at pi, its
    // left end, and reaches its top a quarter turn later.
    const double start[4] = {std::numbers::pi, 1.5 * std::numbers::pi, 0, 0.5 * std::numbers::pi};
    auto arc_point = [&](int corner, int i) {
        double t = start[corner] + (std::numbers::pi / 2) * i / quarter;
        return std::pair{cx[corner] + rx * std::cos(t), cy[corner] + ry * std::sin(t)};
    };
    if (outline) {
        std::vector<SDL_FPoint> pts;
        // The straight sides need no points of their own: they appear between the last point of
        // one arc and the first of the next.
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i <= quarter; ++i) {
                auto [px, py] = arc_point(k, i);
                pts.push_back(SDL_FPoint{static_cast<float>(px), static_cast<float>(py)});
            }
        pts.push_back(pts.front());
        polyline(pts, c);
        return;
    }
    // Three bands and four corner fans: no triangle spans the whole plate, which keeps the software
    // rasterizer (it walks each triangle's bounding box) quick, and the shared edges are all straight
    // horizontal or vertical lines, so nothing is drawn twice.
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto quad = [&](double qx1, double qy1, double qx2, double qy2) {
        // A band vanishes when the radii use up the whole side, as the middle one does when the
        // height is twice ry.
        if (qx2 - qx1 <= 0 || qy2 - qy1 <= 0) return;
        int base = static_cast<int>(v.size());
        v.push_back(vertex(qx1, qy1, col));
        v.push_back(vertex(qx2, qy1, col));
        v.push_back(vertex(qx2, qy2, col));
        v.push_back(vertex(qx1, qy2, col));
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    quad(x1, y1 + ry, x2, y2 - ry);
    quad(x1 + rx, y1, x2 - rx, y1 + ry);
    quad(x1 + rx, y2 - ry, x2 - rx, y2);
    for (int k = 0; k < 4; ++k) {
        int centre = static_cast<int>(v.size());
        v.push_back(vertex(cx[k], cy[k], col));
        for (int i = 0; i <= quarter; ++i) {
            auto [px, py] = arc_point(k, i);
            v.push_back(vertex(px, py, col));
            // Arc point i sits at centre + 1 + i, so this joins the centre to the points i - 1 and
            // i; the first point has no neighbour yet.
            if (i > 0) idx.insert(idx.end(), {centre, centre + i, centre + i + 1});
        }
    }
    fill_geometry(v, idx);
}

// Serves circles and ellipses. A fill blends from the centre colour to the rim colour across each
// triangle, while an outline uses the rim colour alone.
void Sdl_Canvas::ellipse_shape(double cx, double cy, double rx, double ry, Color centre, Color rim, bool outline) {
    if (!drawable()) return;
    // Lets draw_ellipse be given its corners in either order, since the half sizes then come out
    // negative.
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    Uint8 a = shape_alpha();
    int n = segments_for(std::max(rx, ry));
    if (outline) {
        std::vector<SDL_FPoint> pts;
        // Runs to n inclusive, so the last point meets the first and the outline is closed.
        for (int i = 0; i <= n; ++i) {
            double t = 2 * std::numbers::pi * i / n;
            pts.push_back(SDL_FPoint{static_cast<float>(cx + rx * std::cos(t)), static_cast<float>(cy + ry * std::sin(t))});
        }
        polyline(pts, rim);
        return;
    }
    SDL_Color cc = sdl_color(centre, a), rc = sdl_color(rim, a);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(n + 1);
    idx.reserve(3 * n);
    v.push_back(vertex(cx, cy, cc));
    for (int i = 0; i < n; ++i) {
        double t = 2 * std::numbers::pi * i / n;
        v.push_back(vertex(cx + rx * std::cos(t), cy + ry * std::sin(t), rc));
        // Vertex 0 is the centre and the modulo closes the fan: with n = 12 the last triangle is
        // 0, 12, 1.
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    fill_geometry(v, idx);
}

void Sdl_Canvas::draw_circle(double cx, double cy, double r, Color centre, Color rim, bool outline) {
    ellipse_shape(cx, cy, r, r, centre, rim, outline);
}

void Sdl_Canvas::draw_ellipse(double x1, double y1, double x2, double y2, Color centre, Color rim, bool outline) {
    // Turns opposite corners into centre and radii: 0, 0 to 10, 6 gives the centre 5, 3 and the
    // radii 5 and 3.
    ellipse_shape((x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2, centre, rim, outline);
}

void Sdl_Canvas::draw_line(double x1, double y1, double x2, double y2, Color c, double width) {
    if (!drawable()) return;
    Uint8 a = shape_alpha();
    if (width <= 1) {
        apply_draw_blend(a);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(color_r(c)), static_cast<Uint8>(color_g(c)),
                               static_cast<Uint8>(color_b(c)), a);
        SDL_RenderDrawLineF(renderer_, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                            static_cast<float>(y2));
        return;
    }
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    // Without a length there is no direction to set the width across, and the next line would
    // divide by zero; a thick line of no length draws nothing.
    if (len <= 0) return;
    // Half the width, at right angles to the line. For 0, 0 to 10, 0 and width 4 this is 0, 2, so
    // the corners lie two pixels above and below.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    SDL_Color col = sdl_color(c, a);
    std::vector<SDL_Vertex> v = {vertex(x1 + nx, y1 + ny, col), vertex(x2 + nx, y2 + ny, col),
                                 vertex(x2 - nx, y2 - ny, col), vertex(x1 - nx, y1 - ny, col)};
    fill_geometry(v, {0, 1, 2, 0, 2, 3});
}

void Sdl_Canvas::draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, Color c) {
    if (!drawable()) return;
    Uint8 a = shape_alpha();
    SDL_Color col = sdl_color(c, a);
    fill_geometry({vertex(x1, y1, col), vertex(x2, y2, col), vertex(x3, y3, col)}, {});
}

// --- textures ---

void Sdl_Canvas::copy_texture(SDL_Texture* tex, const SDL_Rect& src, double dx, double dy, double dw, double dh,
                              double angle, double px, double py, Color tint, double alpha, bool opaque) {
    // The common way out for images, text and gradients, so unusable numbers are stopped here
    // before they reach SDL.
    if (!drawable() || !tex || !sane(dx, dy, dw, dh) || !sane(px, py) || !std::isfinite(angle)) return;
    // A surface cannot be drawn into itself.
    if (tex == target_texture()) return;
    // The alpha set on the canvas and the one of this call multiply.
    Uint8 a = to_byte(Canvas::alpha() * unit(alpha));
    if (a == 0) return;
    int flip = SDL_FLIP_NONE;
    // A negative size mirrors the picture and reaches back from its corner: dx = 10 with dw = -4
    // becomes dx = 6 with dw = 4, flipped, covering the same span.
    if (dw < 0) {
        dx += dw;
        dw = -dw;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (dh < 0) {
        dy += dh;
        dh = -dh;
        flip |= SDL_FLIP_VERTICAL;
    }
    if (dw == 0 || dh == 0) return;
    // Nothing shows through an opaque picture drawn square and in full: copying it is the same as
    // blending it, and much quicker. A turned one has empty corners.
    SDL_BlendMode mode = blend() == Blend::add                            ? SDL_BLENDMODE_ADD
                         : opaque && a == 255 && std::fmod(angle, 360.0) == 0 ? SDL_BLENDMODE_NONE
                                                                          : SDL_BLENDMODE_BLEND;
    // The CPU copy handles just the plain case: blended, full alpha, white tint, not turned,
    // flipped or scaled. If it returns false, SDL draws the picture below.
    if (mode == SDL_BLENDMODE_BLEND && flip == SDL_FLIP_NONE && a == 255 && (tint & 0xFFFFFF) == 0xFFFFFF &&
        std::fmod(angle, 360.0) == 0 && dw == src.w && dh == src.h && blend_copy_on_cpu(tex, src, dx, dy))
        return;
    // Mode, colour and alpha stay on a texture from one draw to the next, so they are set each
    // time.
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureColorMod(tex, static_cast<Uint8>(color_r(tint)), static_cast<Uint8>(color_g(tint)),
                           static_cast<Uint8>(color_b(tint)));
    SDL_SetTextureAlphaMod(tex, a);
    SDL_FRect dst{static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dw), static_cast<float>(dh)};
    // The turning point arrives in target coordinates, while SDL wants it counted from the corner
    // of dst. It is worked out after the mirroring above has moved dx and dy, so it still marks
    // the same spot.
    SDL_FPoint centre{static_cast<float>(px - dx), static_cast<float>(py - dy)};
    // SDL turns clockwise on screen; our angles turn counter-clockwise.
    double turn = -std::fmod(angle, 360.0);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, turn, &centre, static_cast<SDL_RendererFlip>(flip));
}

void Sdl_Canvas::draw_image(const Image& img, int frame, double x, double y, double xscale, double yscale,
                            double angle, Color tint, double alpha) {
    const Image::Impl* im = img.impl();
    const Gpu_Texture* tex = texture_of(im->store.get());
    if (!tex) return;
    SDL_Rect src = frame_rect(*im, frame);
    // Puts the image's origin on x, y and turns about that point: with ox = 8 and xscale = 2, x =
    // 100 starts the picture at 84. A negative scale gives a negative size, which copy_texture
    // turns into a mirrored draw.
    copy_texture(tex->get(), src, x - im->ox * xscale, y - im->oy * yscale, im->w * xscale, im->h * yscale, angle,
                 x, y, tint, alpha, im->opaque);
}

void Sdl_Canvas::draw_image_part(const Image& img, int frame, double sx, double sy, double sw, double sh, double x,
                                 double y, double xscale, double yscale, Color tint, double alpha) {
    const Image::Impl* im = img.impl();
    const Gpu_Texture* tex = texture_of(im->store.get());
    const auto part = frame_part(im->w, im->h, sx, sy, sw, sh, x, y, xscale, yscale);
    if (!tex || !part) return;
    SDL_Rect f = frame_rect(*im, frame);
    // The part is counted from its frame, so the frame's place in the strip is added: l = 3 in a
    // frame that starts at 64 reads from 67.
    SDL_Rect src{f.x + part->l, f.y + part->t, part->r - part->l, part->b - part->t};
    copy_texture(tex->get(), src, part->dx, part->dy, src.w * xscale, src.h * yscale, 0, part->dx, part->dy, tint,
                 alpha, im->opaque);
}

// Returns an empty Surface when there is no texture to be had; the caller has to expect that.
Surface Sdl_Canvas::make_surface(int w, int h) {
    auto tex = ok() ? new_texture(SDL_TEXTUREACCESS_TARGET, w, h, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (!tex) {
        std::fprintf(stderr, "Zorvane: cannot make a %d x %d drawing surface: %s\n", w, h,
                     ok() ? SDL_GetError() : error_.c_str());
        return {};
    }
    clear_new_texture(tex->get());
    // clear_new_texture leaves the renderer on the new texture, so the current target is put back.
    apply_target();
    auto impl = std::make_shared<Surface::Impl>();
    impl->store = std::move(tex);
    impl->w = w;
    impl->h = h;
    return Surface(std::move(impl));
}

void Sdl_Canvas::clear_new_texture(SDL_Texture* tex) {
    // The target is switched even when no clearing follows and is left on tex; the caller must set
    // it back.
    SDL_SetRenderTarget(renderer_, tex);
    // The software renderer's textures start out all zero, which is what the clear would give.
    if (software_) return;
    // SDL_RenderClear ignores viewport and clip, so this makes a whole strip transparent in one
    // go.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

// A texture with room for `frames` frames of w x h, laid out in rows, and the image that names them.
std::shared_ptr<Image::Impl> Sdl_Canvas::new_strip(int w, int h, int frames, SDL_TextureAccess access, Uint32 format) {
    // Needs w and frames of at least 1. With w = 300, a limit of 1024 and 7 frames this gives 3
    // columns, and the line below rounds up to 3 rows.
    int columns = std::clamp(max_texture_w_ / w, 1, frames);
    int rows = (frames + columns - 1) / columns;
    auto tex = rows * h <= max_texture_h_ ? new_texture(access, columns * w, rows * h, format) : nullptr;
    if (!tex) {
        std::fprintf(stderr, "Zorvane: cannot make an image of %d frames of %d x %d: %s\n", frames, w, h,
                     SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_shared<Image::Impl>();
    impl->store = tex;
    impl->w = w;
    impl->h = h;
    impl->frames = frames;
    impl->columns = columns;
    return impl;
}

// Makes the strip, clears it so that what the painter leaves bare is transparent, has the frames
// painted, then looks at the result.
Image Sdl_Canvas::paint_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint) {
    if (!ok() || w > max_texture_w_ || h > max_texture_h_) {
        std::fprintf(stderr, "Zorvane: cannot make an image of %d frames of %d x %d\n", frames, w, h);
        return {};
    }
    auto impl = new_strip(w, h, frames, SDL_TEXTUREACCESS_TARGET, SDL_PIXELFORMAT_ARGB8888);
    if (!impl) return {};
    auto tex = std::static_pointer_cast<Gpu_Texture>(impl->store);
    clear_new_texture(tex->get());
    Image img(impl);
    paint_frames(impl->store, img, paint);
    // The whole strip is read, cells without a frame included. Seven frames in three columns leave
    // two cells transparent, so such an image counts as see-through and is blended, which is
    // slower but looks the same.
    impl->opaque = texture_opaque(tex->get());
    tex->fixed = true;
    return img;
}

// Each failure answers false: treating an opaque picture as see-through costs time, while the
// reverse would draw its clear parts as solid.
bool Sdl_Canvas::texture_opaque(SDL_Texture* tex) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0 || w < 1 || h < 1) return false;
    // A few rows at a time: a whole-picture copy would cost fresh pages for every read, and most pictures
    // show their first see-through pixel early.
    constexpr int band = 16;
    std::vector<Uint32> px(static_cast<std::size_t>(w) * std::min(h, band));
    // Target, viewport and clip are set for the whole texture so that the rows are counted from
    // its corner; apply_target undoes this at the end.
    SDL_SetRenderTarget(renderer_, tex);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool opaque = true;
    for (int y = 0; y < h && opaque; y += band) {
        // The last band may be shorter: a height of 40 is read as 16, 16 and 8 rows.
        SDL_Rect rows{0, y, w, std::min(band, h - y)};
        opaque = SDL_RenderReadPixels(renderer_, &rows, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0 &&
                 std::all_of(px.begin(), px.begin() + static_cast<std::ptrdiff_t>(rows.w) * rows.h,
                             [](Uint32 p) { return (p >> 24) == 0xFF; });
    }
    apply_target();
    return opaque;
}

// The pixels come as one long row of frames side by side and are rearranged into the rows and
// columns of the strip texture.
Image Sdl_Canvas::image_from_pixels(int w, int h, int frames, const std::vector<RGBA_Pixel>& px) {
    // The product is taken in long long, so a large frame count cannot overflow int before it is
    // compared with the limit.
    if (!ok() || w < 1 || h < 1 || frames < 1 || w > max_texture_w_ || h > max_texture_h_ ||
        static_cast<long long>(w) * h * frames > max_image_pixels ||
        px.size() != static_cast<std::size_t>(w) * h * frames) {
        std::fprintf(stderr, "Zorvane: bad pixels for an image of %d frames of %d x %d (%zu pixels given)\n", frames,
                     w, h, px.size());
        return {};
    }
    auto impl = new_strip(w, h, frames, SDL_TEXTUREACCESS_STATIC, SDL_PIXELFORMAT_RGBA32);
    if (!impl) return {};
    auto tex = std::static_pointer_cast<Gpu_Texture>(impl->store);
    const int columns = impl->columns;
    const int rows = (frames + columns - 1) / columns;

    std::size_t grid_w = static_cast<std::size_t>(columns) * w;
    std::vector<RGBA_Pixel> grid(grid_w * rows * h);
    std::size_t strip_w = static_cast<std::size_t>(w) * frames;
    for (int f = 0; f < frames; ++f) {
        SDL_Rect r = frame_rect(*impl, f);
        for (int y = 0; y < h; ++y) {
            // One row of the input crosses all the frames. With w = 4 and 3 frames it is 12 pixels
            // long, so row 1 of frame 2 starts at 12 + 8 = 20.
            auto from = px.begin() + static_cast<std::ptrdiff_t>(y * strip_w + static_cast<std::size_t>(f) * w);
            std::copy(from, from + w, grid.begin() + static_cast<std::ptrdiff_t>((r.y + y) * grid_w + r.x));
        }
    }
    SDL_UpdateTexture(tex->get(), nullptr, grid.data(), static_cast<int>(grid_w * sizeof(RGBA_Pixel)));
    impl->opaque = std::all_of(grid.begin(), grid.end(), [](const RGBA_Pixel& p) { return p.a == 255; });
    return Image(std::move(impl));
}

// --- text ---

TTF_Font* Sdl_Canvas::open_face(int size, bool bold) {
    // Opens a weight at one size and puts it at the front of that weight's list. The three ways to
    // fail share font_warned_, so one message is printed and not one for each text.
    TTF_Font* f = nullptr;
    std::string path = font_dir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    if (!ttf_) {
        if (!font_warned_)
            std::fprintf(stderr, "Zorvane: the font engine did not start (%s); text will not be shown\n",
                         TTF_GetError());
        font_warned_ = true;
    } else if (font_dir_.empty()) {
        if (!font_warned_)
            std::fprintf(stderr, "Zorvane: no font folder with DejaVuSans.ttf was found; text will not be shown\n");
        font_warned_ = true;
    } else {
        // One mapping per weight serves each size opened from it. A failed attempt is kept too, so
        // the file is not mapped again every time.
        auto& file = font_files_[bold];
        if (!file) file = std::make_unique<Font_File>(path);
        // SDL takes the length as an int, so a larger file goes the way of the path below.
        if (file->data && file->size <= static_cast<std::size_t>(INT_MAX)) {
            // The 1 hands rw over to SDL_ttf, which closes it with the font; the mapped memory
            // stays with Font_File.
            if (SDL_RWops* rw = SDL_RWFromConstMem(file->data, static_cast<int>(file->size)))
                f = TTF_OpenFontRW(rw, 1, size);
        }
        // Not mapped (or not a font after all): as before, which also says what is wrong.
        if (!f) f = TTF_OpenFont(path.c_str(), size);
        if (!f) {
            if (!font_warned_)
                std::fprintf(stderr, "Zorvane: cannot open the font %s (%s); text will not be shown\n", path.c_str(),
                             TTF_GetError());
            font_warned_ = true;
        }
    }
    if (f) faces_[bold].push_front(Face{f, size});
    return f;
}

// Tells whether a weight can be used at all, and may return a face of any size; use sized where
// the size matters.
TTF_Font* Sdl_Canvas::face(int size, bool bold) {
    auto& weight = faces_[bold];
    if (!weight.empty()) return weight.front().font;
    if (no_face_[bold]) return nullptr;
    TTF_Font* f = open_face(size, bold);
    // A failure is remembered, so a missing font does not reach for the disk at each text.
    no_face_[bold] = !f;
    return f;
}

// Finds a face already at this size, opens another while there is room, or else resizes the one
// unused for longest. Use the result before asking for another size, because a later call may
// resize the same face.
TTF_Font* Sdl_Canvas::sized(int size, bool bold) {
    if (!face(size, bold)) return nullptr;
    auto& weight = faces_[bold];
    for (auto it = weight.begin(); it != weight.end(); ++it)
        if (it->size == size) {
            // Splicing moves the list node without copying it, so it still points at the same face
            // afterwards.
            weight.splice(weight.begin(), weight, it);
            return it->font;
        }
    if (weight.size() < faces_per_weight)
        if (TTF_Font* f = open_face(size, bold)) return f;
    // The list cannot be empty here, since face() succeeded at the top. This is reached with a
    // full list or when opening one more face failed.
    weight.splice(weight.begin(), weight, std::prev(weight.end()));
    Face& f = weight.front();
    if (TTF_SetFontSize(f.font, size) != 0) {
        // No request has size 0, so the face will not be taken for a match, yet it stays open to
        // be resized later.
        f.size = 0;
        return nullptr;
    }
    f.size = size;
    return f.font;
}

int Sdl_Canvas::line_skip(int size, bool bold) {
    const auto key = std::pair{size, bold};
    if (auto it = line_skips_.find(key); it != line_skips_.end()) return it->second;
    TTF_Font* f = sized(size, bold);
    const int skip = f ? TTF_FontLineSkip(f) : static_cast<int>(estimated_line_height(size));
    // An estimate is not stored, so the real value can still replace it once the font answers.
    if (f) line_skips_[key] = skip;
    return skip;
}

// Gives the cached texture of one line, rendering it on a miss. The pointer holds until its entry
// is pushed out of the cache, so use it before asking for more lines.
const Sdl_Canvas::Line_Texture* Sdl_Canvas::line_texture(int size, bool bold, const std::string& line, Color colour) {
    std::string key = std::to_string(size) + (bold ? 'b' : 'r');
    // The colour belongs to the key just when it is baked in; otherwise one white texture serves
    // every colour. The bar keeps the colour's digits apart from a line that starts with digits.
    if (bake_text_colour_) key += std::to_string(colour);
    key += '|';
    key += line;
    if (auto it = text_index_.find(key); it != text_index_.end()) {
        text_lru_.splice(text_lru_.begin(), text_lru_, it->second);
        return &it->second->line;
    }
    Line_Texture lt;
    // Usually measured already, so known to fit whole without sizing it again.
    const bool whole = line_fits(size, bold, line);
    TTF_Font* f = sized(size, bold);
    const std::string shown = !f ? std::string() : whole ? line : drawable_text(f, line).text;
    if (!shown.empty()) {
        // White glyphs take on any colour through the tint in copy_texture.
        SDL_Color ink = bake_text_colour_ ? sdl_color(colour, 255) : SDL_Color{255, 255, 255, 255};
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, shown.c_str(), ink)) {
            lt.tex = SDL_CreateTextureFromSurface(renderer_, s);
            lt.w = s->w;
            lt.h = s->h;
            SDL_FreeSurface(s);
            if (lt.tex) {
                SDL_SetTextureBlendMode(lt.tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(lt.tex, SDL_ScaleModeLinear);
            }
        }
    }
    // Stored even without a texture, so a line that could not be rendered is not tried again on
    // each draw while it stays cached.
    text_lru_.push_front(Text_Entry{key, lt});
    text_index_[key] = text_lru_.begin();
    while (text_lru_.size() > text_cache_capacity) {
        Text_Entry& old = text_lru_.back();
        if (old.line.tex) SDL_DestroyTexture(old.line.tex);
        // The key is read from the entry itself, so the index is cleaned before the entry is
        // removed.
        text_index_.erase(old.key);
        text_lru_.pop_back();
    }
    return &text_lru_.front().line;
}

// These textures are made directly by SDL and are not in the registry, so they have to be
// destroyed here while the renderer exists.
void Sdl_Canvas::drop_text_cache() {
    for (auto& e : text_lru_)
        if (e.line.tex) SDL_DestroyTexture(e.line.tex);
    text_lru_.clear();
    text_index_.clear();
}

void Sdl_Canvas::draw_text(double x, double y, std::string_view s, const Text_Style& st) {
    if (!drawable()) return;
    int size = font_size(st.font);
    if (!face(size, st.bold)) return;
    auto lines = split_lines(s);
    double lh = line_skip(size, st.bold) * st.yscale;
    double block = lh * static_cast<double>(lines.size());
    // The block of lines is placed as a whole: three lines of 20 set to the middle start 30 above
    // y.
    double top = y - (st.valign == valign_middle ? block / 2 : st.valign == valign_bottom ? block : 0);
    // Unturned, unscaled text sits on whole pixels so that it stays sharp.
    bool crisp = st.angle == 0 && st.xscale == 1 && st.yscale == 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Skipped, yet its height still counts, because each line's place comes from its index.
        if (lines[i].empty()) continue;
        const Line_Texture* t = line_texture(size, st.bold, lines[i], st.color);
        if (!t || !t->tex) continue;
        double w = t->w * st.xscale;
        // Each line is aligned by its own width, not by that of the widest one.
        double left = x - (st.halign == align_center ? w / 2 : st.halign == align_right ? w : 0);
        double line_top = top + lh * static_cast<double>(i);
        if (crisp) {
            left = std::round(left);
            line_top = std::round(line_top);
        }
        // Every line gets x, y as its turning point, so the text turns as one block.
        copy_texture(t->tex, SDL_Rect{0, 0, t->w, t->h}, left, line_top, w, t->h * st.yscale, st.angle, x, y,
                     bake_text_colour_ ? c_white : st.color, st.alpha);
    }
}

bool Sdl_Canvas::can_draw(std::string_view s, int font_number, bool bold) {
    if (!Canvas::can_draw(s, font_number, bold)) return false;
    // Which glyphs a face has does not depend on its size.
    TTF_Font* f = face(font_size(font_number), bold);
    // Without a font nothing is drawn at all; the text is not to blame.
    if (!f) return true;
    // Text that cannot be decoded gives an empty list here and is not refused by this loop; the
    // base class has had its say above.
    const std::vector<char32_t> points = utf8_code_points(s).value_or(std::vector<char32_t>{});
    for (char32_t cp : points)
        if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return false;
    return true;
}

Text_Size Sdl_Canvas::measure(std::string_view s, int font_number, bool bold) {
    int size = font_size(font_number);
    auto lines = split_lines(s);
    Text_Size out;
    if (!face(size, bold)) {
        // No font: a guess of DejaVu's proportions keeps layouts usable.
        std::size_t longest = 0;
        // Counts characters and not bytes, so accented text is not guessed too wide: ten
        // characters at size 20 give 120.
        for (const auto& l : lines) longest = std::max(longest, utf8_length(l));
        out.w = std::ceil(0.6 * size * static_cast<double>(longest));
        out.h = estimated_line_height(size) * static_cast<double>(lines.size());
        return out;
    }
    for (const auto& l : lines)
        if (!l.empty()) out.w = std::max(out.w, static_cast<double>(measured(size, bold, l).w));
    // Empty lines count towards the height, so an empty text is one line high and has no width.
    out.h = static_cast<double>(line_skip(size, bold)) * static_cast<double>(lines.size());
    return out;
}

// Returns a reference into the cache, which a later miss may empty; copy what is needed before
// measuring another line.
const Sdl_Canvas::Line_Width& Sdl_Canvas::measured(int size, bool bold, const std::string& line) {
    std::string key = std::to_string(size) + (bold ? 'b' : 'r') + line;
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* f = sized(size, bold);
    Drawable_Text d = f ? drawable_text(f, line) : Drawable_Text{};
    // The whole cache is dropped when full, and before the new entry goes in, so the reference
    // returned below is valid.
    if (widths_.size() >= width_cache_capacity) widths_.clear();
    // The flag says whether the line survived uncut, judged by its length in bytes.
    return widths_.emplace(std::move(key), Line_Width{d.w, d.text.size() == line.size()}).first->second;
}

double Sdl_Canvas::line_height(int font_number, bool bold) {
    int size = font_size(font_number);
    return face(size, bold) ? line_skip(size, bold) : estimated_line_height(size);
}

// --- screen ---

void Sdl_Canvas::show_on_window(const Image& overlay) {
    // Prepares the window's picture without presenting it: Sdl_Backend::present calls
    // SDL_RenderPresent straight after.
    if (!ok()) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole window, including the bars beside the picture that the copy below does not
    // reach.
    SDL_RenderClear(renderer_);
    SDL_Texture* screen = screen_->get();
    SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
    // The tint and alpha may be left over from an earlier copy, so they are reset for both
    // textures.
    SDL_SetTextureColorMod(screen, 255, 255, 255);
    SDL_SetTextureAlphaMod(screen, 255);
    SDL_RenderCopy(renderer_, screen, nullptr, nullptr);
    const Image::Impl* im = overlay.impl();
    if (const Gpu_Texture* tex = im ? texture_of(im->store.get()) : nullptr) {
        SDL_Texture* t = tex->get();
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_Rect src = frame_rect(*im, 0);
        // The overlay is optional; its first frame goes to the top-left corner at its own size,
        // over the screen.
        SDL_Rect dst{0, 0, im->w, im->h};
        SDL_RenderCopy(renderer_, t, &src, &dst);
    }
    apply_target();
}

std::vector<RGBA_Pixel> Sdl_Canvas::read_screen() {
    // Sized in advance, so the caller gets a full set of pixels even when reading fails.
    std::vector<RGBA_Pixel> px(static_cast<std::size_t>(screen_w_) * screen_h_);
    if (!ok()) return px;
    SDL_SetRenderTarget(renderer_, screen_->get());
    SDL_Rect all{0, 0, screen_w_, screen_h_};
    SDL_RenderSetViewport(renderer_, &all);
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, px.data(),
                             screen_w_ * static_cast<int>(sizeof(RGBA_Pixel))) != 0)
        std::fprintf(stderr, "Zorvane: cannot read the screen: %s\n", SDL_GetError());
    apply_target();
    return px;
}

namespace {

// SDL_image is opened when the first picture is saved, not at start: it brings in half a dozen picture
// libraries the game needs for nothing else, and loading them cost every start about two milliseconds.
using Save_Png = int (*)(SDL_Surface*, const char*);
// Looks the function up once per run and keeps the outcome, failure included. The library is not
// closed again, so the pointer stays valid.
Save_Png png_saver(std::string& why) {
    // Declared before saver, whose set-up writes the reason into it.
    static std::string error;
    static const Save_Png saver = [] {
        void* lib = ::dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        void* fn = lib ? ::dlsym(lib, "IMG_SavePNG") : nullptr;
        if (!fn) {
            const char* e = ::dlerror();
            error = std::string("SDL2_image cannot be loaded: ") + (e ? e : "no IMG_SavePNG in it");
        }
        return reinterpret_cast<Save_Png>(fn);
    }();
    why = error;
    return saver;
}

}  // namespace

bool Sdl_Canvas::save_png(const std::string& path) {
    if (!ok() || path.empty()) return false;
    std::string why;
    const Save_Png save = png_saver(why);
    if (!save) {
        std::fprintf(stderr, "Zorvane: cannot save the screenshot %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    auto px = read_screen();
    // The surface uses the memory of px without copying it, so px must stay alive and unchanged
    // until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), screen_w_, screen_h_, 32,
                                                        screen_w_ * static_cast<int>(sizeof(RGBA_Pixel)),
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // Written beside the target and renamed over it, so an old screenshot is never left half-written.
    std::string tmp = path + ".tmp";
    bool saved = save(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    std::error_code ec;
    if (saved) std::filesystem::rename(tmp, path, ec);
    if (!saved || ec) {
        std::fprintf(stderr, "Zorvane: cannot save the screenshot %s: %s\n", path.c_str(),
                     saved ? ec.message().c_str() : SDL_GetError());
        // Clears away the leftover temporary file. It comes after the message because remove()
        // overwrites ec.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace zv
