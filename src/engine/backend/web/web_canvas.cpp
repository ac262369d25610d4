/*
 * Draws by passing each operation to the page, where canvases are known by integer handles. A
 * drawing call does not name its target: select() sets the canvas, area and clip beforehand, and
 * changed() calls it again when they move. Opacity and additive blending travel with the drawing
 * calls instead. A picture keeps its frames in a grid on one canvas laid out by new_strip(), and
 * both image methods find their cell there and end in draw_canvas(). Screenshots go the other way:
 * read_screen() fetches the pixels and encode_png() packs them for save_png().
 */
#include "engine/backend/web/web_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/store/atomic_file.h"

extern "C" {
int zv_screen_canvas(int w, int h);
int zv_canvas_new(int w, int h);
void zv_canvas_free(int id);
void zv_select(int id, int ax, int ay, int aw, int ah, int has_clip, double cx, double cy, double cw, double ch);
void zv_fill_target(unsigned color, int opaque);
void zv_rect(double x1, double y1, double x2, double y2, unsigned color, double alpha, int add, int outline);
void zv_rect4(double x1, double y1, double x2, double y2, unsigned tl, unsigned tr, unsigned br, unsigned bl,
              double alpha, int add, int outline);
void zv_round_rect(double x1, double y1, double x2, double y2, double rx, double ry, unsigned color, double alpha,
                   int add, int outline);
void zv_ellipse(double cx, double cy, double rx, double ry, unsigned centre, unsigned rim, double alpha, int add,
                int outline);
void zv_line(double x1, double y1, double x2, double y2, unsigned color, double width, double alpha, int add);
void zv_triangle(double x1, double y1, double x2, double y2, double x3, double y3, unsigned color, double alpha,
                 int add);
void zv_text(double x, double y, const char* s, int size, int bold, unsigned color, int halign, int valign,
             double xscale, double yscale, double angle, double alpha, int add);
void zv_measure(const char* s, int size, int bold, double* out);
double zv_line_height(int size);
void zv_draw_canvas(int id, double sx, double sy, double sw, double sh, double dx, double dy, double dw, double dh,
                    double angle, double px, double py, unsigned tint, double alpha, int add);
void zv_put_pixels(int id, int x, int y, int w, int h, const void* px);
void zv_read_pixels(int id, int w, int h, void* px);
void zv_present(int screen, int overlay, int ow, int oh);
}

namespace zv {

namespace {

// encode_png() leans on this too: it appends whole rows of pixels as they lie in memory.
static_assert(sizeof(RGBA_Pixel) == 4, "pixels go to the page as RGBA bytes");

// The widest canvas every browser makes.
constexpr int max_canvas_side = 8192;
constexpr std::size_t max_text_bytes = 16384;
constexpr int min_font = 1, max_font = 512;

// Written as a negated test so that NaN, which fails every comparison, gives 0 as well. -0.2 gives
// 0 and 1.7 gives 1.
double unit(double a) {
    if (!(a > 0)) return 0;
    return a > 1 ? 1 : a;
}

// Drawing, measuring and line height all pass through this clamp, so they agree on odd sizes: 0
// becomes 1 and 900 becomes 512.
int font_size(int font) { return std::clamp(font, min_font, max_font); }

// A text for the page: no NUL inside, cut at a character boundary when absurdly long.
std::string page_text(std::string_view s) {
    std::string t(s.substr(0, std::min(s.size(), max_text_bytes)));
    if (t.size() < s.size())
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
    // The page gets a C string, which ends at the first NUL; a space in its place keeps the rest
    // of the text.
    std::replace(t.begin(), t.end(), '\0', ' ');
    return t;
}

// ---- a small PNG writer (stored deflate blocks), for screenshots taken inside the page ----

std::uint32_t crc32(const unsigned char* p, std::size_t n, std::uint32_t crc = 0) {
    // Built once, on the first call. Each entry holds the result of eight bit steps for one byte
    // value, so the loop below needs a single lookup per byte.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The complement here undoes the one on return, so an earlier result passed as crc carries the
    // checksum on over more bytes.
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 255] ^ (crc >> 8);
    return ~crc;
}

// High byte first, as PNG and the zlib trailer want it: 960 is written as 00 00 03 C0.
void put32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 255));
}

// The length counts the data alone but the checksum covers type and data, hence the joined body.
// For the 13 bytes of IHDR the length says 13 and the CRC runs over 17 bytes. The type must have
// four characters.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
}

// Needs w * h pixels in px, row by row from the top. Nothing is compressed, so a 960 x 640 screen
// makes 640 * 3841 = 2458240 raw bytes, split over 38 stored blocks.
std::string encode_png(int w, int h, const std::vector<RGBA_Pixel>& px) {
    std::string raw;
    raw.reserve(static_cast<std::size_t>(h) * (1 + 4 * static_cast<std::size_t>(w)));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        raw.append(reinterpret_cast<const char*>(&px[static_cast<std::size_t>(y) * w]), 4 * static_cast<std::size_t>(w));
    }
    std::string z = "\x78\x01";
    // Adler-32 of the raw bytes, filter bytes included, not of the blocks around them. Reducing at
    // every step keeps both sums below 65521, so they cannot overflow. A single byte 1 gives a = 2
    // and b = 2, stored as 00 02 00 02.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, so 100000 bytes go out as 65535 and 34465, and only the
    // second carries the final flag. The test for at == 0 lets empty input still write one empty
    // final block, after which the break ends the loop.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        // Length, then its complement, low byte first, unlike put32(): 34465 is written as A1 86
        // 5E 79.
        z.push_back(static_cast<char>(n & 255));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 255));
        z.push_back(static_cast<char>((~n >> 8) & 255));
        z.append(raw, at, n);
        at += n;
        if (n == 0) break;
    }
    put32(z, (b << 16) | a);
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(w));
    put32(ihdr, static_cast<std::uint32_t>(h));
    // Eight bits a channel, colour type 6 (RGBA), no interlacing. The explicit length is needed
    // because the literal holds zero bytes, at which a plain C string would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

}  // namespace

// The handle has this one owner, as copying is deleted, so the page is told to free it once.
Page_Canvas::~Page_Canvas() { zv_canvas_free(handle_); }

Web_Canvas::Web_Canvas(int screen_w, int screen_h)
    : Canvas(std::clamp(screen_w, 1, max_canvas_side), std::clamp(screen_h, 1, max_canvas_side)),
      screen_w_(std::clamp(screen_w, 1, max_canvas_side)),
      screen_h_(std::clamp(screen_h, 1, max_canvas_side)) {
    // This must come before select(), which reads the handle from screen_. The call to select()
    // then gives the page a target before the first drawing.
    screen_ = std::make_shared<Page_Canvas>(zv_screen_canvas(screen_w_, screen_h_), screen_w_, screen_h_);
    select();
}

void Web_Canvas::select() {
    const Target& t = target();
    // The cast is unchecked and needs the target's store to be a Page_Canvas, which is what
    // draws_into() tests.
    const int handle = on_screen() ? screen_->handle() : static_cast<const Page_Canvas&>(*t.store).handle();
    if (t.clip)
        zv_select(handle, t.area.x, t.area.y, t.area.w, t.area.h, 1, t.clip->x, t.clip->y, t.clip->w, t.clip->h);
    else
        zv_select(handle, t.area.x, t.area.y, t.area.w, t.area.h, 0, 0, 0, 0, 0);
}

void Web_Canvas::changed(Change what, const Surface*) {
    // Opacity and blending go along with the drawing calls, so the page has nothing to be told.
    // Any other change selects again, including a kind added later.
    if (what != Change::alpha && what != Change::blend) select();
}

// The screen has no transparency: a transparent clear turns it black.
void Web_Canvas::draw_clear(Color c, bool transparent) { zv_fill_target(c, !transparent || on_screen() ? 1 : 0); }

void Web_Canvas::draw_rect(double x1, double y1, double x2, double y2, Color c, bool outline) {
    zv_rect(x1, y1, x2, y2, c, alpha(), adding(), outline);
}

void Web_Canvas::draw_rect4(double x1, double y1, double x2, double y2, Color tl, Color tr, Color br, Color bl,
                            bool outline) {
    zv_rect4(x1, y1, x2, y2, tl, tr, br, bl, alpha(), adding(), outline);
}

void Web_Canvas::draw_round_rect(double x1, double y1, double x2, double y2, double rx, double ry, Color c,
                                 bool outline) {
    zv_round_rect(x1, y1, x2, y2, rx, ry, c, alpha(), adding(), outline);
}

void Web_Canvas::draw_circle(double cx, double cy, double r, Color centre, Color rim, bool outline) {
    zv_ellipse(cx, cy, std::fabs(r), std::fabs(r), centre, rim, alpha(), adding(), outline);
}

void Web_Canvas::draw_ellipse(double x1, double y1, double x2, double y2, Color centre, Color rim, bool outline) {
    // The corners may come in either order: x from 10 to 4 gives centre 7 and radius 3.
    zv_ellipse((x1 + x2) / 2, (y1 + y2) / 2, std::fabs(x2 - x1) / 2, std::fabs(y2 - y1) / 2, centre, rim, alpha(),
               adding(), outline);
}

void Web_Canvas::draw_line(double x1, double y1, double x2, double y2, Color c, double width) {
    zv_line(x1, y1, x2, y2, c, width, alpha(), adding());
}

void Web_Canvas::draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, Color c) {
    zv_triangle(x1, y1, x2, y2, x3, y3, c, alpha(), adding());
}

void Web_Canvas::draw_text(double x, double y, std::string_view s, const Text_Style& st) {
    std::string t = page_text(s);
    // The angle is cut to less than a full turn with its sign kept, so 725 becomes 5 and -370
    // becomes -10. The style's opacity multiplies the canvas's: 0.5 on 0.5 draws at 0.25.
    zv_text(x, y, t.c_str(), font_size(st.font), st.bold ? 1 : 0, st.color, st.halign, st.valign, st.xscale,
            st.yscale, std::fmod(st.angle, 360.0), alpha() * unit(st.alpha), adding());
}

Text_Size Web_Canvas::measure(std::string_view s, int font, bool bold) {
    // The same cleaning and size clamp as in draw_text(), so the result fits the text drawn there
    // before its xscale and yscale.
    std::string t = page_text(s);
    double out[2] = {0, 0};
    zv_measure(t.c_str(), font_size(font), bold ? 1 : 0, out);
    return Text_Size{out[0], out[1]};
}

double Web_Canvas::line_height(int font, bool) { return zv_line_height(font_size(font)); }

void Web_Canvas::draw_canvas(const Page_Canvas& src, double sx, double sy, double sw, double sh, double dx, double dy,
                             double dw, double dh, double angle, double px, double py, Color tint, double alpha) {
    // A surface cannot be drawn into itself.
    if (!on_screen() && &src == target().store.get()) return;
    // Only the source size is tested. A negative dw or dh is allowed through, as it comes from a
    // negative scale.
    if (sw <= 0 || sh <= 0) return;
    // Canvas::alpha() is spelled out because the parameter alpha hides the method.
    zv_draw_canvas(src.handle(), sx, sy, sw, sh, dx, dy, dw, dh, std::fmod(angle, 360.0), px, py, tint,
                   Canvas::alpha() * unit(alpha), adding());
}

void Web_Canvas::draw_image(const Image& img, int frame, double x, double y, double xscale, double yscale,
                            double angle, Color tint, double alpha) {
    const Image::Impl* im = img.impl();
    const Page_Canvas* page = page_of(im->store.get());
    if (!page) return;
    auto [fx, fy] = im->cell(frame);
    // The origin lands on x, y and is also the pivot. With w 32, ox 16, x 100 and xscale 2 the box
    // starts at 68 and is 64 wide; with xscale -1 it starts at 116 and runs back to 84.
    draw_canvas(*page, fx, fy, im->w, im->h, x - im->ox * xscale, y - im->oy * yscale, im->w * xscale,
                im->h * yscale, angle, x, y, tint, alpha);
}

void Web_Canvas::draw_image_part(const Image& img, int frame, double sx, double sy, double sw, double sh, double x,
                                 double y, double xscale, double yscale, Color tint, double alpha) {
    const Image::Impl* im = img.impl();
    const Page_Canvas* page = page_of(im->store.get());
    const auto part = frame_part(im->w, im->h, sx, sy, sw, sh, x, y, xscale, yscale);
    if (!page || !part) return;
    auto [fx, fy] = im->cell(frame);
    const double w = part->r - part->l, h = part->b - part->t;
    // The part's l and t count from the frame's corner, so the cell's corner is added. The
    // picture's origin plays no part here, and with angle 0 the pivot has no effect.
    draw_canvas(*page, fx + part->l, fy + part->t, w, h, part->dx, part->dy, w * xscale, h * yscale, 0, part->dx,
                part->dy, tint, alpha);
}

Surface Web_Canvas::make_surface(int w, int h) {
    // Refused sizes give an empty Surface and a line on stderr, before the page is asked for
    // anything.
    if (w < 1 || h < 1 || w > max_canvas_side || h > max_canvas_side) {
        std::fprintf(stderr, "Zorvane: cannot make a %d x %d drawing surface\n", w, h);
        return {};
    }
    auto impl = std::make_shared<Surface::Impl>();
    impl->store = std::make_shared<Page_Canvas>(zv_canvas_new(w, h), w, h);
    impl->w = w;
    impl->h = h;
    return Surface(std::move(impl));
}

std::shared_ptr<Image::Impl> Web_Canvas::new_strip(int w, int h, int frames) {
    // Frames fill a row up to the widest canvas and then wrap: 200 frames of 100 x 100 take 8192 /
    // 100 = 81 columns and 3 rows, a canvas of 8100 x 300. w, h and frames must be at least 1,
    // since w divides here and frames is the clamp's upper bound.
    int columns = std::clamp(max_canvas_side / w, 1, frames);
    int rows = (frames + columns - 1) / columns;
    if (rows * h > max_canvas_side) {
        std::fprintf(stderr, "Zorvane: cannot make an image of %d frames of %d x %d\n", frames, w, h);
        return nullptr;
    }
    auto impl = std::make_shared<Image::Impl>();
    impl->store = std::make_shared<Page_Canvas>(zv_canvas_new(columns * w, rows * h), columns * w, rows * h);
    impl->w = w;
    impl->h = h;
    impl->frames = frames;
    impl->columns = columns;
    return impl;
}

Image Web_Canvas::paint_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint) {
    if (w > max_canvas_side || h > max_canvas_side) {
        std::fprintf(stderr, "Zorvane: cannot make an image of %d frames of %d x %d\n", frames, w, h);
        return {};
    }
    auto impl = new_strip(w, h, frames);
    if (!impl) return {};
    // impl is copied, not moved, because its store is still needed on the next line.
    Image img(impl);
    paint_frames(impl->store, img, paint);
    return img;
}

Image Web_Canvas::image_from_pixels(int w, int h, int frames, const std::vector<RGBA_Pixel>& px) {
    // The order matters: once both sides are known to be at most 8192, w * h * frames stays below
    // 2^57 for any int, so the 64-bit product cannot overflow.
    if (w < 1 || h < 1 || frames < 1 || w > max_canvas_side || h > max_canvas_side ||
        static_cast<long long>(w) * h * frames > max_image_pixels ||
        px.size() != static_cast<std::size_t>(w) * h * frames) {
        std::fprintf(stderr, "Zorvane: bad pixels for an image of %d frames of %d x %d (%zu pixels given)\n", frames,
                     w, h, px.size());
        return {};
    }
    auto impl = new_strip(w, h, frames);
    if (!impl) return {};
    std::vector<RGBA_Pixel> frame(static_cast<std::size_t>(w) * h);
    // The input has all frames side by side in one wide strip, while the canvas may wrap them into
    // rows, so each frame is gathered into a buffer of its own. With w 32 and 4 frames, row 1 of
    // frame 2 starts at 1 * 128 + 2 * 32 = 192.
    std::size_t strip_w = static_cast<std::size_t>(w) * frames;
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < h; ++y) {
            auto from = px.begin() + static_cast<std::ptrdiff_t>(y * strip_w + static_cast<std::size_t>(f) * w);
            std::copy(from, from + w, frame.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * w));
        }
        auto [fx, fy] = impl->cell(f);
        zv_put_pixels(static_cast<const Page_Canvas&>(*impl->store).handle(), fx, fy, w, h, frame.data());
    }
    // One pixel below full alpha in any frame makes the whole picture count as not opaque.
    impl->opaque = std::all_of(px.begin(), px.end(), [](const RGBA_Pixel& p) { return p.a == 255; });
    return Image(std::move(impl));
}

void Web_Canvas::present(const Image& overlay) {
    const Image::Impl* im = overlay.impl();
    // An empty overlay, or one not held on a page canvas, is passed as handle -1 with no size.
    // Otherwise the size given is that of one frame, not of the whole canvas.
    if (const Page_Canvas* page = im ? page_of(im->store.get()) : nullptr)
        zv_present(screen_->handle(), page->handle(), im->w, im->h);
    else
        zv_present(screen_->handle(), -1, 0, 0);
}

std::vector<RGBA_Pixel> Web_Canvas::read_screen() {
    // Sized in full beforehand, because the page writes straight into this memory.
    std::vector<RGBA_Pixel> px(static_cast<std::size_t>(screen_w_) * screen_h_);
    zv_read_pixels(screen_->handle(), screen_w_, screen_h_, px.data());
    return px;
}

bool Web_Canvas::save_png(const std::string& path) {
    // An empty path fails without a message; a failed write also reports its reason on stderr.
    if (path.empty()) return false;
    std::string err;
    if (!write_file_atomic(path, encode_png(screen_w_, screen_h_, read_screen()), &err)) {
        std::fprintf(stderr, "Zorvane: cannot save the screenshot %s: %s\n", path.c_str(), err.c_str());
        return false;
    }
    return true;
}

}  // namespace zv
